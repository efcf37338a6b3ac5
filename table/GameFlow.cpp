/*
 * Decides what the table opens with, a map event, the daily challenge, a new game or the stored
 * match, and passes later requests on to viewManager. The choice is made once in StartRoutine,
 * after the first frame has ended, from the flags in GameData; routed is set when it is done.
 * Requests that need viewManager are dropped while it is null.
 */
#include "table/GameFlow.h"

#include "rules/context/RulesContext.h"
#include "rules/state/DateTime.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "table/ViewManager.h"

namespace Quenbrook::Utilites {

GameFlow* GameFlow::Instance() {
    return instance_.get();
}

void GameFlow::Awake() {
    instance_ = this;
}

void GameFlow::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

// Falls back to the default services, so callers always get a usable reference and need no null
// check.
Managers::IViewManagerServices& GameFlow::Services() const {
    if (viewManager && viewManager->services) return *viewManager->services;
    return Managers::DefaultViewManagerServices();
}

void GameFlow::Start() {
    StartCoroutine(StartRoutine());
}

engine::Routine GameFlow::StartRoutine() {
    co_await engine::WaitForEndOfFrame{};
    auto& data = GameData::Instance();
    if (data.developerMode && data.isDeckTestOn) {
        Services().RequestTestDeck();
        // Services() is looked up again at each check, so services that are set during the wait
        // are picked up.
        co_await engine::WaitUntil{[this] { return Services().TestDeckRetrieved(); }};
    }
    // Once FirstLoaded is true, both special decks go to FromMenuToGame instead.
    if (data.DeckToLoad == "event" && !data.FirstLoaded) {
        Managers::PlayerPrefManager::DeleteDataInMatch();
        data.isGameInMiddle = false;
        Services().PlayMapEvent();
    } else if (data.DeckToLoad == "dc" && !data.FirstLoaded) {
        if (viewManager) viewManager->ResetActivity();
        Managers::PlayerPrefManager::DeleteDataInMatch();
        data.isGameInMiddle = false;
        data.isDailyChallenge = true;
        data.LastPlayedDailyChallenge = DateTime::Now().ToString(DateTime::kStampFormat);
        Services().HudDailyChallengePressed();
        Services().CheckSendDailyChallengeNotif();
    } else {
        FromMenuToGame();
    }
    routed = true;
}

void GameFlow::FromManagerToNewGame() {
    if (viewManager) viewManager->OnNewGame();
}
void GameFlow::FromManagerToNextLevel() {
    if (viewManager) viewManager->OnNextLevel();
}
void GameFlow::FromManagerToDailyLevel() {
    if (viewManager) viewManager->OnDailyChallengePLay();
}
void GameFlow::FromManagerToEventsPlay() {
    if (viewManager) viewManager->OnEventPlay();
}
void GameFlow::FromManagerToRestartGame() {
    if (viewManager) viewManager->OnRestartGame();
}
void GameFlow::FromManagerToMenu() {
    GameData::Instance().isMenu = true;
}
void GameFlow::FromMenuToSettings() {
    GameData::Instance().isMenu = true;
}

void GameFlow::FromMenuToGame() {
    auto& data = GameData::Instance();
    data.isMenu = false;
    if (!viewManager) return;
    const bool matchLoaded = RulesContext::Current().continueGame().isDataInMatch();
    // With "dc" and no stored match the first part is false, so the game continues unless
    // resetDeck is set. With any other deck, a missing match means a new game.
    if ((!matchLoaded && data.DeckToLoad != "dc") || data.resetDeck)
        viewManager->OnNewGame();
    else
        viewManager->OnContinueGame();
}

}  // namespace Quenbrook::Utilites
