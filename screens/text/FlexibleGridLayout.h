#pragma once
// A layout group that arranges every child of its object in a grid whose
// rows, columns and cell size follow the child count and the space it has.
// Uniform, Width and Height make a square-ish grid of ceil(sqrt(n)) columns;
// Width and FixedColumns then derive the rows from the columns, Height and
// FixedRows the columns from the rows. fitX / fitY compute the cell width /
// height from the group's rectangle; an axis that does not fit keeps cellSize.
// No children, or a fixed type with zero rows or columns, lays out nothing.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

class FlexibleGridLayout : public engine::ui::LayoutGroup {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    FlexibleGridLayout() = default;
    FlexibleGridLayout(const FlexibleGridLayout&) = default;
    engine::Component* CloneTo(engine::GameObject& target) const override {
        return &target.AddComponent<FlexibleGridLayout>(*this);
    }

    FitType fitType = FitType::Uniform;
    int rows = 0;
    int columns = 0;
    engine::Vector2 cellSize{100, 100};
    engine::Vector2 spacing{0, 0};
    bool fitX = false;
    bool fitY = false;
    bool updateHeightOn = false;
    float additionalHeight = 0;

    // The whole pass: rows, columns, cell size and every child's place.
    void CalculateLayoutInputHorizontal() override;

    void OnEnable() override;
    void OnDisable() override;
    // Height := cellSize.y * rows + additionalHeight; the width stays.
    void UpdateHeight();

private:
    bool refreshing_ = false;  // the re-enable of a height refresh schedules no further one
};
