#pragma once
// The game's three scenes and what the app's main sets up for them:
//
//   Quenbrook::Services::RegisterScenes();          // once, before the first frame
//   Quenbrook::Services::Configure({.remoteConfig = ..., .webHost = ..., ...});  // "" = offline
//   engine::SceneManager::LoadScene(Quenbrook::Managers::ServerManager::kLoadingScene);
//
// "Loading" builds the long-lived services (remote configuration and
// analytics, ads consent, ad-frequency rules, review sessions, session
// clock), the loading screen with its bar and update panel, and the boot.
// "Homepage" and "Gameplay" (which also answers to "GamePlay") build the
// table background and a deck-list downloader, then every content builder
// added for them, in the order they were added.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Scene.h"

namespace Quenbrook::Services {

using SceneContentBuilder = std::function<void(engine::Scene&)>;

void RegisterScenes();
// Adds content to a scene ("Homepage", "Gameplay"; names compare without case).
// Returns an id for RemoveSceneContent.
int AddSceneContent(const std::string& sceneName, SceneContentBuilder builder);
// Removes what AddSceneContent added under `id` (an unknown id does nothing).
void RemoveSceneContent(int id);
void ClearSceneContent();
// How many content builders are added now.
std::size_t SceneContentCount();

void BuildLoadingScene(engine::Scene& scene);
// The table background and the downloader, then the content added for `scene`.
void BuildContentScene(engine::Scene& scene);

// Names of the objects the builders create (for the code that finds them).
inline constexpr const char* kLoadingCanvas = "Loading Canvas";
inline constexpr const char* kLoadingBar = "Loading Bar";
inline constexpr const char* kServerManagerObject = "Server Manager";
inline constexpr const char* kUpdatePanel = "Update Panel";
inline constexpr const char* kTableCanvas = "Table Canvas";
inline constexpr const char* kServerDataHandlerObject = "Server Data Handler";

}  // namespace Quenbrook::Services
