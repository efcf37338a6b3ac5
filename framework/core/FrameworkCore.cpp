/*
 * Builds the framework's persistent object once, using the entry component's instance as the sign
 * that it is already there.
 */
#include "framework/core/FrameworkCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/core/KSSceneBehaviour.h"
#include "framework/core/KSTutorialBehaviour.h"
#include "framework/core/Ostrakit.h"

namespace Ostrakit {

void EnsureFrameworkCore() {
    if (::Ostrakit::Ostrakit::Instance()) return;
    engine::GameObject* go = engine::GameObject::Create("Ostrakit");
    engine::DontDestroyOnLoad(go);
    // A second scene module would destroy the object it sits on, here the whole core, so one is
    // added only when none exists.
    if (!SceneManager::KSSceneBehaviour::Instance()) go->AddComponent<SceneManager::KSSceneBehaviour>();
    if (!TutorialModule::KSTutorialBehaviour::Instance())
        go->AddComponent<TutorialModule::KSTutorialBehaviour>();
    go->AddComponent<::Ostrakit::Ostrakit>();
}

}  // namespace Ostrakit
