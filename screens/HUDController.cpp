/*
 * Connects the in-game HUD to the rest of the game: button presses become calls on the action
 * interfaces, the pop-up links and the stored game flags. Most flow handlers first report the old
 * game, change the flags and close pop-ups, then pass a continuation to HandOver. That
 * continuation runs at once when no interstitial is shown, and otherwise waits in init_callback
 * until the ad closes. Rewarded ads use a second slot, rewardCallBack. Hint and undo counts are
 * kept in two shared counters that the handlers, the labels, the locks and the saved inventory
 * must agree on.
 */
#include "screens/HUDController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDLinks.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"

namespace Quenbrook::Controllers {

using Managers::PlayerPrefManager;
using Utilites::GameData;

namespace {
// Handles may be unset or outlive their object, so both helpers skip one that no longer resolves.
void SetText(const engine::ObjectHandle<engine::ui::Text>& text, int value) {
    if (auto* t = text.get()) t->SetText(std::to_string(value));
}
void SetShown(const HUDController::Obj& obj, bool shown) {
    if (auto* o = obj.get()) o->SetActive(shown);
}
}  // namespace

HUDController::HUDController() = default;

// A cached HUD that is being destroyed does not count as live, which keeps late callbacks from
// reaching it during a scene change. The lookup tries the object named "HUD" first and then any
// HUDController. A failed search caches null, so the next call searches again.
HUDController* HUDController::instance() {
    if (auto* live = _instance.get(); live && !live->IsDestroying()) return live;
    HUDController* found = nullptr;
    if (auto* hud = engine::GameObject::Find("HUD")) found = hud->GetComponentInChildren<HUDController>(true);
    if (!found) found = engine::GameObject::FindObjectOfType<HUDController>();
    _instance = found;
    return found;
}

IHUDLinks& HUDController::Links() {
    return HUDLinks::Current();
}

// A sceneName that has been set takes priority; the active scene is asked only when it is empty.
bool HUDController::IsTableScene() const {
    if (!sceneName.empty()) return engine::SceneManager::SameName(sceneName, kTableScene);
    return engine::SceneManager::IsActive(kTableScene);
}

// Both pointers are stored without taking ownership, so the objects behind them must outlive their
// use here. Null is accepted, since the handlers test each pointer before calling through it.
void HUDController::SetGameController(Interfaces::IHUDActions* hud, Interfaces::ICardActions* cards) {
    managerHUD = hud;
    managerCardActions = cards;
}

void HUDController::Awake() {
    _instance = this;
    RulesContext::Current().hudService = this;
}

void HUDController::OnDestroy() {
    auto& context = RulesContext::Current();
    // Clears the service only if it still points here. When a newer HUD has already registered
    // itself in Awake, the old one's destruction must not remove it.
    if (context.hudService == this) context.hudService = nullptr;
}

// --- status bars -------------------------------------------------------------

void HUDController::SetMove(int move) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->move(move);
}

void HUDController::SetTime(int time) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->time(time);
}

void HUDController::SetScore(int score) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->score(score);
}

void HUDController::ResetStatusBars() {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->reset();
}

void HUDController::SetBarsVisibility(bool isMove, bool isTime, bool isScore) {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) b->SetVisibility(isMove, isTime, isScore);
}

// Values go to every bar, but a tooltip should appear once, so the tooltip methods use the first
// handle that still resolves. Null means there is no bar left.
Utilites::StatusBar* HUDController::FirstBar() const {
    for (auto& bar : statusBars)
        if (auto* b = bar.get()) return b;
    return nullptr;
}

void HUDController::PlayPop() {
    if (auto* sounds = Managers::SoundsManger::instance())
        sounds->PlaySound(Utilites::SoundSettings::Instance().pop, 0);
}

void HUDController::PlayMenu(float delay) {
    if (auto* sounds = Managers::SoundsManger::instance())
        sounds->PlaySound(Utilites::SoundSettings::Instance().menu, delay);
}

