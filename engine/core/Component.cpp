/*
 * Connects a component to the services that act for it: World for enabling and guarded calls,
 * Routines for coroutines, DelayedCalls for named calls, Tasks and MainThread for background work.
 * The component keeps little itself, mainly flags that spare a lookup when a service was not used.
 * Work sent to a thread comes back through a handle, so the component may be destroyed meanwhile.
 */
#include "engine/core/Component.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Tasks.h"
#include "engine/core/World.h"

namespace engine {

// Everything that refers to this object by pointer must let go here, before the memory is
// released.
Component::~Component() {
    World::Unlist(this);
    StopAllCoroutines();
    if (hasInvokes_) DelayedCalls::CancelAll(this);
}

// Needs an attached component; name(), by contrast, also works unattached and returns an empty
// string.
Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive or missing object only the flag changes, since no enable or disable callback
    // is due.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (value)
        World::EnableComponent(this);
    else
        World::DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

Component* Component::CloneTo(GameObject&) const {
    return nullptr;
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        spdlog::warn("A routine cannot start on '{}': the object is inactive or the component disabled",
                     name());
        return {};
    }
    return Routines::Start(std::move(routine), this);
}

void Component::StopCoroutine(const Coroutine& routine) {
    Routines::Stop(routine);
}

void Component::StopAllCoroutines() {
    if (routines_.empty()) return;
    Routines::StopAll(this);
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    // Set on first use and not cleared here, so it means "may have calls": false skips the search,
    // true still needs DelayedCalls to decide.
    hasInvokes_ = true;
    DelayedCalls::Add(this, name, seconds, 0, false, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float rate,
                                std::function<void()> fn) {
    hasInvokes_ = true;
    DelayedCalls::Add(this, name, seconds, rate, true, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
    if (hasInvokes_) DelayedCalls::Cancel(this, name);
}
void Component::CancelInvoke() {
    if (hasInvokes_) DelayedCalls::CancelAll(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return hasInvokes_ && DelayedCalls::IsPending(this, name);
}
bool Component::IsInvoking() const {
    return hasInvokes_ && DelayedCalls::IsPending(this);
}

void Component::PostTask(std::function<std::function<void()>()> work) {
    ObjectHandle<Component> self(this);
    // The name is copied on the calling thread because the component may be gone by the time the
    // worker logs a failure.
    std::string owner = name();
    Tasks::Run([work = std::move(work), self, owner]() {
        std::function<void()> then;
        try {
            then = work();
        } catch (const std::exception& e) {
            spdlog::error("A worker task of '{}' failed: {}", owner, e.what());
            return;
        } catch (...) {
            spdlog::error("A worker task of '{}' failed with an unknown exception", owner);
            return;
        }
        MainThread::Post([then = std::move(then), self]() {
            // The handle is resolved only here, on the main thread, where the result can be used
            // without the component vanishing in between.
            Component* c = self.get();
            if (!c) return;
            World::Guard(c, "A task continuation", then);
        });
    });
}

void Component::RunTask(std::function<void()> work, std::function<void()> then) {
    PostTask([work = std::move(work), then = std::move(then)]() -> std::function<void()> {
        work();
        // An empty `then` becomes a no-op, so the continuation can be called without a test.
        return then ? then : [] {};
    });
}

}  // namespace engine
