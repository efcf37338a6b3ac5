#pragma once
// A behaviour attached to a GameObject. Lifecycle, as the frame loop calls it:
//   Awake      once, when the component first sits on an object that is active
//              in the hierarchy (at once from AddComponent on an active object);
//   OnEnable   each time it becomes enabled and active (right after Awake);
//   Start      once, in the Update phase of the next frame that finds it
//              enabled, before its first Update;
//   Update / LateUpdate   each frame while enabled and active. Opt-in: a
//              component that does not override them is dropped from the
//              frame lists after one call, so it costs nothing per frame;
//   OnDisable  when it stops being enabled and active (children first);
//   OnDestroy  once, before deletion, if it was ever awoken (children first).
// Every call into a component is guarded: an exception is logged and ends
// that call only.
//
// Routines, delayed calls and worker tasks started through a component belong
// to it: routines end when it is disabled or destroyed, delayed calls when it
// is destroyed (they keep running while it is disabled, as the usual engines
// do), and a task's continuation is dropped if it is gone.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
struct RoutineState;
}

class Component : public Object {
public:
    Component() = default;
    // Copies make a new, unattached component (for cloning); no links are copied.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // --- lifecycle (override what you need) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After this object's parent changed, or its list of children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Copy of this component onto `target` for Instantiate; nullptr (the
    // default) leaves it out of the clone. Implement as
    //   return &target.AddComponent<Self>(*this);
    virtual Component* CloneTo(GameObject& target) const;

    // --- routines ---
    // Runs the routine's first step at once. Does nothing (and returns an empty
    // handle) when the component is not active and enabled.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // --- delayed calls by name (scaled time) ---
    void Invoke(const std::string& name, float seconds, std::function<void()> fn);
    // First call after `seconds`, then every `rate` seconds (at most once a frame).
    void InvokeRepeating(const std::string& name, float seconds, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // --- worker task ---
    // `work` runs on a worker thread; `then` runs on the main thread with its
    // result at the start of a later frame, unless this component is gone by then.
    // An exception from `work` is logged and `then` is not called.
    template <class R>
    void RunTask(std::function<R()> work, std::function<void(R)> then);
    void RunTask(std::function<void()> work, std::function<void()> then);

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentSlots;
    friend class Routines;
    void PostTask(std::function<std::function<void()>()> work);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool hasInvokes_ = false;
    int updateSlot_ = -1;
    int lateSlot_ = -1;
    int startSlot_ = -1;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

template <class R>
void Component::RunTask(std::function<R()> work, std::function<void(R)> then) {
    PostTask([work = std::move(work), then = std::move(then)]() -> std::function<void()> {
        auto result = std::make_shared<R>(work());
        return [then, result]() {
            if (then) then(std::move(*result));
        };
    });
}

}  // namespace engine

#include "engine/core/GameObject.h"