void HUDController::PlayMessage() {
    if (auto* sounds = Managers::SoundsManger::instance())
        sounds->PlaySound(Utilites::SoundSettings::Instance().message, 0);
}

void HUDController::DisplayScoreToolTip(engine::GameObject* target) {
    PlayPop();
    if (auto* bar = FirstBar()) bar->DisplayScoreToolTip(target);
}

void HUDController::DisplayTimeToolTip(engine::GameObject* target) {
    PlayPop();
    if (auto* bar = FirstBar()) bar->DisplayTimeToolTip(target);
}

void HUDController::DisplayMoveToolTip(engine::GameObject* target) {
    PlayPop();
    if (auto* bar = FirstBar()) bar->DisplayMoveToolTip(target);
}

// --- ads hand-over -------------------------------------------------------------

void HUDController::OnInterstitialFinished() {
    // The ad can close after the scene has changed, so the HUD is looked up now instead of being
    // remembered from when the ad was requested.
    auto* hud = instance();
    if (!hud) {
        spdlog::warn("HUD: interstitial closed with no HUD in the scene");
        return;
    }
    hud->Invoke("RunInitCallback", 0.1f, [hud] { hud->RunInitCallback(); });
}

void HUDController::OnRewardEarned() {
    if (auto* hud = instance())
        hud->RunRewardCallBack();
    else
        spdlog::warn("HUD: reward earned with no HUD in the scene");
}

void HUDController::RunInitCallback() {
    // The slot is emptied before the call because the continuation may itself reach HandOver and
    // park a new one; clearing afterwards would wipe that out. The explicit null is needed since a
    // moved-from std::function has no guaranteed content.
    auto continuation = std::move(init_callback);
    init_callback = nullptr;
    if (continuation) continuation();
}

void HUDController::RunRewardCallBack() {
    // Same take-then-call order as RunInitCallback, so a reward is paid once per request and a
    // second report finds the slot empty.
    auto reward = std::move(rewardCallBack);
    rewardCallBack = nullptr;
    if (reward) reward();
}

void HUDController::HandOver(std::function<void()> continuation, bool resetAndCheck) {
    // The continuation has to be parked before the ad is requested, so that whichever path follows
    // finds it. There is one slot: a second hand-over before the ad closes replaces the first.
    init_callback = std::move(continuation);
    if (!Links().ShowInterstitial()) RunInitCallback();
    // This does not wait for the ad. With an ad showing, the power-up reset comes before the
    // continuation; with none, the continuation has already run by now. The tutorial deck keeps
    // its power-up counters.
    if (resetAndCheck && !GameData::Instance().TutorialDeck) {
        ResetPowerUpStats();
        CheckHUDBtn();
    }
}

void HUDController::TouchReport() {
    if (managerCardActions) managerCardActions->OnClickAnywhere();
}

// Drops the fraction, so a timer of 83.9 reports 83. Without a managerLogic the time is 0.
int HUDController::ReportTime() const {
    return managerLogic ? static_cast<int>(managerLogic->timer) : 0;
}

void HUDController::SkippableDeckRule(int level) {
    // The threshold itself counts as skippable: with unskippableDecks at 3, level 2 hides the
    // new-game button and level 3 shows it. The column spacing switches along with it.
    const bool allowed = level >= unskippableDecks;
    if (auto* b = popupNewGameBtn.get()) b->gameObject().SetActive(allowed);
    if (auto* column = NewGameBtnParent.get()) column->spacing = allowed ? 0.0f : -100.0f;
}

// --- game flow -------------------------------------------------------------------

void HUDController::OnNewGameBtnPressed() {
    PlayMessage();
    Links().ShowNewGame();
}

void HUDController::OnRestartBtnPressed() {
    PlayMessage();
    Links().CloseNewGame();
    Links().ShowRestart();
}

