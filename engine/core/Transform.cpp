/*
 * Stores each node's local position, angles and scale, and works out world values only when read.
 * Setters change the local value and mark the subtree dirty; world getters go through Recompute,
 * which brings the ancestors up to date first. A clean node therefore has clean ancestors, and a
 * dirty node has a dirty subtree. Reparenting and reordering move the owning pointer between child
 * and root lists, then run component callbacks.
 */
#include "engine/core/Transform.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Invalidate() {
    // Set before the early return, so a change to an already dirty node is still recorded.
    hasChanged = true;
    if (dirty_) return;  // a dirty node's subtree is already dirty
    dirty_ = true;
    for (auto& k : owner_->children_) k->transform_.Invalidate();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Affine2D local = Affine2D::TRS(localPosition_.xy(), localEuler_.z, localScale_.xy());
    if (GameObject* p = owner_->parent_) {
        const Transform& pt = p->transform_;
        // The parent must be current before its world values are read; this recursion stops at the
        // first clean ancestor.
        pt.Recompute();
        world_ = pt.world_ * local;
        // The matrix is 2D, so depth is carried separately: parent depth 10 and depth scale 2 with
        // local z 3 give 16.
        worldZ_ = pt.worldZ_ + localPosition_.z * pt.worldScaleZ_;
        worldScaleZ_ = pt.worldScaleZ_ * localScale_.z;
        // Angles add and scales multiply per axis. Only the z angle enters the matrix, and the
        // shear an unevenly scaled parent gives a rotated child shows in world_ but not in
        // worldScale_.
        worldEuler_ = pt.worldEuler_ + localEuler_;
        worldScale_ = Vector3::Scale(pt.worldScale_, localScale_);
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldScaleZ_ = localScale_.z;
        worldEuler_ = localEuler_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    // Setting an equal value leaves hasChanged and the cached world values alone and skips
    // App::MarkDirty.
    if (p == localPosition_) return;
    localPosition_ = p;
    Invalidate();
    App::MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Invalidate();
    App::MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 d) {
    if (d == localEuler_) return;
    localEuler_ = d;
    Invalidate();
    App::MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    SetLocalEulerAngles({localEuler_.x, localEuler_.y, degrees});
}

const Affine2D& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}

Vector3 Transform::position() const {
    Recompute();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vector3 w) {
    GameObject* p = owner_->parent_;
    if (!p) {
        SetLocalPosition(w);
        return;
    }
    const Transform& pt = p->transform_;
    pt.Recompute();
    // The parent's inverse matrix turns the world point into the local one that Recompute maps
    // back to it.
    Vector2 local = pt.world_.Inverse().MultiplyPoint(w.xy());
    // Undoes the depth formula in Recompute: (16 - 10) / 2 = 3. With a parent depth scale of 0 no
    // local z can reach the target, so the old one stays.
    float z = pt.worldScaleZ_ != 0 ? (w.z - pt.worldZ_) / pt.worldScaleZ_ : localPosition_.z;
    SetLocalPosition({local.x, local.y, z});
}

float Transform::rotation() const {
    Recompute();
    return worldEuler_.z;
}

void Transform::SetRotation(float degrees) {
    float parentRot = owner_->parent_ ? owner_->parent_->transform_.rotation() : 0.0f;
    // With the parent at 30 degrees, a target of 90 stores 60. Angles are not wrapped to a range.
    SetLocalRotation(degrees - parentRot);
}

Vector3 Transform::eulerAngles() const {
    Recompute();
    return worldEuler_;
}

Vector3 Transform::lossyScale() const {
    Recompute();
    return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Recompute();
    Vector2 p = world_.MultiplyPoint(local.xy());
    return {p.x, p.y, worldZ_ + local.z * worldScaleZ_};
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    Recompute();
    Vector2 p = world_.Inverse().MultiplyPoint(w.xy());
    // A depth scale of 0 flattens all local depths to one, so 0 is returned instead of dividing.
    return {p.x, p.y, worldScaleZ_ != 0 ? (w.z - worldZ_) / worldScaleZ_ : 0.0f};
}

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    if (!other) return false;
    for (const GameObject* g = owner_; g; g = g->parent_)
        if (&g->transform_ == other) return true;
    return false;
}

Transform* Transform::root() const {
    GameObject* g = owner_;
    while (g->parent_) g = g->parent_;
    return &g->transform_;
}

namespace {
void NotifyChildrenChanged(GameObject* g) {
    // Handles are gathered first because a callback may add or destroy components; destroyed ones
    // are then skipped.
    std::vector<ObjectHandle<Component>> comps;
    for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (auto* c = h.get())
            World::Guard(c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
}
}  // namespace

// Relinks the object, optionally keeps its world placement, then updates its active state and
// notifies components. A null newParent makes it a root. An unchanged parent, a cycle or an object
// being deleted leaves everything as it was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = owner_;
    GameObject* oldParent = g->parent_;
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == oldParent) return;
    if (newParent && newParent->IsChildOf(this)) {
        spdlog::error("'{}' cannot become a child of its own descendant '{}'", g->name(), np->name());
        return;
    }
    if (g->deleting_ || (np && np->deleting_)) return;

    // Read before relinking, while the old parent still determines them.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Scene* scene = g->scene();
    if (!scene) scene = &SceneManager::GetActiveScene();
    // A reference to the list that owns the object now, since the unique_ptr has to be taken out
    // of it.
    auto& from = oldParent ? oldParent->children_ : g->scene_->roots_;
    std::unique_ptr<GameObject> owned;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == g) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    if (!owned) return;
    if (np) {
        // Only roots carry a scene pointer; children have null here.
        g->scene_ = nullptr;
        g->parent_ = np;
        np->children_.push_back(std::move(owned));
    } else {
        g->parent_ = nullptr;
        g->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        // The links are already changed, so this is the new parent.
        Transform* pt = parent();
        Vector3 ps = pt ? pt->lossyScale() : Vector3::one();
        // World scale 6 under parent scale 2 becomes local 3. A parent scale of 0 cannot be
        // divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        // Only the z angle is compensated; local x and y angles are kept, so their world values
        // may change.
        localEuler_.z = worldRot - (pt ? pt->rotation() : 0.0f);
        Invalidate();
        SetPosition(worldPos);
    }
    dirty_ = false;  // moved under a new parent: force the subtree to recompute
    Invalidate();
    App::MarkDirty();

    ObjectHandle<GameObject> self(g);
    // A root is treated as having an active parent. The handle above shows afterwards whether the
    // object survived the update.
    World::UpdateActive(g, np ? np->activeInHierarchy_ : true);
    if (!self) return;
    std::vector<ObjectHandle<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (auto* c = h.get())
            World::Guard(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    if (oldParent) NotifyChildrenChanged(oldParent);
    if (np) NotifyChildrenChanged(np);
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children_.size());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[index]->transform_;
}

int Transform::GetSiblingIndex() const {
    GameObject* g = owner_;
    auto& list = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == g) return static_cast<int>(i);
    return 0;
}

// The index is the final position: moving A to 2 in A B C D gives B C A D. Values out of range go
// to the nearest end.
void Transform::SetSiblingIndex(int index) {
    GameObject* g = owner_;
    auto& list = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
    int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // Taken out before the erase, which would otherwise destroy the object.
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
    App::MarkDirty();
    if (g->parent_) NotifyChildrenChanged(g->parent_);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Walks down one level per name, taking the first child that matches. Empty parts are skipped, so
// "/a//b/" means "a/b"; a path with no names gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& k : t->owner_->children_)
            if (k->name() == part) {
                next = &k->transform_;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

}  // namespace engine
