// The game controller on its own while a deal runs: the clock and its time
// penalty, the auto-complete offer and play, and the win sequence.
#include <filesystem>

#include <spdlog/spdlog.h>

#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"

#include "engine/core/Time.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "table/MovementManager.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace Quenbrook::Managers {

using Utilites::GameData;

// The clock and the end-of-deal checks run only while a deal has started and is not yet won.
// isGameWin turns true 1.2 s into OnGameCompletedDelayed, so both calls go on until then; the
// isAllow flags keep CheckFinihUpdate from queuing a second win in that stretch.
void ViewManager::Update() {
    SyncTable();
    const float dt = engine::Time::deltaTime;
    time += dt;
    commandUpdater.Update(engine::Time::frameCount);
    if (GameData::Instance().isGameStarted && managerLogic && !managerLogic->isGameWin) {
        IncreaseTimers();
        CheckFinihUpdate();
    }
}

void ViewManager::IncreaseTimers() {
    const float dt = engine::Time::deltaTime;
    auto& data = GameData::Instance();
    managerLogic->timer += dt;
    // The cast drops the fraction, so 59.9 s still shows as 59. The win sequence cuts the time the
    // same way for the statistics.
    RulesContext::Current().hud().SetTime(static_cast<int>(managerLogic->timer));
    if (managerLogic->scoreIncreaseTimer.Tick(dt)) managerLogic->AddScore(managerLogic->DecreaseTimeScore());
    if (data.UserSession == 1 && managerLogic->analyticsTimer.Tick(dt)) {
        data.sessionTime += static_cast<int>(managerLogic->timer);
        Services().LogEvent("Session_AVG_Time", data.sessionTime);
    }
}

// Only for the deal laid out on the table now: an emptied table (between
// deals, or while a stored match is re-stacked) has no face-down card either.
bool ViewManager::AutoCompleteRule() {
    // The null test must come first, since the last term calls through the pointer. The rule is
    // asked again after each delay in the offer, because the table may have changed meanwhile.
    return quenbrook && dealLaidOut && LoadSuccess() && GameData::Instance().isOneCardSet &&
           quenbrook->IsTableauHasAllOpenCard();
}

void ViewManager::CheckFinihUpdate() {
    if (!quenbrook) return;
    if (managerLogic->isAllowAutoComplete && AutoCompleteRule()) {
        // Cleared before the delayed call, so one offer is queued. Left set, it would queue
        // another every frame for half a second, about 30 at 60 frames a second. PopUpAutoComplete
        // sets it again if the rule no longer holds.
        managerLogic->isAllowAutoComplete = false;
        Invoke("PopUpAutoComplete", 0.5f, [this] { PopUpAutoComplete(); });
    }
    if (managerLogic->isAllowFinish && quenbrook->IsComplete()) {
        // Works like the flag above, but a completed table needs no second look, so the delayed
        // call does not set it back.
        managerLogic->isAllowFinish = false;
        Invoke("OnGameCompleted", 0.5f, [this] { OnGameCompleted(); });
    }
}

void ViewManager::PopUpAutoComplete() {
    if (!managerLogic || managerLogic->isGameWin) return;
    if (!AutoCompleteRule()) {
        managerLogic->isAllowAutoComplete = true;
        return;
    }
    Services().PlaySound("autoComplete");
    Services().VisibleButtonComplete(true);
}

void ViewManager::OnAuto() {
    AutoCompleteGame();
    Services().BlockAllInputs();
}

// Withdraws an offer that has gone stale: 0.7 s later the rule is asked again, and if it fails the
// button is hidden and the flag set, so that CheckFinihUpdate can offer once more.
void ViewManager::VisibleButtonComplete() {
    StartCoroutine(engine::LambdaRoutine([this]() -> engine::Routine {
        co_await engine::WaitForSeconds{0.7f};
        if (!AutoCompleteRule()) {
            Services().VisibleButtonComplete(false);
            ResetPowerUpsButton();  // the withdrawn offer hid them
            managerLogic->isAllowAutoComplete = true;
        }
    }));
}

void ViewManager::ResetAllowAutoComplete(bool allow) {
    managerLogic->isAllowAutoComplete = allow;
}

