#pragma once
// Position, rotation and scale of a GameObject and its place in the tree.
// Local values are stored; world values are derived through the parents and
// cached until something above changes. Rotation is about z in degrees (the
// screen's normal); the x and y angles of localEulerAngles are kept for the
// renderer (a card turn scales x by their cosine) and do not enter the world
// matrix. Sibling order is draw order: the last child is drawn on top.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // --- local ---
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    float localRotation() const { return localEuler_.z; }  // degrees about z
    void SetLocalRotation(float degrees);

    // --- world ---
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;  // world degrees about z (sum through the parents)
    void SetRotation(float degrees);
    Vector3 eulerAngles() const;  // world angles, each summed through the parents
    Vector3 lossyScale() const;   // product of the local scales through the parents
    const Affine2D& localToWorldMatrix() const;
    Affine2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(float degrees) { SetLocalRotation(localEuler_.z + degrees); }

    // --- hierarchy ---
    Transform* parent() const;
    // Moves this object under `parent` (nullptr: a root of its scene), as the
    // last child. With worldPositionStays the world position, rotation and scale
    // are kept, else the local values. Refuses a parent inside this subtree.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by relative path "A/B/C" (inactive ones included), or nullptr.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    // True when this is `other` or lies below it.
    bool IsChildOf(const Transform* other) const;

    // Set by every change of this transform or one above; renderers may clear it.
    bool hasChanged = true;

private:
    friend class GameObject;
    void Invalidate();
    void Recompute() const;

    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEuler_{};

    mutable bool dirty_ = true;
    mutable Affine2D world_{};
    mutable float worldZ_ = 0, worldScaleZ_ = 1;
    mutable Vector3 worldEuler_{};
    mutable Vector3 worldScale_{1, 1, 1};
};

}  // namespace engine
