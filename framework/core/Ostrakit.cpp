/*
 * Claims the single framework instance and gathers the modules found into a map under fixed keys.
 * The search runs once, in Awake, so a module created afterwards does not enter the map.
 */
#include "framework/core/Ostrakit.h"

#include "engine/core/GameObject.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/core/KSSceneBehaviour.h"
#include "framework/core/KSTutorialBehaviour.h"

namespace Ostrakit {

namespace {

template <class T>
void Put(std::map<Ostrakit::Module, KSAbstract*>& map, Ostrakit::Module key) {
    if (T* found = engine::GameObject::FindObjectOfType<T>(true)) map[key] = found;
}

}  // namespace

void Ostrakit::Awake() {
    if (_instance) return;
    _instance = this;
    Put<::Ostrakit::MediationService::KSMediationBehaviour>(_moduleDict, Module::mediation);
    Put<::Ostrakit::SceneManager::KSSceneBehaviour>(_moduleDict, Module::scene);
    Put<::Ostrakit::TutorialModule::KSTutorialBehaviour>(_moduleDict, Module::tutorial);
}

void Ostrakit::OnDestroy() {
    // A duplicate that is destroyed must leave the registered instance in place.
    if (_instance == this) _instance = nullptr;
}

}  // namespace Ostrakit