void HUDController::OnRestartPressed() {
    auto& data = GameData::Instance();
    auto& links = Links();
    links.ShowAvatarIsUnlocked();
    data.XNewGamesCount += 1;
    TouchReport();
    // Deck turns are attributed for ordinary deals only, neither daily challenge nor event. A
    // missing managerLogic counts as not won.
    if (!data.isDailyChallenge && !data.isEventActive)
        links.AttributionDecksTurn(data.countDeckTurn, managerLogic && managerLogic->isGameWin);
    PlayMenu();
    links.CloseRestart();
    links.CloseNoHintsLeft();
    links.CloseWin();
    // Restores the deal's own allowance, undo first and hints second, then updateInventory brings
    // the counters and labels to the same figures. Swapping the two arguments would silently
    // exchange the counts.
    links.SaveInventory(data.levelUndo, data.levelHints);
    updateInventory();
    HandOver(
        [] {
            // Captures nothing and asks for the HUD when it runs, because an ad may sit between
            // the press and this call and the HUD may have been replaced meanwhile.
            if (auto* hud = instance(); hud && hud->managerHUD) hud->managerHUD->OnRestartPressed();
        },
        true);
}

// Restart from the settings pop-up. Unlike OnRestartPressed it leaves the power-up counters alone
// by passing false, and it applies the handedness before the new deal is laid out.
void HUDController::simpleRestart() {
    auto& data = GameData::Instance();
    TouchReport();
    Links().CloseSettings();
    Links().SaveInventory(data.levelUndo, data.levelHints);
    updateInventory();
    HandOver(
        [] {
            auto* hud = instance();
            if (!hud) return;
            hud->UpdateHandedness();
            if (hud->managerHUD) hud->managerHUD->OnRestartPressed();
        },
        false);
}

void HUDController::OnNextLevelPressed() {
    auto& data = GameData::Instance();
    auto& links = Links();
    TouchReport();
    // Must come before the flag is cleared below, since the flag is what tells that a daily
    // challenge is being left.
    if (data.isDailyChallenge && managerLogic)
        links.AnalyticsDCGameLost(managerLogic->moves, managerLogic->score, managerLogic->isGameWin);
    data.isDailyChallenge = false;
    PlayerPrefManager::SetDC();
    links.HideEventBackground();
    data.isEventActive = false;
    PlayerPrefManager::SetEventData();
    PlayMenu();
    // These pop-ups and the new-game button rule are handled only on the table scene; from
    // elsewhere the handler goes straight to the hand-over.
    if (IsTableScene()) {
        links.CloseNewGame();
        links.CloseResumeGame(nullptr);
        links.CloseNoHintsLeft();
        links.CloseWin();
        SkippableDeckRule(data.CurrentLevel);
    }
    links.HideStencil();
    HandOver(
        [] {
            auto* hud = instance();
            if (hud && hud->managerHUD) hud->managerHUD->OnNextLevelPressed();
            HUDLinks::Current().ClearAllDataCard(true);
        },
        true);
}

void HUDController::OnEventsPlayPressed() {
    auto& data = GameData::Instance();
    auto& links = Links();
    // The unfinished game is reported while the flags still describe it; the lines below turn the
    // session into an event.
    if (managerLogic) managerLogic->SendIncompleteGameStats(ReportTime(), managerLogic->moves);
    TouchReport();
    data.isDailyChallenge = false;
    data.isEventActive = true;
    PlayerPrefManager::SetDC();
    PlayerPrefManager::SetEventData();
    PlayMenu();
    links.CloseNewGame();
    links.CloseResumeGame(nullptr);
    links.CloseNoHintsLeft();
    links.CloseWin();
    links.CloseMapEvent();
    links.HideStencil();
    HandOver(
        [] {
            auto* hud = instance();
            if (hud && hud->managerHUD) hud->managerHUD->OnEventsPlay();
            HUDLinks::Current().ClearAllDataCard(true);
        },
        true);
}

