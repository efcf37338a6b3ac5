#pragma once
// The boot of the loading scene, one waiting routine with no time limits:
//   analytics ready -> 2 s -> saved state, deck files -> first remote fetch
//   done -> 0.8 s -> update check, session clock, session counts -> the
//   first scene loads with its activation held -> ad-frequency rules -> 2 s
//   -> "LoadConsent": ads consent done -> loading bar -> activation once the
//   update check has passed.
// Build it on an inactive object, assign loadingBar, then activate it.
// A framework service that is missing counts as done (no consent step, no
// update, no rules), so nothing waits for an object that is not there.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "rules/json/DataUtils.h"
#include "rules/state/GameProgress.h"

namespace Quenbrook::Managers {

class ServerManager : public engine::Component {
public:
    static inline const std::string kLoadingScene = "Loading";
    static inline const std::string kHomepageScene = "Homepage";
    static inline const std::string kGameplayScene = "Gameplay";
    static constexpr float kBarStartWidth = 20;
    static constexpr float kBarFullWidth = 600;

    Utilites::JSON::DataUtils& _utils = Utilites::JSON::DataUtils::Shared();
    Utilites::GameProgress progress;
    engine::ObjectHandle<engine::ui::RectTransform> loadingBar;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    bool isDone = false;
    float loadprogress = 0;
    bool allowLoading = false;
    // The scene chosen by the boot; empty until then.
    std::string firstScene;

    void Start() override;
    void Update() override;

    void StartLoading();
    void GetData();
    void GetTutorialData();
    void CheckGameUpdate();
    void loadInGameMovesCount();

    // Update-panel buttons.
    void UpdateGame();
    void CancelUpdate();
    void exitGame();

    // The ad-mediation service's "initialised" notification.
    void OnMediationInitialized();
    void FetchTestDeckData();

    // The first scene: on the first session (count 1 after the increment)
    // "Gameplay" when default_load_scene is 2, else "Homepage"; later,
    // "Gameplay" exactly when an unfinished match has a move.
    static const std::string& ChooseFirstScene(int userSessionCount, int defaultLoadScene,
                                               bool isGameInMiddle);
    // Whether a stored "StatusInMatch" text has move > 0; an unreadable one has not.
    static bool HasMovesInMatch(const std::string& statusInMatch);

private:
    engine::Routine Boot();
    engine::Routine LoadConsent();
    void SetBarWidth(float width);
    // Converts the built-in list `resource` with `mode` and writes it through `writer`.
    void InstallList(const std::string& resource, int mode,
                     bool (Utilites::JSON::DataUtils::*writer)(const std::string&));
};

}  // namespace Quenbrook::Managers
