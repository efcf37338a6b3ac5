/*
 * Boots the game: Boot waits for analytics, loads the saved state, installs missing deck lists,
 * waits for remote config, runs the update check and other guarded steps, then loads the first
 * scene with activation held. Two flags gate the rest. allowLoading, set by StartLoading once
 * consent is finished, lets Update fill the bar; isDone, set by the update check or by the answer
 * to its panel, lets Update activate the scene. Remote settings are read only after the remote
 * config wait, since the choice of first scene depends on them.
 */
#include "services/ServerManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <exception>

#include "engine/core/App.h"
#include "engine/io/PlayerPrefs.h"
#include "framework/AdsFrequencyController.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/KSUpdateBehaviour.h"
#include "framework/KSUpdateController.h"
#include "framework/RatingManager.h"
#include "rules/state/GameData.h"
#include "services/FirebaseManager.h"
#include "services/ServerDataHandler.h"
#include "services/SessionTime.h"

namespace Quenbrook::Managers {

namespace {

using Analytics::FirebaseManager;
using Utilites::GameData;
using Utilites::JSON::DataUtils;

// The analytics service has reported itself ready (a missing facade cannot report).
bool AnalyticsReady() {
    return !FirebaseManager::instance || FirebaseManager::instance->firebaseInitialized;
}

bool RemoteConfigReady() {
    return !FirebaseManager::instance || FirebaseManager::instance->firebaseRemoteConfigInitialized;
}

// The ads consent step has finished (no facade: no step to wait for).
bool ConsentDone() {
    auto* ads = Ostrakit::MediationService::KSMediationBehaviour::Instance();
    return !ads || ads->_consentDone;
}

// Also proves that FirebaseManager::instance is set, which the callers rely on when they use the
// pointer without a test of their own.
bool FirstSessionWithTutorialDeck() {
    const auto& data = GameData::Instance();
    return data.TutorialDeck && data.UserSession == 1 && FirebaseManager::instance &&
           FirebaseManager::instance->firebaseInitialized;
}

// Runs one boot step; a failure is logged and the boot goes on.
template <class F>
void Guarded(const char* step, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("Boot: {} failed: {}; going on", step, e.what());
    } catch (...) {
        spdlog::error("Boot: {} failed; going on", step);
    }
}

}  // namespace

void ServerManager::Start() {
    StartCoroutine(Boot());
}

engine::Routine ServerManager::Boot() {
    GameData::Instance().FirstLoaded = true;
    // Both gates are shut before the first wait, so Update leaves the bar and the scene alone
    // until StartLoading.
    isDone = false;
    allowLoading = false;
    SetBarWidth(kBarStartWidth);

    // Readiness is polled once a frame (a plain loop keeps the awaited
    // temporaries trivial, which GCC 12's coroutines need).
    while (!AnalyticsReady()) co_await engine::WaitForFrame{};
    co_await engine::WaitForSeconds{2.0f};

    Guarded("loading the saved state", [this] { progress.InitPlayerPref(); });
    Guarded("installing the deck lists", [this] { GetData(); });

    while (!RemoteConfigReady()) co_await engine::WaitForFrame{};
    co_await engine::WaitForSeconds{0.8f};

    Guarded("the update check", [this] { CheckGameUpdate(); });
    Guarded("the session clock", [] {
        if (auto* clock = SessionTime::Instance) {
            clock->SendLastSessionGameStats();
            clock->StartTimer();
        }
    });
    Guarded("the review session count", [] {
        if (auto* rating = Ostrakit::ReviewModule::RatingManager::instance) rating->UpdateSessionCount();
    });
    // Stays 1, which means the homepage in a first session, when there is no facade or the read
    // throws.
    int defaultLoadScene = 1;
    Guarded("reading default_load_scene", [&defaultLoadScene] {
        if (auto* fm = FirebaseManager::instance) defaultLoadScene = fm->getDefaultLoadScene();
    });
    auto& data = GameData::Instance();
    // Raised before the scene is chosen: a count of 0 becomes 1, the value ChooseFirstScene takes
    // as the first session.
    data.UserSessionCount += 1;
    Guarded("reading the unfinished match", [this] { loadInGameMovesCount(); });

    firstScene = ChooseFirstScene(data.UserSessionCount, defaultLoadScene, data.isGameInMiddle);
    spdlog::info("Boot: session {}, first scene {}", data.UserSessionCount, firstScene);
    asyncLoad = engine::SceneManager::LoadSceneAsync(firstScene);
    // Holds the loaded scene back until Update finds the bar full and isDone true.
    asyncLoad->allowSceneActivation = false;

    Guarded("the ad-frequency rules", [] {
        if (auto* rules = AdsFrequencyController::Instance()) rules->Init();
    });

    co_await engine::WaitForSeconds{2.0f};
    StartCoroutine(LoadConsent());
    engine::App::targetFrameRate = 60;
}

engine::Routine ServerManager::LoadConsent() {
    while (!ConsentDone()) co_await engine::WaitForFrame{};
    StartLoading();
    co_await engine::WaitForFrame{};
    StartLoading();
}

void ServerManager::StartLoading() {
    allowLoading = true;
    if (FirstSessionWithTutorialDeck()) FirebaseManager::instance->FtuxLoadingEvent();
}

// Progress grows by 0.5 per frame, not per second: starting from 0, the first frame after the gate
// opens shows the bar at half width, and the second reaches 1.0, passes the 0.8 limit and fills
// it. From then on each frame copies isDone to the load, so an open update panel keeps the scene
// waiting.
void ServerManager::Update() {
    if (!allowLoading) return;
    loadprogress += 0.5f;
    if (loadprogress <= 0.8f) {
        SetBarWidth(loadprogress * kBarFullWidth);
        return;
    }
    SetBarWidth(kBarFullWidth);
    if (isDone && FirstSessionWithTutorialDeck()) FirebaseManager::instance->FtuxGameSceneDisplayedEvent();
    if (asyncLoad) asyncLoad->allowSceneActivation = isDone;
}

