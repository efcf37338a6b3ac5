/*
 * Turns anchors, pivot and size delta into rectangles and positions, and back again. Sizes are
 * computed on demand from the parent's rectangle and not cached. Position setters go through
 * SetLocalPosition, so the Transform holds the stored position. Setters that change anchors or
 * pivot read the anchored position first, change the field, then write the position back.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

Component* RectTransform::CloneTo(GameObject& target) const {
    return &target.AddComponent<RectTransform>(*this);
}

RectTransform& RectOf(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return go.AddComponent<RectTransform>();
}

void RectTransform::Changed() {
    App::MarkDirty();
}

// Calls rect() on the parent, which asks its own parent in turn, so the cost grows with the depth
// of the hierarchy.
Rect RectTransform::parentRect() const {
    Transform* parent = const_cast<RectTransform*>(this)->transform().parent();
    if (parent) {
        if (auto* prt = parent->gameObject().GetComponent<RectTransform>()) return prt->rect();
    }
    return Rect::FromCenter({0, 0}, kCanvasSize);
}

Rect RectTransform::rect() const {
    return RectIn(parentRect());
}

// Example: a parent 1080 wide, anchors 0 to 1 and a size delta of -40 give 1080 * 1 - 40 = 1040;
// with pivot 0.5 the left edge is at -520.
Rect RectTransform::RectIn(const Rect& pr) const {
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    // Unclamped, so anchors or a pivot outside 0..1 extrapolate instead of sticking to an edge.
    Vector2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
              Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector3 RectTransform::localPosition() const {
    return const_cast<RectTransform*>(this)->transform().localPosition();
}

void RectTransform::SetLocalPosition(Vector3 p) {
    if (!(transform().localPosition() == p)) {
        transform().SetLocalPosition(p);
        Changed();
    }
}

// Derived, not stored: when the parent is resized the local position stays, and this value can
// change with the reference point.
Vector2 RectTransform::anchoredPosition() const {
    return localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector2 local = AnchorReference() + p;
    SetLocalPosition({local.x, local.y, localPosition().z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Must be read before the anchors change; afterwards the same local position would mean
    // another anchored position.
    Vector2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(ap);
    // Needed even when the local position came out equal, since new anchors can still change the
    // size.
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 ap = anchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(ap);
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Taken before sizeDelta_ changes, because offsetMin() depends on it. Example with size delta
    // 100, pivot 0.5 and position 0: moving the lower corner from -50 to -30 gives offset 20, size
    // delta 80 and position 10, so the upper corner stays at 10 + 40 = 50.
    Vector2 offset = v - offsetMin();
    Vector2 ap = anchoredPosition();
    sizeDelta_ -= offset;
    SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2{1, 1} - pivot_));
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 ap = anchoredPosition();
    sizeDelta_ += offset;
    SetAnchoredPosition(ap + Vector2::Scale(offset, pivot_));
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = parentRect();
    Vector2 d = sizeDelta_;
    // Solves the size formula for the size delta: 500 wide in a 1080 parent with anchors 0 to 1
    // needs -580. An axis other than 0 is treated as y.
    if (axis == 0)
        d.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        d.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
}

void RectTransform::StretchToParent(Vector2 insetMin, Vector2 insetMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    SetAnchoredPosition({0, 0});
    // Starts from an exact fill, then pulls in one corner at a time. Insets count inwards, hence
    // the negated upper one: 10 and 20 in a 1080 parent leave 1050.
    SetOffsetMin(insetMin);
    SetOffsetMax(-insetMax);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Affine2D& m = const_cast<RectTransform*>(this)->transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        Vector2 p = m.MultiplyPoint(out[i].xy());
        out[i] = {p.x, p.y, 0};
    }
}

Vector2 RectTransform::worldCenter() const {
    return const_cast<RectTransform*>(this)->transform().localToWorldMatrix().MultiplyPoint(rect().center());
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    const Affine2D& m = const_cast<RectTransform*>(this)->transform().localToWorldMatrix();
    if (m.Determinant() == 0.0f) return false;  // scaled to nothing
    // Testing in local space keeps the answer exact under rotation, where worldRect() would also
    // cover the empty corners.
    return rect().Contains(m.Inverse().MultiplyPoint(p));
}

}  // namespace engine::ui
