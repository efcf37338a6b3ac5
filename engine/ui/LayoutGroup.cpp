/*
 * Measures the children of a group and writes their positions and sizes. SetLayout first refills
 * children_, the list that the measuring and placing code shares, then runs the horizontal steps
 * before the vertical ones. Linear and grid groups turn their settings and children into plain
 * values, let LayoutLinear or LayoutGrid compute the boxes, and write back both axes in
 * SetLayoutHorizontal. A group also reports its own preferred size, which lets a parent group or a
 * ContentSizeFitter measure it. ForceRebuildLayoutImmediate runs the controllers of a whole
 * subtree, parents first.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void LayoutGroup::OnEnable() {
    SetDirty();
}
void LayoutGroup::OnDisable() {
    SetDirty();
}
void LayoutGroup::SetDirty() {
    App::MarkDirty();
}

// Rebuilds children_ from scratch in sibling order, which becomes the placement order. Inactive
// children, those without a RectTransform and those with an enabled ignoring LayoutElement take no
// slot, so an index into children_ is not a sibling index.
void LayoutGroup::CollectChildren() {
    children_.clear();
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        bool ignored = false;
        for (auto* le : child.GetComponents<LayoutElement>())
            if (le->enabled() && le->ignoreLayout) ignored = true;
        if (!ignored) children_.push_back(rt);
    }
}

// Hands out the member list itself, so the next collection overwrites what the caller sees; copy
// it to keep it.
const std::vector<RectTransform*>& LayoutGroup::rectChildren() {
    CollectChildren();
    return children_;
}

void LayoutGroup::SetLayout() {
    CollectChildren();
    // Widths are settled before the vertical steps, so an override can derive heights from them.
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
}

namespace {

// The largest value of the child's layout elements, unless an enabled LayoutElement sets
// one (the last such wins). One pass: layout asks this for every child every frame.
template <class Get>
float Query(RectTransform& child, Get get) {
    // -1 stands for "not set" throughout, and 0 is a real value. If a text reports 120 and a
    // LayoutElement says 80, the answer is 80; if the LayoutElement says -1, it is 120.
    float best = -1, set = -1;
    bool overridden = false;
    for (auto& c : child.gameObject().components()) {
        if (!c->enabled()) continue;
        // Tested before the interface, because a LayoutElement is an ILayoutElement too and would
        // otherwise just compete for the largest value.
        if (auto* le = dynamic_cast<LayoutElement*>(c.get())) {
            if (get(*le) >= 0) {
                set = get(*le);
                overridden = true;
            }
        } else if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            best = std::max(best, get(*e));
        }
    }
    return overridden ? set : best;
}

}  // namespace

float LayoutGroup::MinSize(RectTransform& child, int axis) {
    float v = axis == 0 ? Query(child, [](const ILayoutElement& e) { return e.minWidth(); })
                        : Query(child, [](const ILayoutElement& e) { return e.minHeight(); });
    return std::max(0.0f, v);
}

float LayoutGroup::PreferredSize(RectTransform& child, int axis) {
    float v = axis == 0 ? Query(child, [](const ILayoutElement& e) { return e.preferredWidth(); })
                        : Query(child, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // With no reported size the child's present rectangle counts, so a plain image keeps its size.
    // The minimum is applied afterwards: preferred 50 with minimum 80 gives 80.
    if (v < 0) v = axis == 0 ? child.size().x : child.size().y;
    return std::max(v, MinSize(child, axis));
}

float LayoutGroup::FlexibleSize(RectTransform& child, int axis) {
    float v = axis == 0 ? Query(child, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                        : Query(child, [](const ILayoutElement& e) { return e.flexibleHeight(); });
    return std::max(0.0f, v);
}

// Turns an inset from the left or top edge into a local position of the child's pivot. Local y
// grows upwards, so the vertical inset is subtracted from yMax. With xMin -100, pos 10, width 40
// and pivot 0.5, x becomes -70 and the child's left edge lies at -90, 10 inside the group.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Rect r = rectTransform().rect();
    Vector3 lp = child.localPosition();
    Vector2 size = child.size();
    if (axis == 0)
        lp.x = r.xMin() + pos + child.pivot().x * size.x;
    else
        lp.y = r.yMax() - pos - (1 - child.pivot().y) * size.y;
    child.SetLocalPosition(lp);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // The size must be set first: the position is worked out from the child's current size and
    // pivot.
    child.SetSizeWithCurrentAnchors(axis, size);
    SetChildAlongAxis(child, axis, pos);
}

LinearParams HorizontalOrVerticalLayoutGroup::Params() const {
    LinearParams p;
    p.axis = axis_;
    p.padding = padding;
    p.spacing = spacing;
    p.childAlignment = childAlignment;
    p.reverseArrangement = reverseArrangement;
    p.controlSize[0] = childControlWidth;
    p.controlSize[1] = childControlHeight;
    p.forceExpand[0] = childForceExpandWidth;
    p.forceExpand[1] = childForceExpandHeight;
    return p;
}

// Takes a snapshot of the sizes in children_, one entry per child in the same order.
// CollectChildren must have run before, as this only reads the list.
std::vector<LinearChild> HorizontalOrVerticalLayoutGroup::Children() const {
    std::vector<LinearChild> out;
    for (RectTransform* rt : children_) {
        LinearChild c;
        for (int axis = 0; axis < 2; ++axis) {
            c.minSize[axis] = MinSize(*rt, axis);
            c.preferredSize[axis] = PreferredSize(*rt, axis);
            c.flexibleSize[axis] = FlexibleSize(*rt, axis);
            c.currentSize[axis] = axis == 0 ? rt->size().x : rt->size().y;
        }
        out.push_back(c);
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    Vector2 size = const_cast<HorizontalOrVerticalLayoutGroup*>(this)->rectTransform().size();
    LinearParams p = Params();
    // All boxes are computed before the first child is touched, so resizing one child cannot
    // change the measurements of the next. boxes[i] belongs to children_[i], also in reverse
    // arrangement.
    auto boxes = LayoutLinear(p, size.x, size.y, Children());
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RectTransform& child = *children_[i];
        // Without size control the child is only moved; its box was computed from its current
        // size.
        if (p.controlSize[0])
            SetChildAlongAxis(child, 0, boxes[i].x, boxes[i].width);
        else
            SetChildAlongAxis(child, 0, boxes[i].x);
        if (p.controlSize[1])
            SetChildAlongAxis(child, 1, boxes[i].y, boxes[i].height);
        else
            SetChildAlongAxis(child, 1, boxes[i].y);
    }
}

float HorizontalOrVerticalLayoutGroup::preferredWidth() const {
    auto* self = const_cast<HorizontalOrVerticalLayoutGroup*>(this);
    // Collects anew, since a parent or a fitter can ask before this group's own SetLayout has run.
    // The cast is needed because the query is const but refills children_.
    self->CollectChildren();
    return LinearPreferredSize(Params(), 0, Children());
}

float HorizontalOrVerticalLayoutGroup::preferredHeight() const {
    auto* self = const_cast<HorizontalOrVerticalLayoutGroup*>(this);
    self->CollectChildren();
    return LinearPreferredSize(Params(), 1, Children());
}

GridParams GridLayoutGroup::Params() const {
    GridParams p;
    p.padding = padding;
    p.cellWidth = cellSize.x;
    p.cellHeight = cellSize.y;
    p.spacingX = spacing.x;
    p.spacingY = spacing.y;
    p.startCorner = startCorner;
    p.startAxis = startAxis;
    p.childAlignment = childAlignment;
    p.constraint = constraint;
    p.constraintCount = constraintCount;
    return p;
}

void GridLayoutGroup::SetLayoutHorizontal() {
    Vector2 size = rectTransform().size();
    GridResult r = LayoutGrid(Params(), size.x, size.y, static_cast<int>(children_.size()));
    // LayoutGrid returns one cell per child, or none for an empty group, so the index stays within
    // children_. Each child takes the cell size, whatever size it reports itself.
    for (std::size_t i = 0; i < r.cells.size(); ++i) {
        SetChildAlongAxis(*children_[i], 0, r.cells[i].x, r.cells[i].width);
        SetChildAlongAxis(*children_[i], 1, r.cells[i].y, r.cells[i].height);
    }
}

float GridLayoutGroup::preferredWidth() const {
    auto* self = const_cast<GridLayoutGroup*>(this);
    self->CollectChildren();
    float w, h;
    GridPreferredSize(Params(), self->rectTransform().size().x, static_cast<int>(children_.size()), w, h);
    return w;
}

float GridLayoutGroup::preferredHeight() const {
    auto* self = const_cast<GridLayoutGroup*>(this);
    self->CollectChildren();
    float w, h;
    // The height depends on the present width when the grid is flexible: at width 320 without
    // padding, cells of 100 by 100 and spacing 10 give 3 columns, so 7 children need 3 rows and a
    // height of 320.
    GridPreferredSize(Params(), self->rectTransform().size().x, static_cast<int>(children_.size()), w, h);
    return h;
}

// Takes the largest preferred size among the enabled elements on this object. A LayoutElement here
// competes like the others, unlike in Query, where it overrides them. A result of -1 leaves the
// axis alone.
void ContentSizeFitter::SetLayout() {
    auto& rt = RectOf(gameObject());
    auto preferred = [&](int axis) {
        float best = -1;
        for (auto& c : gameObject().components())
            if (c.get() != this && c->enabled())
                if (auto* e = dynamic_cast<ILayoutElement*>(c.get()))
                    best = std::max(best, axis == 0 ? e->preferredWidth() : e->preferredHeight());
        return best;
    };
    // Width goes first, and the height is measured only after it is applied, so a flexible grid
    // counts its rows at the new width.
    if (horizontalFit == FitMode::PreferredSize)
        if (float w = preferred(0); w >= 0) rt.SetSizeWithCurrentAnchors(0, w);
    if (verticalFit == FitMode::PreferredSize)
        if (float h = preferred(1); h >= 0) rt.SetSizeWithCurrentAnchors(1, h);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<ILayoutController*> list;
    // A std::function, because the lambda has to call itself by name. It stops at an inactive
    // object and so skips everything below it.
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        std::size_t first = list.size();
        for (auto& c : go.components())
            if (c->enabled())
                if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) list.push_back(lc);
        // Sorts only the controllers this object added, so parents stay ahead of their children.
        // Lower orders run first, which puts a fitter at -1 ahead of any controller with a higher
        // order; equal orders keep component order.
        std::stable_sort(
            list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
            [](ILayoutController* a, ILayoutController* b) { return a->LayoutOrder() < b->LayoutOrder(); });
        for (int i = 0; i < go.transform().childCount(); ++i)
            collect(go.transform().GetChild(i)->gameObject());
    };
    collect(rect.gameObject());
    for (auto* c : list) c->SetLayout();
    // Texts are rebuilt last, when the controllers have finished changing the rectangles.
    for (auto* text : rect.gameObject().GetComponentsInChildren<Text>()) text->Rebuild();
}

}  // namespace engine::ui