void HUDController::OnDailyChallengeBtnPressed() {
    PlayMessage();
    Links().CloseNewGame();
    Links().ShowDailyChallenge();
    // Opens the calendar on the month of the selected day, which need not be the current month.
    const auto& date = GameData::Instance().selectedDate;
    Links().CreateCurrentMonthYear(date.Year(), date.Month());
}

void HUDController::OnDailyChallengePressed() {
    auto& data = GameData::Instance();
    auto& links = Links();
    links.ShowAvatarIsUnlocked();
    TouchReport();
    // A day that was already won is not reported as lost. Both reports have to precede the change
    // of activeDate and the flags, which from then on describe the new game.
    if (data.isDailyChallenge && managerLogic && !managerLogic->isGameWin)
        links.AnalyticsDCGameLost(managerLogic->moves, managerLogic->score, managerLogic->isGameWin);
    if (managerLogic) managerLogic->SendIncompleteGameStats(ReportTime(), managerLogic->moves);
    data.activeDate = data.selectedDate;
    // The forced tutorial leaves isDailyChallenge as it was, while activeDate and the event flag
    // are updated either way.
    if (!data.forceDailyChallengeTutorial) data.isDailyChallenge = true;
    PlayerPrefManager::SetDC();
    data.isEventActive = false;
    PlayerPrefManager::SetEventData();
    links.HideEventBackground();
    links.SetCrashLevelProp(data.activeDate.ToString("yyyy-MM-dd"));
    PlayMenu();
    links.CloseNewGame();
    links.CloseResumeGame(nullptr);
    if (IsTableScene()) {
        links.CloseNoHintsLeft();
        links.CloseWin();
        SkippableDeckRule(data.levelReached);
    }
    links.CloseDailyChallenge();
    links.ShowStencil(data.selectedDate);
    HandOver(
        [] {
            auto* hud = instance();
            if (hud && hud->managerHUD) hud->managerHUD->OnDailyChallengePressed();
            HUDLinks::Current().ClearAllDataCard(true);
        },
        true);
}

void HUDController::OnVictoryContinue() {
    auto& data = GameData::Instance();
    auto& links = Links();
    links.ShowAvatarIsUnlocked();
    spdlog::info("GameData.Instance.selectedDate : {}", data.selectedDate.ToString());
    spdlog::info("GameData.Instance.activeDate : {}", data.activeDate.ToString());
    // After a daily deal the next day is looked for; every other case, and every failed search,
    // ends in OnNextLevelPressed at the bottom.
    if (data.isDailyChallenge || data.DeckToLoad == "dc") {
        try {
            const auto start = data.selectedDate;
            auto candidate = start;
            // Picks the first day to try. If the 10th is selected and active while today is the
            // 14th, the search starts at the 11th. If today is the 10th, there is no later day to
            // play, so it starts at the 9th. The forced tutorial stays on the selected day.
            if (!data.forceDailyChallengeTutorial)
                candidate = data.activeDate.Date() != Utilites::DateTime::Today() ? start.AddDays(1)
                                                                                  : start.AddDays(-1);
            auto next = links.SelectedNextDate(candidate, false);
            spdlog::info("nextDate : {}", next);
            // Second attempt when the first gives nothing: from the day before the selected one,
            // with the other flag value. For a selected 10th that is the 9th.
            if (next.empty()) {
                next = links.SelectedNextDate(start.AddDays(-1), true);
                spdlog::info("nextDate : {}", next);
            }
            if (next.empty()) {
                spdlog::info("nextDate equals {}", next);
            } else if (auto date = PlayerPrefManager::TryConvertStringtoDate(next)) {
                // OnDailyChallengePressed copies selectedDate into activeDate, so the new day has
                // to be stored before the call. The return keeps the ordinary next level from
                // starting as well.
                data.selectedDate = *date;
                spdlog::info("GameData.Instance.selectedDate : {}", data.selectedDate.ToString());
                OnDailyChallengePressed();
                return;
            } else {
                spdlog::warn("HUD: the calendar answered no date: '{}'", next);
            }
        } catch (const std::exception& e) {
            spdlog::warn("HUD: no next challenge day: {}", e.what());
        }
    }
    OnNextLevelPressed();
}