void ViewManager::AutoCompleteGame() {
    // A repeated press while the play runs ends here, so two routines never work the same table.
    if (!quenbrook || autoCompleteRunning) return;
    setAllowFlip(false);
    managerLogic->isAllowBlinkHint = false;
    if (viewer) viewer->UnBlinkCards();
    if (table) {
        table->movementManager().SetMovingSpeed(Table::MovementManager::Speed::AutoComplete);
        table->activeAutoMove = true;
    }
    // Must be set before the routine starts: its loop runs only while this is true, and
    // StopAutoComplete returns at once when it is false.
    autoCompleteRunning = true;
    autoRoutine = StartCoroutine(AutoCompleteRoutine());
    Services().VisibleButtonComplete(false);
    Services().resetConsecutiveFoundationDrop();
}

// Plays every column top that fits, then the waste top, then draws (or
// recycles), until four kings stand on the foundations. The stock is worked
// also when no column holds a card, and a whole turn of the stock with no
// card reaching a foundation ends the play with input given back, so the
// table never waits forever behind the input lock.
engine::Routine ViewManager::AutoCompleteRoutine() {
    auto* model = table ? &table->Model() : Utilites::ViewHelper::instance();
    if (!model) {
        StopAutoComplete();
        co_return;
    }
    // Total cards over the foundation piles, used as the measure of progress. Which pile grew does
    // not matter.
    auto onFoundations = [model] {
        size_t n = 0;
        for (Models::CardItem* pile : model->GetFoundationStacks()) n += pile->getChildCardsList().size();
        return n;
    };
    size_t best = onFoundations();
    int idleSteps = 0;
    while (autoCompleteRunning && quenbrook && !quenbrook->IsComplete()) {
        std::vector<int> ids;
        // Ids are kept instead of pointers because the list is worked through over several waits.
        // Each card is looked up again when its turn comes, and tap skips one that is gone or no
        // longer playable.
        for (Models::CardItem* card : model->GetCardAutoMove()) ids.push_back(card->Id);
        if (ids.empty()) ids.push_back(0);  // no column card: work the stock alone
        co_await engine::WaitForSeconds{0.06f};
        for (int id : ids) {
            co_await engine::WaitForSeconds{0.12f};
            // The play may have been stopped or won during the wait, so both conditions are tested
            // again before the table is touched.
            if (!autoCompleteRunning || !quenbrook) co_return;
            auto tap = [this](Models::CardItem* card) {
                // Roots and face-down cards are passed over, and the parent must exist because its
                // id goes into the click.
                if (card && !card->isRoot && card->isOppened && card->parentCard)
                    OnClickCard(card->Id, card->parentCard->Id, true);
            };
            if (id != 0) tap(model->FindCardItem(id));
            // Tried at every step, before the next draw, so a card drawn in one step gets its
            // chance in the next before another covers it.
            tap(model->GetWasteStack().getLastChildCard());
            if (quenbrook->IsComplete()) break;
            if (model->GetStockStack().hasChildCard())
                OnClickDeck();
            else
                OnTurnDeck();
            const size_t now = onFoundations();
            // Compared with the best count so far, not the last one, so a card that left a
            // foundation and came back would not count as progress.
            if (now > best) {
                best = now;
                idleSteps = 0;
            } else {
                // The limit follows the cards still in stock and waste. With 5 and 3 the cycle is
                // 8, and the eleventh idle step in a row stops the play; with both empty, the
                // third does. The two spare steps leave room for turning the deck over.
                const int cycle = static_cast<int>(model->GetStockStack().getChildCardsList().size() +
                                                   model->GetWasteStack().getChildCardsList().size());
                if (++idleSteps > cycle + 2) {
                    spdlog::warn("Auto-complete made no progress over a whole turn of the stock; stopped");
                    StopAutoComplete();
                    co_return;
                }
            }
        }
    }
}

// Every end of auto-complete but the win gives the HUD and the input back
// (the win sequence does so with its popup).
void ViewManager::StopAutoComplete() {
    if (!autoCompleteRunning) return;
    // Cleared first, so a routine that wakes once more leaves at its own check. The rest undoes
    // what AutoCompleteGame and the offer changed.
    autoCompleteRunning = false;
    if (autoRoutine) StopCoroutine(autoRoutine);
    if (table) table->activeAutoMove = false;
    setAllowFlip(true);
    Services().StopLoopingSound();
    Services().VisibleButtonsAction(true, true);
    ResetPowerUpsButton();  // the offer hid them
}