void ServerManager::SetBarWidth(float width) {
    if (loadingBar) loadingBar->SetSizeDelta({width, 0});
}

// In session 1 the remote setting decides and an unfinished match is ignored; later the match
// decides and the setting is ignored. So (1, 2, false) gives the gameplay scene, (1, 1, true) the
// homepage and (5, 1, true) the gameplay scene.
const std::string& ServerManager::ChooseFirstScene(int userSessionCount, int defaultLoadScene,
                                                   bool isGameInMiddle) {
    if (userSessionCount == 1) return defaultLoadScene == 2 ? kGameplayScene : kHomepageScene;
    return isGameInMiddle ? kGameplayScene : kHomepageScene;
}

// Answers true for {"move": 3} and false for {"move": 0}. A value of 2.5, a string or a missing
// member is logged and counts as no unfinished match.
bool ServerManager::HasMovesInMatch(const std::string& statusInMatch) {
    // The final false makes parse return a discarded value for bad text instead of throwing.
    auto record = nlohmann::json::parse(statusInMatch, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        spdlog::warn("Stored \"StatusInMatch\" is not a record; no unfinished match");
        return false;
    }
    auto move = record.find("move");
    if (move == record.end() || !move->is_number_integer()) {
        spdlog::warn("Stored \"StatusInMatch\" has no whole move count; no unfinished match");
        return false;
    }
    return move->get<long long>() > 0;
}

void ServerManager::loadInGameMovesCount() {
    auto& data = GameData::Instance();
    // Cleared first, so a missing key, or an exception that Guarded catches, leaves no unfinished
    // match.
    data.isGameInMiddle = false;
    static const std::string kStatusInMatch = "StatusInMatch";
    if (!engine::PlayerPrefs::HasKey(kStatusInMatch)) return;
    data.isGameInMiddle = HasMovesInMatch(engine::PlayerPrefs::GetString(kStatusInMatch));
}

// Leaves isDone false while the panel is shown; UpdateGame or CancelUpdate then decides when the
// scene may activate.
void ServerManager::CheckGameUpdate() {
    auto* update = Ostrakit::UpdateModule::KSUpdateController::Instance();
    if (update && update->isUpdateAvailable()) {
        update->showUpdatePanel();
        return;
    }
    isDone = true;
}

void ServerManager::UpdateGame() {
    auto* update = Ostrakit::UpdateModule::KSUpdateController::Instance();
    if (update) update->onOpenStore();
    auto* behaviour = Ostrakit::UpdateModule::KSUpdateBehaviour::Instance();
    // A forced update leaves isDone as it is, so the loaded scene stays held; a missing behaviour
    // counts as not forced.
    if (!behaviour || !behaviour->isForcedUpdate) isDone = true;
}

void ServerManager::CancelUpdate() {
    auto* update = Ostrakit::UpdateModule::KSUpdateController::Instance();
    if (!update) {
        isDone = true;
        return;
    }
    // The callback may run after this component has been destroyed, so it holds a handle it can
    // test, not a raw pointer.
    engine::ObjectHandle<ServerManager> self(this);
    update->closeUpdate([self] {
        if (self) self->isDone = true;
    });
}

void ServerManager::exitGame() {
    engine::App::Quit();
}

void ServerManager::OnMediationInitialized() {
    if (!GameData::Instance().developerMode) return;
    spdlog::info("Enabling Mediation Debugger");
}

void ServerManager::FetchTestDeckData() {
    if (auto* handler = Utilites::ServerDataHandler::Instance) handler->GetTestDeckData();
}

// The writer is a pointer to the DataUtils member that stores this kind of list. An unreadable
// built-in list returns before it is called, so the existing file is not overwritten.
void ServerManager::InstallList(const std::string& resource, int mode,
                                bool (DataUtils::*writer)(const std::string&)) {
    auto decks = DataUtils::ReadBuiltInList(resource);
    if (!decks) {
        spdlog::error("Built-in deck list \"{}\" is missing or unreadable", resource);
        return;
    }
    (_utils.*writer)(_utils.CreateDecks(*decks, mode));
}

void ServerManager::GetTutorialData() {
    if (!_utils.HoldsDeal(DataUtils::kTutorialFile))
        InstallList("t_config", DataUtils::REGULAR, &DataUtils::UpdateTutorialConfigFile);
}

void ServerManager::GetData() {
    // Runs before the checks, so a tutorial file installed just now is already counted by them.
    GetTutorialData();
    // A deck file that holds no deal (empty, damaged, a folder or a link) is
    // installed again from the built-in list.
    const bool regular = _utils.HoldsDeal(DataUtils::kRegularFile);
    const bool daily = _utils.HoldsDeal(DataUtils::kDailyFile);
    const bool tutorial = _utils.HoldsDeal(DataUtils::kTutorialFile);
    if (regular && daily && tutorial) return;
    if (!regular && daily) {
        InstallList("g_config", DataUtils::REGULAR, &DataUtils::UpdateConfigFile);
        return;
    }
    // With a good regular file and a bad daily one, only dc_config is installed; with both bad,
    // g_config goes first and dc_config after it.
    if (!regular || daily) InstallList("g_config", DataUtils::REGULAR, &DataUtils::UpdateConfigFile);
    InstallList("dc_config", DataUtils::DAILY, &DataUtils::UpdateDailyConfigFile);
}

}  // namespace Quenbrook::Managers