void HUDController::SetLoadNonEventScene() {
    auto& data = GameData::Instance();
    // An active event takes precedence over a daily deck, so one unfinished game gives at most one
    // report. An ordinary game keeps its match data and sends none; the deck choice is cleared in
    // all cases.
    if (data.isEventActive) {
        data.isEventActive = false;
        PlayerPrefManager::DeleteDataInMatch();
        data.isGameInMiddle = false;
        SendIncompleteGameStats(GameType::Event);
    } else if (data.DeckToLoad == "dc") {
        PlayerPrefManager::DeleteDataInMatch();
        data.isGameInMiddle = false;
        SendIncompleteGameStats(GameType::DC);
    }
    data.DeckToLoad.clear();
    PlayerPrefManager::Set();
}

void HUDController::SendIncompleteGameStats(GameType type) {
    // The report reads the timer and moves from managerLogic, so deleting the stored match data
    // beforehand does not affect it.
    if (!managerLogic) {
        spdlog::warn("HUD: no score keeper for the unfinished-game report");
        return;
    }
    managerLogic->SendIncompleteGameStats(ReportTime(), managerLogic->moves, type);
    spdlog::info("managerLogic.timer : {}", ReportTime());
    spdlog::info("managerLogic.moves : {}", managerLogic->moves);
}

void HUDController::ResetPowerUpStats() {
    Links().ResetWandAndShuffleUsed();
    PlayerPrefManager::SetShuffleUsed(0);
    PlayerPrefManager::SetWandUsed(0);
}

void HUDController::OnOptionsPressed() {
    PlayMenu();
    Links().ShowSettings();
}

void HUDController::ExitGame() {
    PlayMenu();
    Links().QuitApplication();
    engine::App::Quit();
}

void HUDController::ShowContinuePopUp() {
    Links().ShowResumeGame();
}

void HUDController::CloseContinuePopUp() {
    spdlog::info("CloseContinuePopUp");
    Links().MoveToTargetSubject();
    Links().ContinueDropEffect();
    // Drops any leftover continuation: the ad shown after this pop-up has nothing waiting on it,
    // and OnInterstitialFinished would otherwise run the old one. For the same reason the result
    // of ShowInterstitial is ignored.
    init_callback = nullptr;
    Links().CloseResumeGame([] { HUDLinks::Current().ShowInterstitial(); });
}

void HUDController::OnPlayPressed() {
    PlayMenu();
    GameData::Instance().DeckToLoad.clear();
    Links().LoadScene("Gameplay");
}

// --- inventory -------------------------------------------------------------------

// A deal that grants none (the tutorial deal) starts with its lock shown.
void HUDController::updateInventory() {
    const auto& data = GameData::Instance();
    // Negative allowances count as none, so -1 shows 0 and locks the button. Unlike
    // updateInventoryContinue, this sets the locks both ways, which also clears a lock left from
    // the previous deal.
    countAdsHitHint = std::max(0, data.levelHints);
    countAdsHitUndo = std::max(0, data.levelUndo);
    SetText(hintsInventory, countAdsHitHint);
    SetText(undoInventory, countAdsHitUndo);
    SetShown(hintsLock, countAdsHitHint == 0);
    SetShown(undoLock, countAdsHitUndo == 0);
}

void HUDController::updateInventoryContinue(int undo, int hints) {
    countAdsHitUndo = std::max(0, undo);
    countAdsHitHint = std::max(0, hints);
    SetText(hintsInventory, countAdsHitHint);
    SetText(undoInventory, countAdsHitUndo);
    // Only ever turns a lock on. With undo 0 and hints 2, the undo lock appears and the hint lock
    // stays as it was.
    if (countAdsHitHint == 0) SetShown(hintsLock, true);
    if (countAdsHitUndo == 0) SetShown(undoLock, true);
}

