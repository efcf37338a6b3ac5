/*
 * Runs the lifecycle of components and game objects. EnableComponent wakes a component and lists
 * it for Start; RunStarts moves it to the update and late-update lists, which RunUpdates and
 * RunLateUpdates walk. Destroy requests wait in a queue with a due time until RunDestroys hands
 * them to DestroyNow. Game handlers are called through Guard and may change the tree or these
 * lists, so the walks use indices or snapshots of handles and check what still exists after a
 * call.
 */
#include "engine/core/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The two QueueDestroy overloads each fill one handle and leave the other empty. Handles rather
// than pointers let a target that went away before its due time be skipped.
struct PendingDestroy {
    ObjectHandle<GameObject> object;
    ObjectHandle<Component> component;
    double due = 0;
};

// One list of components, iterated by index; removals leave holes that are
// closed after the walk so that indices stay valid while game code runs.
struct ComponentList {
    // A null entry is a hole. A listed component stores its index here in its own slot; a negative
    // slot means not listed.
    std::vector<Component*> items;
    bool holes = false;
};

struct State {
    ComponentList starts, updates, lates;
    std::vector<PendingDestroy> destroys;
    int walking = 0;
};

State& S() {
    static State* s = new State;  // never freed: no order-of-destruction trouble at exit
    return *s;
}

}  // namespace

// Lets World reach Component's private slots without widening its interface.
struct ComponentSlots {
    static int& Start(Component* c) { return c->startSlot_; }
    static int& Update(Component* c) { return c->updateSlot_; }
    static int& Late(Component* c) { return c->lateSlot_; }
};

namespace {
// The slot accessor is a template argument, so one set of functions serves three lists while a
// component keeps a separate index for each.
template <int& (*Slot)(Component*)>
void Push(ComponentList& list, Component* c) {
    // Keeps a component from being listed twice.
    if (Slot(c) >= 0) return;
    Slot(c) = static_cast<int>(list.items.size());
    list.items.push_back(c);
}
template <int& (*Slot)(Component*)>
void Remove(ComponentList& list, Component* c) {
    int& i = Slot(c);
    // Clear empties the lists without resetting slots, so an old index may lie past the end or
    // belong to another component; the entry must match before it is nulled.
    if (i >= 0 && i < static_cast<int>(list.items.size()) && list.items[i] == c) {
        list.items[i] = nullptr;
        list.holes = true;
    }
    i = -1;
}
// Closes the holes while keeping the order: [A, null, C] becomes [A, C] and C's slot goes from 2
// to 1. Indices shift here, so it is called only after a walk.
template <int& (*Slot)(Component*)>
void Close(ComponentList& list) {
    if (!list.holes) return;
    auto& v = list.items;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    for (size_t i = 0; i < v.size(); ++i) Slot(v[i]) = static_cast<int>(i);
    list.holes = false;
}
}  // namespace

// After a failure the caller goes on as if fn had returned, so one bad handler does not stop the
// rest of a walk. State set before the call stays: a Start that throws is not retried, since
// started_ is already true.
void World::Guard(const Component* c, std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("{} of a component on '{}' failed: {}", what, c ? c->name() : std::string("?"),
                      e.what());
    } catch (...) {
        spdlog::error("{} of a component on '{}' failed with an unknown exception", what,
                      c ? c->name() : std::string("?"));
    }
}

void World::RunStarts() {
    auto& list = S().starts;
    // The count is fixed up front: components listed by a running Start wait for the next call.
    // Indexing also survives the vector growing during the walk.
    size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        // An inactive or disabled component is passed over but keeps its place in the list.
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // All bookkeeping comes before the call. started_ stops EnableComponent from listing the
        // component again from inside Start, and nothing touches c afterwards, when it may be
        // gone.
        c->started_ = true;
        Remove<ComponentSlots::Start>(list, c);
        Push<ComponentSlots::Update>(S().updates, c);
        Push<ComponentSlots::Late>(S().lates, c);
        ObjectHandle<Component> alive(c);
        Guard(c, "Start", [c] { c->Start(); });
    }
    Close<ComponentSlots::Start>(list);
}

