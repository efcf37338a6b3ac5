/*
 * Builds, links, searches and copies the tree of game objects. Create links a new object under its
 * parent or among the active scene's roots, and the unique_ptr stored there is what keeps it
 * alive. Activation changes, component enabling and destruction are handed on to World. Scene-wide
 * searches go through the active scene first, then the DontDestroyOnLoad scene. Instantiate builds
 * its copy switched off and gives it the original's active flag last.
 */
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

// The transform receives its object while that is still under construction: parent_ and the lists
// are declared later and not yet initialised.
GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Callbacks ran in World::DestroyNow; here only memory goes.
    children_.clear();
    // Cleared after the children, so a child's components are freed while this object's own still
    // exist. The implicit member order would free components_ first.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    if (parent) {
        GameObject* p = &parent->gameObject();
        g->parent_ = p;
        p->children_.push_back(std::move(owned));
        // activeSelf_ starts true, so the parent's state alone decides. No World call is needed,
        // as there are no components to wake yet.
        g->activeInHierarchy_ = p->activeInHierarchy_;
    } else {
        Scene& s = SceneManager::GetActiveScene();
        g->scene_ = &s;
        s.roots_.push_back(std::move(owned));
        g->activeInHierarchy_ = true;
    }
    App::MarkDirty();
    return g;
}

// Only roots store their scene, so this climbs the parents on each call.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // An object being deleted keeps the new flag but is not woken again; switching off still goes
    // through.
    if (deleting_ && value) return;
    World::UpdateActive(this, parent_ ? parent_->activeInHierarchy_ : true);
    App::MarkDirty();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set, like the list entry below, before enabling, so that Awake can already use GetComponent.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy_ && !deleting_) World::EnableComponent(raw);
}

bool GameObject::Walk(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    // True means "carry on", so an inactive object is skipped with its whole subtree while its
    // siblings are still visited.
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (auto& k : children_)
        if (!k->Walk(includeInactive, fn)) return false;
    return true;
}

void GameObject::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& fn) {
    Scene* scenes[] = {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()};
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects())
            if (!root->Walk(includeInactive, [&](const GameObject& g) {
                    // Skips this object only; the walk still goes down to its children.
                    if (g.destroying_) return true;
                    return fn(const_cast<GameObject&>(g));
                }))
                return;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        ForEachObject(false, [&](GameObject& g) {
            if (g.name_ == nameOrPath) found = &g;
            return found == nullptr;
        });
        return found;
    }
    // "/A/B" becomes first "A" and rest "B". "/A" leaves rest empty and so matches a root only,
    // while plain "A" above matches at any depth.
    if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    Scene* scenes[] = {&SceneManager::GetActiveScene(), &SceneManager::DontDestroyOnLoadScene()};
    for (Scene* s : scenes)
        for (GameObject* root : s->GetRootGameObjects()) {
            // Roots may share a name, so a root whose path leads nowhere does not end the search.
            if (root->name_ != first || root->destroying_ || !root->activeInHierarchy_) continue;
            Transform* t = rest.empty() ? &root->transform_ : root->transform_.Find(rest);
            if (t && t->gameObject().activeInHierarchy_ && !t->gameObject().destroying_)
                return &t->gameObject();
        }
    return nullptr;
}

void Destroy(GameObject* obj, float delay) {
    World::QueueDestroy(obj, delay);
}
void Destroy(Component* component, float delay) {
    World::QueueDestroy(component, delay);
}
void DestroyImmediate(GameObject* obj) {
    World::DestroyNow(obj);
}
void DestroyImmediate(Component* component) {
    World::DestroyNow(component);
}

namespace {
void CopyInto(const GameObject& from, GameObject& to) {
    to.transform().SetLocalPosition(from.transform().localPosition());
    to.transform().SetLocalEulerAngles(from.transform().localEulerAngles());
    to.transform().SetLocalScale(from.transform().localScale());
    for (auto& c : from.components()) c->CloneTo(to);
    for (int i = 0; i < from.transform().childCount(); ++i) {
        const GameObject& child = from.transform().GetChild(i)->gameObject();
        GameObject* copy = GameObject::Create(child.name(), &to.transform());
        // The topmost copy is still inactive here, so setting a child's own flag wakes nothing.
        copy->SetActive(child.activeSelf());
        CopyInto(child, *copy);
    }
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    GameObject* copy = GameObject::Create(original.name(), parent);
    copy->SetActive(false);  // no Awake until the whole copy exists
    CopyInto(original, *copy);
    if (worldPositionStays) {
        // Replaces the copied local placement with the original's world position and rotation. The
        // scale stays the copied local one.
        copy->transform().SetPosition(original.transform().position());
        copy->transform().SetRotation(original.transform().rotation());
    }
    copy->SetActive(original.activeSelf());
    return copy;
}

}  // namespace engine