// ---- win sequence ----------------------------------------------------------------

void ViewManager::OnGameCompleted() {
    // Asked here, ahead of OnLevelComplete in ShowEXPGain. The flag later decides whether
    // ShowLevelUp comes between the experience display and the win popup.
    if (Services().isXPEnoughForNextLevel()) GameData::Instance().newLevelAchieved = true;
    StartCoroutine(OnGameCompletedDelayed());
}

// Runs in two stages. The first ends auto-complete, silences sounds and blocks input, then waits
// 1.2 s; the second records the result and starts the animation. StopAutoComplete is not used
// here, as it would bring the HUD buttons back too early.
engine::Routine ViewManager::OnGameCompletedDelayed() {
    auto& s = Services();
    auto& data = GameData::Instance();
    autoCompleteRunning = false;
    if (autoRoutine) StopCoroutine(autoRoutine);
    if (table) table->activeAutoMove = false;
    s.StopAllOneShotAudio();
    s.StopLoopingSound();
    s.BlockAllInputs();
    s.PlaySound("autoDone", 0.5f);
    co_await engine::WaitForSeconds{1.2f};

    s.VisibleButtonsAction(false, false);
    setAllowFlip(true);
    // Stops the clock in Update and lets SkipWinningAnimation act from now on.
    managerLogic->isGameWin = true;
    if (data.TutorialDeck) PlayerPrefManager::SetIsTutorialDeck(PlayerPrefManager::kTutorialDealWon);
    managerLogic->ClearContinueAfterWin();
    auto& ctx = RulesContext::Current();
    const int seconds = static_cast<int>(managerLogic->timer);
    const int shortest = ctx.stats().shortestTime();
    // A stored time of 0 means none yet, so a first win counts as best. Against 120, a win in 95 s
    // is best and one in 120 s is not. The old value is read before this deal's time is handed to
    // the statistics.
    isBestTime = shortest == 0 || seconds < shortest;
    managerLogic->SetStopStatsAndSetting();
    managerLogic->SetStatsScoreAndTime(managerLogic->score, seconds, managerLogic->moves);

    if (data.isDailyChallenge) {
        Utilites::CalendarDates record(PlayerPrefManager::ConvertDatetoString(data.selectedDate),
                                       s.DeckOpened());
        bool known = s.CheckCompleteChallenges(record.DateStr);
        // A date counts as known if either the service or the local list has it, so winning the
        // same day's deal again adds no second record.
        for (const auto& won : data.CompleteChallenges) known = known || won.DateStr == record.DateStr;
        if (!known) {
            data.CompleteChallenges.push_back(record);
            PlayerPrefManager::SetDC();
            s.GetTotalCompletedMonthlyChallenges(data.activeDate);
            s.CheckRewardStatus(data.activeDate);
            s.CheckDailyChallengeAvailable();
        }
    }

    // Kept at 1 or more so that Range never gets an upper bound of zero or below. The pick is
    // stored because ShowWin must switch off the same animation.
    const int count = std::max(1, s.WinAnimationCount());
    randomAnimValue = ctx.random().Range(0, count);
    if (randomAnimValue != 0) {
        s.FadeGameItems(true);
        s.FadeDailyChallengeStamp(true);
    } else if (data.isLeftHandSet) {
        s.SuspendLeftHand(true);
        temporarilyLeftHanded = true;
    }
    s.FadeBottomHud(true);
    s.SetWinAnimation(randomAnimValue, true);
    s.ShowWinAnimSkipScreen();
    if (data.TutorialDeck || data.UserSession == 1) s.LogEvent("FTUX_Winning_Animation_Started");
    s.PlaySound("gameWon");
    // The name is the handle by which SkipWinningAnimation cancels this call.
    Invoke("ShowEXPGain", WinAnimationTime, [this] { ShowEXPGain(); });
}

void ViewManager::SkipWinningAnimation() {
    if (!managerLogic->isGameWin) return;
    // Without the cancel, the timed call would still come and run OnLevelComplete a second time.
    CancelInvoke("ShowEXPGain");
    ShowEXPGain();
}