void World::RunUpdates() {
    auto& list = S().updates;
    size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard(c, "Update", [c] { c->Update(); });
        // The component may be gone now; only trust the list slot.
        if (list.items[i] == c && c->noUpdate_) Remove<ComponentSlots::Update>(list, c);
    }
    Close<ComponentSlots::Update>(list);
}

void World::RunLateUpdates() {
    auto& list = S().lates;
    size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
        // The pointer comparison comes first because it does not dereference c; the flag is read
        // only while the slot still holds it. Each list has its own flag, so a component can leave
        // this one and stay in updates.
        if (list.items[i] == c && c->noLateUpdate_) Remove<ComponentSlots::Late>(list, c);
    }
    Close<ComponentSlots::Late>(list);
}

// Works for a component on none of the lists too, as Remove ignores negative slots.
void World::Unlist(Component* c) {
    Remove<ComponentSlots::Start>(S().starts, c);
    Remove<ComponentSlots::Update>(S().updates, c);
    Remove<ComponentSlots::Late>(S().lates, c);
}

int World::PendingStartCount() {
    int n = 0;
    for (auto* c : S().starts.items) n += c != nullptr;
    return n;
}

int World::UpdaterCount() {
    int n = 0;
    for (auto* c : S().updates.items) n += c != nullptr;
    return n;
}

// Without a delay the object is flagged at once, though it lives until RunDestroys. Negative
// delays count as zero: at time 10, a delay of -2 is due at 10 and one of 3 at 13.
void World::QueueDestroy(GameObject* obj, float delay) {
    if (!obj || obj->deleting_) return;
    if (delay <= 0) obj->destroying_ = true;
    S().destroys.push_back({obj, {}, Time::timeAsDouble + std::max(0.0f, delay)});
}

void World::QueueDestroy(Component* c, float delay) {
    if (!c) return;
    if (delay <= 0) c->destroying_ = true;
    S().destroys.push_back({{}, c, Time::timeAsDouble + std::max(0.0f, delay)});
}

void World::RunDestroys() {
    auto& q = S().destroys;
    std::vector<PendingDestroy> later;
    // Destroys queued by OnDestroy handlers run in this same pass.
    for (size_t i = 0; i < q.size(); ++i) {
        // Copied, because a handler run by DestroyNow may queue more and reallocate q.
        PendingDestroy d = q[i];
        // The small tolerance absorbs rounding, so an entry due at 5.0000005 already runs at time
        // 5.
        if (d.due > Time::timeAsDouble + 1e-6) {
            later.push_back(d);
            continue;
        }
        if (auto* g = d.object.get()) DestroyNow(g);
        if (auto* c = d.component.get()) DestroyNow(c);
    }
    q.swap(later);
}

// Awake runs once, as soon as the object is active, even for a disabled component; OnEnable and
// Start also need enabled_. On an inactive object nothing happens until UpdateActive calls this
// again.
void World::EnableComponent(Component* c) {
    GameObject* g = c->gameObject_;
    if (!g->activeInHierarchy_) return;
    ObjectHandle<Component> alive(c);
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or switched the object off. The handle is tested
        // first because g may be gone as well.
        if (!alive || !g->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        // Set before the call so that enabling again from inside OnEnable does not repeat it.
        c->enableCalled_ = true;
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        if (!alive) return;
    }
    // Only what can start waits for Start: a disabled one is listed when enabled.
    if (c->enabled_ && !c->started_) Push<ComponentSlots::Start>(S().starts, c);
}

// Pairs with OnEnable: without an earlier OnEnable it does nothing. A started component stays in
// the update lists, where the walks skip it, so enabling need not list it again.
void World::DisableComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    // Not walked every frame while it cannot start; enabling lists it again.
    if (!c->started_) Remove<ComponentSlots::Start>(S().starts, c);
    ObjectHandle<Component> alive(c);
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
    // Comes after OnDisable so that coroutines started there are stopped too.
    if (alive) c->StopAllCoroutines();
}

