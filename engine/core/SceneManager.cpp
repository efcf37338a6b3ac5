/*
 * Keeps the scene builders, the active and persistent scenes and the waiting loads in one
 * process-wide state, and carries out scene switches. Load calls only record a request;
 * ProcessSwitch acts on it later, so the caller's own objects are not destroyed under it. A switch
 * tears down the active scene, installs an empty one, runs the builder on it and then the loaded
 * hooks. The state has no lock, so calls belong on one thread.
 */
#include "engine/core/SceneManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct State {
    std::vector<std::pair<std::string, SceneManager::Builder>> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::optional<std::string> pendingLoad;
    std::deque<std::shared_ptr<AsyncOperation>> asyncLoads;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loadedHooks;
    int nextHook = 1;
};

// Allocated on first use and never freed, so static destructors can still reach it.
State& S() {
    static auto* s = new State;
    return *s;
}

// An exact spelling wins over a match that differs in case. The result points into the builders
// vector, so a later RegisterScene or Reset can invalidate it.
const std::pair<std::string, SceneManager::Builder>* FindBuilder(std::string_view name) {
    for (auto& b : S().builders)
        if (b.first == name) return &b;
    for (auto& b : S().builders)
        if (SceneManager::SameName(b.first, name)) return &b;
    return nullptr;
}

// Destroys every root of `scene`, again while teardown handlers add new ones.
void TearDown(Scene& scene) {
    // The pass limit ends the loop even when handlers create new roots each time they run.
    for (int pass = 0; pass < 8 && scene.rootCount() > 0; ++pass)
        for (GameObject* root : scene.GetRootGameObjects()) World::DestroyNow(root);
    if (scene.rootCount() > 0) spdlog::error("Scene '{}' kept objects through its teardown", scene.name);
}

void Complete(AsyncOperation& op) {
    op.progress = 1;
    op.isDone = true;
}

void Switch(const std::string& name) {
    const auto* entry = FindBuilder(name);
    if (!entry) {
        spdlog::error("Scene '{}' is not registered", name);
        return;
    }
    // Name and builder are copied because handlers run below may register scenes and move the
    // vector's entries.
    std::string sceneName = entry->first;
    SceneManager::Builder builder = entry->second;
    TearDown(*S().active);
    // Objects made by teardown handlers after the last pass go with the old scene.
    auto old = std::move(S().active);
    // The new scene is in place before the old one is freed, so code run by that destruction finds
    // a valid active scene.
    S().active = std::make_unique<Scene>(sceneName);
    old.reset();
    // A builder that throws leaves its partly filled scene active, and the hooks still run on it.
    try {
        if (builder) builder(*S().active);
    } catch (const std::exception& e) {
        spdlog::error("Building scene '{}' failed: {}", sceneName, e.what());
    } catch (...) {
        spdlog::error("Building scene '{}' failed with an unknown exception", sceneName);
    }
    // Looping over a copy lets a hook add or remove hooks. One added now first runs at the next
    // switch; one removed now still runs this time.
    auto hooks = S().loadedHooks;
    for (auto& h : hooks) {
        try {
            h.second(*S().active);
        } catch (const std::exception& e) {
            spdlog::error("A scene-loaded hook failed: {}", e.what());
        }
    }
}

void RunCompleted(AsyncOperation& op, std::vector<std::function<void(AsyncOperation&)>> fns) {
    for (auto& fn : fns) {
        try {
            fn(op);
        } catch (const std::exception& e) {
            spdlog::error("A scene-load completion failed: {}", e.what());
        }
    }
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    // An operation for an unknown scene is already done when returned, so its callbacks run here.
    // Their exceptions reach the caller, unlike those in RunCompleted.
    if (isDone)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

bool SceneManager::SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative char values, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Names differing only in case share one entry: registering "Menu" and then "MENU" leaves "MENU"
// with the second builder.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    for (auto& b : S().builders)
        if (SameName(b.first, name)) {
            b = {name, std::move(builder)};
            return;
        }
    S().builders.emplace_back(name, std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        spdlog::error("Scene '{}' is not registered", name);
        return;
    }
    // A later call before the switch replaces this request, so the last one wins.
    S().pendingLoad = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        spdlog::error("Scene '{}' is not registered", name);
        op->failed = true;
        op->isDone = true;
        return op;
    }
    S().asyncLoads.push_back(op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return *S().active;
}
Scene& SceneManager::DontDestroyOnLoadScene() {
    return *S().persistent;
}
bool SceneManager::IsActive(std::string_view name) {
    return SameName(S().active->name, name);
}

// Moves the whole tree that obj belongs to, since scenes own only roots. Does nothing if the root
// has no scene or is already persistent.
void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj;
    while (root->parent_) root = root->parent_;
    Scene* from = root->scene_;
    Scene* to = S().persistent.get();
    if (!from || from == to) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it->get() == root) {
            // Ownership moves out first, so erasing the emptied slot does not destroy the object.
            to->roots_.push_back(std::move(*it));
            roots.erase(it);
            root->scene_ = to;
            return;
        }
}

int SceneManager::OnSceneLoaded(std::function<void(Scene&)> fn) {
    int id = S().nextHook++;
    S().loadedHooks.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveHook(int id) {
    auto& v = S().loadedHooks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& h) { return h.first == id; }), v.end());
}

bool SceneManager::HasPendingLoad() {
    return S().pendingLoad.has_value() || !S().asyncLoads.empty();
}

void SceneManager::ProcessSwitch() {
    if (S().pendingLoad) {
        std::string name = *S().pendingLoad;
        // Cleared before switching, so a LoadScene made by a builder or hook is kept for the next
        // call.
        S().pendingLoad.reset();
        Switch(name);
    }
    if (S().asyncLoads.empty()) return;
    std::shared_ptr<AsyncOperation> op = S().asyncLoads.front();
    // Only the front load advances; the others wait behind it, even while its activation is held
    // back. From 0 it goes 0.3, 0.6, 0.9, so the switch can come in the third call.
    if (op->progress < 0.9f) op->progress = std::min(0.9f, op->progress + 0.3f);
    if (op->progress >= 0.9f && op->allowSceneActivation) {
        S().asyncLoads.pop_front();
        Switch(op->sceneName);
        // Marked done before the callbacks, so one that registers another callback has it run at
        // once.
        Complete(*op);
        RunCompleted(*op, std::exchange(op->completed_, {}));
    }
}

// Requests and hooks are cleared after the teardown, which also drops those its handlers add. Hook
// ids keep counting up, so an old id cannot remove a newer hook.
void SceneManager::Reset(bool forgetBuilders) {
    TearDown(*S().active);
    TearDown(*S().persistent);
    S().active = std::make_unique<Scene>("");
    S().pendingLoad.reset();
    S().asyncLoads.clear();
    S().loadedHooks.clear();
    if (forgetBuilders) S().builders.clear();
}

}  // namespace engine
