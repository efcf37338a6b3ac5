#pragma once
// Scenes are built by code: a builder registered per name creates the scene's
// objects. A switch happens in the scene-switch phase at the end of a frame:
// the old scene's objects are destroyed (OnDisable/OnDestroy, children first),
// the new scene becomes active, its builder runs (their Awake/OnEnable run as
// they are created) and then the scene-loaded hooks run.
//
// Scene names compare without regard to ASCII case everywhere here (lookup of
// builders, IsActive, SameName), so a scene loaded as "Gameplay" answers
// IsActive("GamePlay"). Use IsActive/SameName rather than comparing
// GetActiveScene().name with ==.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

// A background scene load. progress climbs to 0.9 over the frames after the
// call and holds there while allowSceneActivation is false; once it is true
// the switch happens at the end of that frame, progress becomes 1 and isDone
// true. An unknown scene name gives an operation that is done and failed.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string sceneName;
    // Called once when done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(std::string_view name);
    // Switches at the end of this frame. An unknown name is logged and ignored.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // A switch or a background load is waiting for the end of a frame.
    static bool HasPendingLoad();

    static Scene& GetActiveScene();
    static Scene& DontDestroyOnLoadScene();
    static bool IsActive(std::string_view name);
    static bool SameName(std::string_view a, std::string_view b);

    // Moves the root of `obj` into the DontDestroyOnLoad scene.
    static void DontDestroyOnLoad(GameObject* obj);

    // Called after each switch with the new active scene. Returns an id for RemoveHook.
    static int OnSceneLoaded(std::function<void(Scene&)> fn);
    static void RemoveHook(int id);

    // Frame phase (App::Step): advances async loads and performs a due switch.
    static void ProcessSwitch();
    // Tears down every scene (DontDestroyOnLoad too) and forgets loads and hooks;
    // keeps the registered builders unless `forgetBuilders`.
    static void Reset(bool forgetBuilders = false);
};

inline void DontDestroyOnLoad(GameObject* obj) {
    SceneManager::DontDestroyOnLoad(obj);
}

}  // namespace engine
