#pragma once
// Internal bookkeeping of the object model: the Start/Update/LateUpdate lists,
// the deferred-destroy queue and the guarded lifecycle calls. Game code uses
// GameObject, Component and App instead.
#include <functional>
#include <string_view>

namespace engine {

class Component;
class GameObject;

class World {
public:
    // Runs fn, logging (and swallowing) any exception with `what` and the object's name.
    static void Guard(const Component* c, std::string_view what, const std::function<void()>& fn);

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    static void RunDestroys();

    static void QueueDestroy(GameObject* obj, float delay);
    static void QueueDestroy(Component* c, float delay);
    static void DestroyNow(GameObject* obj);
    static void DestroyNow(Component* c);

    // Brings the object's activeInHierarchy in line with `parentActive` and its
    // own flag, with Awake/OnEnable (parent first) or OnDisable (children first).
    static void UpdateActive(GameObject* obj, bool parentActive);
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    static void Unlist(Component* c);

    static void Clear();
    static int UpdaterCount();
    // Components listed to run Start at the next frame.
    static int PendingStartCount();

private:
    static void CallOnDestroy(GameObject* obj);
    static void MarkDeleting(GameObject* obj);
};

}  // namespace engine
