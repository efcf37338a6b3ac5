#pragma once
// Constraints that tie a transform to others each frame (in LateUpdate and
// again right before drawing and ray casts, so they are settled on screen):
//   PositionConstraint  world position := weighted mean of the sources' world
//                       positions + translationOffset (world units)
//   AimConstraint       rotation about z so aimVector points at the weighted target
//   ParentConstraint    follows the sources as if parented: each source's point
//                       translationOffset (in its local space) and, when the
//                       rotation axis is on, its rotation + rotationOffset
// A constraint does nothing while constraintActive is false, with no live
// source, or when the weights sum to 0. Sources whose object is destroyed drop
// out by themselves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UICanvas.h"

namespace engine::ui {

struct ConstraintSource {
    ConstraintSource() = default;
    ConstraintSource(Transform* t, float w);  // NOLINT
    Transform* sourceTransform() const;
    ObjectHandle<GameObject> source;
    float weight = 1;
};

class ConstraintBase : public Component, public ILayoutController {
public:
    ConstraintBase() = default;
    ConstraintBase(const ConstraintBase& o);

    bool constraintActive = false;
    float weight = 1;  // blend of the constrained result with the rest pose
    bool locked = false;

    int AddSource(const ConstraintSource& s);
    void RemoveSource(int index);
    void SetSource(int index, const ConstraintSource& s);
    ConstraintSource GetSource(int index) const;
    void SetSources(std::vector<ConstraintSource> sources);
    int sourceCount() const { return static_cast<int>(sources_.size()); }

    void LateUpdate() override { Apply(); }
    void SetLayout() override { Apply(); }
    virtual void Apply() = 0;

protected:
    // Weighted mean of the live sources' world positions; false when none counts.
    bool WeightedPosition(Vector2& out, float& totalWeight) const;
    virtual void OnSourceAdded() {}
    std::vector<ConstraintSource> sources_;
};

class PositionConstraint : public ConstraintBase {
public:
    PositionConstraint() = default;
    PositionConstraint(const PositionConstraint&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<PositionConstraint>(*this);
    }

    Vector3 translationOffset;
    Vector3 translationAtRest;
    bool affectX = true, affectY = true;

    void Apply() override;
};

class AimConstraint : public ConstraintBase {
public:
    AimConstraint() = default;
    AimConstraint(const AimConstraint&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<AimConstraint>(*this);
    }

    Vector2 aimVector{0, 1};   // local direction that should point at the target
    float rotationOffset = 0;  // degrees added after aiming
    float rotationAtRest = 0;

    void Apply() override;
};

class ParentConstraint : public ConstraintBase {
public:
    ParentConstraint() = default;
    ParentConstraint(const ParentConstraint&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<ParentConstraint>(*this);
    }

    bool translationAxisX = true, translationAxisY = true;
    bool rotationAxis = true;  // about z

    void SetTranslationOffset(int index, Vector3 offset);
    Vector3 GetTranslationOffset(int index) const;
    void SetRotationOffset(int index, float degrees);
    float GetRotationOffset(int index) const;

    void Apply() override;

protected:
    void OnSourceAdded() override;

private:
    std::vector<Vector3> translationOffsets_;
    std::vector<float> rotationOffsets_;
};

}  // namespace engine::ui
