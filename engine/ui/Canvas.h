#pragma once
// A canvas: the root of a UI tree, or, nested, a subtree with its own sort
// order. A nested canvas with overrideSorting is drawn (and hit) above or below
// the rest by its sortingOrder, as a separate layer; it can be added and removed
// at run time (the tutorials lift an element above a dim layer this way).
// Root canvases are ordered by sortingOrder too; equal orders keep scene order.
#include "engine/core/Component.h"

namespace engine::ui {

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Component* CloneTo(GameObject& target) const override;

    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v);
    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // This canvas starts a layer of its own (a root, or an overriding nested one).
    bool StartsLayer() const { return isRootCanvas() || overrideSorting_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
};

// Marks a canvas whose graphics take pointer rays. Every canvas is hit-tested
// here; the component exists so scene code that adds one (as the tutorials do)
// reads as it does elsewhere.
class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    Component* CloneTo(GameObject& target) const override;
};

// Clips the drawing and the hit-testing of its subtree to its rectangle (the
// viewport of a scroll view). Nested masks intersect.
class RectMask2D : public Component {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
    Component* CloneTo(GameObject& target) const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