void HUDController::onHintsBtnPressed() {
    OnHintsPressed();
    Links().AddHintUsed();
}

void HUDController::OnHintsPressed() {
    TouchReport();
    // An empty count leads to the add-hint offer before the board is even searched.
    if (countAdsHitHint <= 0) {
        PlayMessage();
        Links().ShowAddHint();
        return;
    }
    // A hint is charged only when one exists. Going from 1 to 0 shows the lock, yet the hint just
    // paid for is still played.
    if (Links().HasHint()) {
        countAdsHitHint -= 1;
        Links().SaveInventory(countAdsHitUndo, countAdsHitHint);
        SetText(hintsInventory, countAdsHitHint);
        if (countAdsHitHint == 0) SetShown(hintsLock, true);
        if (managerHUD) managerHUD->OnHintsPressed();
    } else {
        PlayMessage();
        Links().ShowNoHintsLeft();
    }
}

void HUDController::onUndoBtnPressed() {
    if (countAdsHitUndo <= 0) {
        PlayMessage();
        Links().ShowAddUndo();
        return;
    }
    // As with hints, the count drops only if there is a move to take back. The counter is saved
    // before the undo itself runs.
    if (managerHUD && managerHUD->HasUndo()) {
        Links().AddUndoUsed();
        if (auto* sounds = Managers::SoundsManger::instance())
            sounds->PlaySound(Utilites::SoundSettings::Instance().undo, 0);
        countAdsHitUndo -= 1;
        Links().SaveInventory(countAdsHitUndo, countAdsHitHint);
        SetText(undoInventory, countAdsHitUndo);
        if (countAdsHitUndo == 0) SetShown(undoLock, true);
        OnUndoPressed();
        return;
    }
    PlayMenu();
    // Repeated presses restart the message: the pending hide is cancelled and the running fade
    // killed, or the earlier press would cut the new message short. The hide timer starts only
    // once the fade has completed.
    CancelInvoke("HideNoUndoText");
    ChangeGameMessage(kNoUndoMessage);
    if (auto* group = MessagesCanvas.get()) {
        engine::Tweens::Kill(group);
        engine::Tweens::Fade(*group, 1.0f, 2.0f).OnComplete([this] {
            Invoke("HideNoUndoText", 1.0f, [this] { HideNoUndoText(); });
        });
    }
}

void HUDController::OnUndoPressed() {
    TouchReport();
    if (managerHUD) managerHUD->OnUndoPressed();
    // Taking a move back changes the board, so whether it can be auto-completed has to be judged
    // again after the undo.
    Links().RecheckAutoComplete();
}

void HUDController::ShowHintsAds() {
    // Stored before the ad is requested so OnRewardEarned finds it. Hints and undo share this
    // slot, so the latest request decides what is granted.
    rewardCallBack = [] {
        if (auto* hud = instance()) hud->UnLockHints();
    };
    PlayMenu();
    Links().CloseAddHint();
    Links().ShowRewarded();
}

void HUDController::UnLockHints() {
    // Sets the count to the rewarded amount, not adding to it: with a reward of 5 the player has 5
    // whatever was there before. The undo count goes along unchanged because both are saved
    // together.
    countAdsHitHint = GameData::Instance().levelRewardedHints;
    Links().SaveInventory(countAdsHitUndo, countAdsHitHint);
    SetText(hintsInventory, countAdsHitHint);
    SetShown(hintsLock, false);
}

void HUDController::ShowUndoAds() {
    rewardCallBack = [] {
        if (auto* hud = instance()) hud->UnLockUndo();
    };
    PlayMenu();
    Links().CloseAddUndo();
    Links().ShowRewarded();
}

void HUDController::UnLockUndo() {
    // Mirror of UnLockHints: the undo count is replaced, the hint count is passed through.
    countAdsHitUndo = GameData::Instance().levelRewardedUndo;
    Links().SaveInventory(countAdsHitUndo, countAdsHitHint);
    SetText(undoInventory, countAdsHitUndo);
    SetShown(undoLock, false);
}