void ViewManager::ShowEXPGain() {
    auto& s = Services();
    s.OnLevelComplete();
    s.PlaySound("autoComplete");
    s.CloseWinAnimSkipScreen();
    s.ShowExpGain();
    if (GameData::Instance().newLevelAchieved)
        Invoke("ShowLevelUp", ExpPresentationTime, [this] { ShowLevelUp(); });
    else
        Invoke("ShowWin", ExpPresentationTime, [this] { ShowWin(); });
}

void ViewManager::ShowLevelUp() {
    auto& s = Services();
    s.PlaySound("levelUp");
    s.ShowLevelUp();
    // The chain pauses here with nothing scheduled, so input must work for the player to go on to
    // ShowLevelUpContinue.
    s.UnBlockAllInputs();
}

void ViewManager::ShowLevelUpContinue() {
    GameData::Instance().newLevelAchieved = false;
    // Set before ShowWin, because ShowWin and WinPopUpStep both read it.
    shouldCheckForUnlockedFeature = true;
    ShowWin();
}

void ViewManager::ShowWin() {
    spdlog::info("ShowWin");
    auto& s = Services();
    s.CloseEXPGain();
    s.FadeGameItems(false);
    s.FadeBottomHud(false);
    s.FadeDailyChallengeStamp(false);
    s.SetWinAnimation(randomAnimValue, false);
    if (temporarilyLeftHanded) {
        s.SuspendLeftHand(false);
        temporarilyLeftHanded = false;
    }
    // The popup step runs either as the callback of the review prompt or directly when none is
    // shown.
    if (!s.ShowReviewIfDue([this] { WinPopUpStep(); })) WinPopUpStep();
    // With a feature check pending, input is left to ShowUnlockedFeature, which releases it.
    if (!shouldCheckForUnlockedFeature) s.UnBlockAllInputs();
}

void ViewManager::WinPopUpStep() {
    auto& s = Services();
    auto& data = GameData::Instance();
    s.ShowWin();
    s.PlaySound("postWin");
    s.VisibleButtonsAction(true, true);
    if (data.UserSession == 1 || data.TutorialDeck) s.LogEvent("FTUX_Winning_PopUp_Displayed");
    if (shouldCheckForUnlockedFeature) {
        s.BlockAllInputs();
        Invoke("ShowUnlockedFeature", 2.0f, [this] { ShowUnlockedFeature(); });
    }
}

void ViewManager::ShowUnlockedFeature() {
    auto& s = Services();
    const int level = GameData::Instance().CurrentLevel;
    // Exact equality announces a feature at its own level and not at later ones. Features sharing
    // a level are all announced.
    if (level == wheelSpinUnlockLevel) s.ShowFeatureUnlocked("wheel");
    if (level == dailyBonusUnlockLevel) s.ShowFeatureUnlocked("dailyBonus");
    if (level == dailyChallengeUnlockLevel) s.ShowFeatureUnlocked("dailyChallenge");
    if (level == mapEventUnlockLevel) s.ShowFeatureUnlocked("event");
    s.UnBlockAllInputs();
    shouldCheckForUnlockedFeature = false;
}

void ViewManager::DeveloperWinGame() {
    if (!managerLogic) return;
    // Keeps CheckFinihUpdate from starting a second win sequence during the delay.
    managerLogic->isAllowFinish = false;
    Invoke("DeveloperWin", 0.5f, [this] {
        Services().CloseAllPopUps();
        OnGameCompleted();
    });
}

void ViewManager::DeveloperClearLocalData() {
    Invoke("DeveloperClearLocalData", 0.5f, [] {
        std::error_code ec;
        // The iterator is not recursive, so subfolders stay with their contents. If the folder
        // cannot be opened, the loop has nothing to visit.
        for (const auto& entry : std::filesystem::directory_iterator(engine::AppFolders::DataPath(), ec))
            if (entry.is_regular_file(ec)) std::filesystem::remove(entry.path(), ec);
        spdlog::info("Local data files deleted");
    });
}

void ViewManager::DeveloperDeleteAllKeys() {
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace Quenbrook::Managers