void World::UpdateActive(GameObject* g, bool parentActive) {
    bool now = parentActive && g->activeSelf_;
    if (now == g->activeInHierarchy_) return;
    ObjectHandle<GameObject> self(g);
    // Children and components are copied as handles because handlers may add, move or destroy them
    // during the loops.
    std::vector<ObjectHandle<GameObject>> kids;
    kids.reserve(g->children_.size());
    for (auto& k : g->children_) kids.emplace_back(k.get());
    std::vector<ObjectHandle<Component>> comps;
    comps.reserve(g->components_.size());
    for (auto& c : g->components_) comps.emplace_back(c.get());
    // Must precede the handlers: EnableComponent does nothing while this flag is false.
    g->activeInHierarchy_ = now;
    if (now) {
        for (auto& h : comps) {
            // A handler destroyed the object or switched it off again; the nested call has dealt
            // with that, so this one stops.
            if (!self || !g->activeInHierarchy_) return;
            if (auto* c = h.get()) EnableComponent(c);
        }
        for (auto& h : kids) {
            if (!self || !g->activeInHierarchy_) return;
            // A child moved elsewhere by a handler no longer depends on g and is left alone.
            if (auto* k = h.get(); k && k->parent_ == g) UpdateActive(k, true);
        }
    } else {
        for (auto& h : kids)
            if (auto* k = h.get(); k && k->parent_ == g) UpdateActive(k, false);
        for (auto& h : comps) {
            if (!self || g->activeInHierarchy_) return;
            if (auto* c = h.get()) DisableComponent(c);
        }
    }
    App::MarkDirty();
}

// OnDestroy children first, for every component that was awoken.
void World::CallOnDestroy(GameObject* g) {
    ObjectHandle<GameObject> self(g);
    std::vector<ObjectHandle<GameObject>> kids;
    for (int i = 0; i < g->transform().childCount(); ++i)
        kids.emplace_back(&g->transform().GetChild(i)->gameObject());
    for (auto& h : kids)
        if (auto* k = h.get()) CallOnDestroy(k);
    if (!self) return;
    std::vector<ObjectHandle<Component>> comps;
    for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (auto* c = h.get()) {
            c->StopAllCoroutines();
            c->CancelInvoke();
            if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
}
// Marks the whole subtree before handlers run, so that destroying an object inside it from a
// handler returns early instead of freeing it in the middle of the pass.
void World::MarkDeleting(GameObject* g) {
    g->deleting_ = true;
    g->destroying_ = true;
    for (int i = 0; i < g->transform().childCount(); ++i)
        MarkDeleting(&g->transform().GetChild(i)->gameObject());
}

void World::DestroyNow(GameObject* g) {
    if (!g || g->deleting_) return;
    ObjectHandle<GameObject> self(g);
    MarkDeleting(g);
    if (g->activeInHierarchy_) UpdateActive(g, false);
    if (!self) return;
    // Give the subtree its OnDisable even when a handler reactivated it meanwhile.
    CallOnDestroy(g);
    if (!self) return;
    // Ownership is taken out of the list first, so the destructor runs when the parent or scene no
    // longer holds the object.
    std::unique_ptr<GameObject> owned;
    GameObject* parent = g->parent_;
    auto& from = parent ? parent->children_ : g->scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == g) {
            owned = std::move(*it);
            from.erase(it);
            break;
        }
    // Freed here rather than at the end of the function, so the parent's handlers below see the
    // tree without it.
    owned.reset();
    if (parent && !parent->deleting_) {
        std::vector<ObjectHandle<Component>> comps;
        for (auto& c : parent->components_) comps.emplace_back(c.get());
        for (auto& h : comps)
            if (auto* c = h.get())
                Guard(c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
    }
    App::MarkDirty();
}

void World::DestroyNow(Component* c) {
    if (!c) return;
    GameObject* g = c->gameObject_;
    ObjectHandle<Component> alive(c);
    DisableComponent(c);
    if (!alive) return;
    c->StopAllCoroutines();
    c->CancelInvoke();
    if (c->awoken_) {
        // Cleared before the call so that a nested destroy does not run OnDestroy twice.
        c->awoken_ = false;
        Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    if (!alive) return;
    auto& v = g->components_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == c) {
            auto owned = std::move(*it);
            v.erase(it);
            break;
        }
    App::MarkDirty();
}

// Drops the lists and queued destroys without calling handlers or freeing objects.
void World::Clear() {
    S().starts = {};
    S().updates = {};
    S().lates = {};
    S().destroys.clear();
}

}  // namespace engine