// --- button states -----------------------------------------------------------------

void HUDController::VisibleButtonComplete(bool visible) {
    const bool a = GameData::Instance().isAutoCompleteSet;
    // The power-ups make way only when the auto-complete buttons really appear. Hiding those
    // buttons does not bring the power-ups back; that takes ResetPowerUpsButton or
    // SwapPowerUpsPositionToLeft.
    if (a && visible) HidePowerUpsButton();
    for (auto& button : buttonAutoComplete) SetShown(button, visible && a);
}

void HUDController::OnPressAutoComplete() {
    if (auto* sounds = Managers::SoundsManger::instance()) {
        const auto& clips = Utilites::SoundSettings::Instance();
        sounds->PlaySound(clips.auto_, 0.5f);
        const float length = clips.auto_ ? clips.auto_->length() : 0.0f;
        // The loop is timed to follow the first clip: that one starts after 0.5 s, so a 2 s clip
        // gives 2.5 s. Without a clip the length is 0 and the loop gets 0.5 s.
        sounds->PlayLoopSound(clips.autoEndLoop, length + 0.5f);
    }
    // Input is blocked and the buttons withdrawn before the automatic play begins, so the player
    // cannot interfere with it.
    VisibleButtonsAction(false, false);
    VisibleButtonComplete(false);
    Links().OnAuto();
}

void HUDController::VisibleButtonsAction(bool visible, bool checkHUD) {
    if (auto* lock = ::UtilityCanvas::instance()) {
        if (visible)
            lock->UnBlockAllInputs();
        else
            lock->BlockAllInputs();
    }
    for (auto& button : buttonsAction)
        if (auto* b = button.get()) b->SetInteractable(visible);
    // Comes after the blanket setting so that what CheckHUDBtn decides for single buttons is not
    // overwritten by the loop.
    if (checkHUD) CheckHUDBtn();
    Links().EnablePowerUps(visible);
}

// Changes the buttons alone, without the global input block or the power-ups that
// VisibleButtonsAction also switches.
void HUDController::ButtonsActionInteractable(bool visible) {
    for (auto& button : buttonsAction)
        if (auto* b = button.get()) b->SetInteractable(visible);
    CheckHUDBtn();
}

void HUDController::SwapPowerUpsPositionToLeft(bool isTrue) {
    // Keeps the current side when auto-complete is not allowed, on the tutorial deck or without a
    // managerLogic. Past this check exactly one side is requested as shown.
    if (!managerLogic || !managerLogic->isAllowAutoComplete || GameData::Instance().TutorialDeck) return;
    SetShown(powerUpsLeftPosition, isTrue);
    SetShown(powerUpsRightPosition, !isTrue);
}

void HUDController::ResetPowerUpsButton() {
    SetShown(powerUpsLeftPosition, false);
    SetShown(powerUpsRightPosition, true);
}

void HUDController::HidePowerUpsButton() {
    SetShown(powerUpsLeftPosition, false);
    SetShown(powerUpsRightPosition, false);
}

void HUDController::CheckAds() {
    SetShown(bannerAdsContainer, false);
    StartCoroutine(BannerRetry());
}

engine::Routine HUDController::BannerRetry() {
    // The network is tested 10 s after each start. If it is unreachable, CheckAds starts a fresh
    // routine and this one ends, so the attempts repeat without limit. Reachable at the first test
    // means the banner is requested at about 12 s; reachable only at the third, at about 32 s.
    co_await engine::WaitForSeconds{10.0f};
    if (Links().NetworkReachable()) {
        Links().IntializeBannerAds();
        // Leaves the banner setup two seconds before it is asked to show.
        co_await engine::WaitForSeconds{2.0f};
        Links().ShowBanner();
        co_return;
    }
    CheckAds();
}

}  // namespace Quenbrook::Controllers
