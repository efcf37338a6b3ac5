#pragma once
// Layout groups place their active children (those without an ignoring
// LayoutElement) before every draw and ray cast. LayoutGroup is the base for
// custom grids: it gives the padding, the laid-out children and placing one
// child along one axis (positions measured from the group's left and top
// edges inside it). Horizontal and vertical groups line children up with
// spacing (negative spacing overlaps them), alignment and optional size
// control; GridLayoutGroup is in its own header.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

namespace engine::ui {

class LayoutGroup : public Component, public ILayoutController, public ILayoutElement {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o)
        : Component(o),
          ILayoutController(),
          ILayoutElement(),
          padding(o.padding),
          childAlignment(o.childAlignment) {}

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The children laid out in the last pass (or collected now).
    const std::vector<RectTransform*>& rectChildren();
    RectTransform& rectTransform() { return RectOf(gameObject()); }

    void SetLayout() override;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    void OnEnable() override;
    void OnDisable() override;
    void SetDirty();

    // Sizes a child reports (LayoutElement over the child's own elements over its rectangle).
    static float MinSize(RectTransform& child, int axis);
    static float PreferredSize(RectTransform& child, int axis);
    static float FlexibleSize(RectTransform& child, int axis);

protected:
    // pos: inset from the left (axis 0) or top (axis 1) edge of this group's rectangle.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void CollectChildren();

    std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    void SetLayoutHorizontal() override;  // places both axes
    float preferredWidth() const override;
    float preferredHeight() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    LinearParams Params() const;
    std::vector<LinearChild> Children() const;
    int axis_ = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<HorizontalLayoutGroup>(*this);
    }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<VerticalLayoutGroup>(*this);
    }
};

// Sizes its own rectangle to the preferred size of its object's layout
// elements (a layout group, a text), before the group places the children.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& o)
        : Component(o), ILayoutController(), horizontalFit(o.horizontalFit), verticalFit(o.verticalFit) {}
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<ContentSizeFitter>(*this);
    }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout() override;
    int LayoutOrder() const override { return -1; }
};

// Places children in one pass now (the parents' layout first).
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace engine::ui
