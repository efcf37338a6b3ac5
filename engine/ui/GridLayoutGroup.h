#pragma once
// Children in a grid of fixed cells: start corner, start axis, alignment of
// the whole block, and a flexible or fixed column/row count (a count below 1
// counts as 1; no children places nothing).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<GridLayoutGroup>(*this);
    }

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void SetLayoutHorizontal() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
    GridParams Params() const;
};

}  // namespace engine::ui
