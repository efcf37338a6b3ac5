#pragma once
// A named object in the scene tree: a Transform, an active flag and a list of
// components. The tree owns its objects: a root belongs to its scene, a child
// to its parent. Code holds raw pointers for the current frame and
// ObjectHandle<T> for anything longer.
//
// Activation walks parent first (Awake/OnEnable), deactivation and destruction
// children first (OnDisable, then OnDestroy). Walks work on snapshots, so
// callbacks may add, move or destroy objects safely.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // An active object with no components: under `parent` at local zero, or a
    // root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    static GameObject* Create(std::string name, GameObject* parent) {
        return Create(std::move(name), parent ? &parent->transform() : nullptr);
    }
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const;  // the scene of its root

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Adds a component; when this object is active in the hierarchy its Awake
    // and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (includeInactive || g->activeInHierarchy_)
                if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object named `name` in the loaded scenes (active scene first),
    // or, with a '/', the object at that path from a root ("A/B/C"; a leading
    // '/' is allowed). Objects being destroyed are not found.
    static GameObject* Find(std::string_view nameOrPath);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Visits every object of the loaded scenes depth first until fn returns false.
    // fn must not add, move or destroy objects (collect them and act afterwards).
    static void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn);

private:
    friend class Transform;
    friend class Component;
    friend class World;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Depth first from this object; stops when fn returns false. Returns false if stopped.
    bool Walk(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool deleting_ = false;  // DestroyNow under way
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deferred to the deferred-destroy phase of this frame (or the first frame at
// least `delay` seconds of scaled time later). Null pointers are ignored.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* component, float delay = 0);
// At once, with OnDisable/OnDestroy. Not for use on an object whose callback is running.
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* component);

// Deep copy of `original` (name, active flags, transform, children and every
// component that implements CloneTo) under `parent` (nullptr: a root of the
// active scene). Awake/OnEnable of the copy run after the whole copy exists.
// References a component holds to other objects are copied as they are.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

// --- Component template bodies that need GameObject ---
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
