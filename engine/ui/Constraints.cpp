/*
 * Computes where a constrained transform belongs from a weighted list of sources and writes it
 * only when it differs noticeably. LateUpdate and SetLayout both lead to Apply, so Apply can run
 * several times a frame and has to give the same result when nothing moved. Sources are held by
 * handle and looked up again on each pass, and those that are gone or have no positive weight are
 * left out of the mean.
 */
#include "engine/ui/Constraints.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

// A null transform gives an empty source, which the constraints skip. The handle refers to the
// object, so sourceTransform returns null once that object is destroyed.
ConstraintSource::ConstraintSource(Transform* t, float w)
    : source(t ? &t->gameObject() : nullptr), weight(w) {}

Transform* ConstraintSource::sourceTransform() const {
    GameObject* g = source.get();
    return g ? &g->transform() : nullptr;
}

ConstraintBase::ConstraintBase(const ConstraintBase& o)
    : Component(o),
      ILayoutController(),
      constraintActive(o.constraintActive),
      weight(o.weight),
      locked(o.locked),
      sources_(o.sources_) {}

int ConstraintBase::AddSource(const ConstraintSource& s) {
    sources_.push_back(s);
    OnSourceAdded();
    return sourceCount() - 1;
}

void ConstraintBase::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    sources_.erase(sources_.begin() + index);
}

void ConstraintBase::SetSource(int index, const ConstraintSource& s) {
    // Gaps are filled with blank sources that count for nothing: setting index 2 on an empty list
    // leaves 0 and 1 blank. Padding goes through AddSource so that OnSourceAdded runs.
    if (index < 0) return;
    while (index >= sourceCount()) AddSource({});
    sources_[static_cast<std::size_t>(index)] = s;
}

ConstraintSource ConstraintBase::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<std::size_t>(index)];
}

void ConstraintBase::SetSources(std::vector<ConstraintSource> sources) {
    sources_.clear();
    for (auto& s : sources) AddSource(s);
}

bool ConstraintBase::WeightedPosition(Vector2& out, float& total) const {
    out = {};
    total = 0;
    for (const auto& s : sources_) {
        Transform* t = s.sourceTransform();
        if (!t || s.weight <= 0) continue;
        // Sources at x 0 with weight 1 and x 10 with weight 3 sum to 30 over 4, so the mean is
        // 7.5.
        out += t->position().xy() * s.weight;
        total += s.weight;
    }
    if (total <= 0) return false;
    out = out / total;
    return true;
}

namespace {
void SetWorldXY(Transform& t, Vector2 p, bool x, bool y) {
    Vector3 cur = t.position();
    Vector3 next{x ? p.x : cur.x, y ? p.y : cur.y, cur.z};
    // Steps of at most 1e-4 on both axes are not written, so a settled constraint leaves the
    // transform alone.
    if (std::fabs(next.x - cur.x) > 1e-4f || std::fabs(next.y - cur.y) > 1e-4f) t.SetPosition(next);
}
}  // namespace

void PositionConstraint::Apply() {
    if (!constraintActive || !isActiveAndEnabled()) return;
    Vector2 p;
    float total;
    if (!WeightedPosition(p, total)) return;
    p += translationOffset.xy();
    Vector2 rest = translationAtRest.xy();
    // The blend starts from the rest position, not from the current one, so repeated passes do not
    // creep. With rest 0, goal 8 and weight 0.25 the result is 2.
    p = Vector2::LerpUnclamped(rest, p, Mathf::Clamp01(weight));
    SetWorldXY(transform(), p, affectX, affectY);
}

void AimConstraint::Apply() {
    if (!constraintActive || !isActiveAndEnabled()) return;
    Vector2 target;
    float total;
    if (!WeightedPosition(target, total)) return;
    Vector2 d = target - transform().position().xy();
    // A target within 0.001 units gives no usable direction, so the last rotation stays.
    if (d.sqrMagnitude() < 1e-6f) return;
    // Subtracting the angle of aimVector makes that axis point at the target: for (0, 1), which
    // lies at 90 degrees, a target straight to the right gives -90.
    float angle =
        std::atan2(d.y, d.x) * Mathf::Rad2Deg - std::atan2(aimVector.y, aimVector.x) * Mathf::Rad2Deg;
    // Blending over DeltaAngle takes the short way round: from rest 170 to a goal of -170 the
    // difference is 20, so half weight gives 180.
    angle =
        rotationAtRest + Mathf::DeltaAngle(rotationAtRest, angle + rotationOffset) * Mathf::Clamp01(weight);
    if (std::fabs(Mathf::DeltaAngle(transform().rotation(), angle)) > 1e-3f) transform().SetRotation(angle);
}

void ParentConstraint::OnSourceAdded() {
    translationOffsets_.resize(sources_.size());
    rotationOffsets_.resize(sources_.size());
}

void ParentConstraint::SetTranslationOffset(int index, Vector3 offset) {
    if (index < 0) return;
    if (index >= static_cast<int>(translationOffsets_.size())) {
        translationOffsets_.resize(static_cast<std::size_t>(index) + 1);
        rotationOffsets_.resize(static_cast<std::size_t>(index) + 1);
    }
    translationOffsets_[static_cast<std::size_t>(index)] = offset;
}

Vector3 ParentConstraint::GetTranslationOffset(int index) const {
    if (index < 0 || index >= static_cast<int>(translationOffsets_.size())) return {};
    return translationOffsets_[static_cast<std::size_t>(index)];
}

void ParentConstraint::SetRotationOffset(int index, float degrees) {
    if (index < 0) return;
    // Writing the translation offset back unchanged grows both lists to hold this index, which
    // keeps the next line in range.
    SetTranslationOffset(index, GetTranslationOffset(index));
    rotationOffsets_[static_cast<std::size_t>(index)] = degrees;
}

float ParentConstraint::GetRotationOffset(int index) const {
    if (index < 0 || index >= static_cast<int>(rotationOffsets_.size())) return 0;
    return rotationOffsets_[static_cast<std::size_t>(index)];
}

void ParentConstraint::Apply() {
    if (!constraintActive || !isActiveAndEnabled()) return;
    Vector2 pos;
    float rot = 0, total = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        Transform* t = sources_[i].sourceTransform();
        float w = sources_[i].weight;
        if (!t || w <= 0) continue;
        Vector3 off = i < translationOffsets_.size() ? translationOffsets_[i] : Vector3{};
        // The offset goes through the source's own transform, so it turns and scales with it: at
        // unit scale, a source turned by 90 degrees carries (1, 0) to (0, 1).
        pos += t->TransformPoint(off).xy() * w;
        rot += (t->rotation() + (i < rotationOffsets_.size() ? rotationOffsets_[i] : 0)) * w;
        total += w;
    }
    if (total <= 0) return;
    pos = pos / total;
    SetWorldXY(transform(), pos, translationAxisX, translationAxisY);
    if (rotationAxis) {
        float r = rot / total;
        if (std::fabs(Mathf::DeltaAngle(transform().rotation(), r)) > 1e-3f) transform().SetRotation(r);
    }
}

}  // namespace engine::ui
