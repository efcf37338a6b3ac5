/*
 * Shows and closes the game's popups by id, and remembers the order in which they opened. The
 * plain operations go through ShowRow and CloseRow, which take sound, banner and top bar from the
 * popup's table row; the others spell out their own steps around Open and Close. Open and Close
 * keep openOrder_, from which the back key picks the popup to act on. Work that belongs to other
 * subsystems goes out through PopUpLinks, and flags that must outlast a popup live in GameData.
 * Awake has to run before other code can reach the manager through Instance or the rules context.
 */
#include "screens/PopUpManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/PopUpLinks.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"

namespace Quenbrook::Managers {

using Controllers::FeatureTutorialType;
using Controllers::PopUpLinks;
using Utilites::GameData;

namespace {

// Asked for again at each use, so links bound or replaced later take effect from the next call on.
Controllers::IPopUpLinks& Links() {
    return PopUpLinks::Current();
}

// A label the scene does not have gives a null handle and is skipped, so one manager can serve
// scenes with different sets of popups. SetShown follows the same rule for objects.
void SetText(const engine::ObjectHandle<engine::ui::Text>& ref, const std::string& value) {
    if (auto* t = ref.get()) t->SetText(value);
}

void SetShown(const engine::ObjectHandle<engine::GameObject>& ref, bool shown) {
    if (auto* g = ref.get()) g->SetActive(shown);
}

}  // namespace

// Answers null while the last manager is being destroyed as well as when there is none, so callers
// must test the result.
PopUpManager* PopUpManager::Instance() {
    auto* live = _instance.get();
    return live && !live->IsDestroying() ? live : nullptr;
}

void PopUpManager::Awake() {
    _instance = this;
    RulesContext::Current().popUpService = this;
}

void PopUpManager::OnDestroy() {
    auto& context = RulesContext::Current();
    // Clears the service only if it is still this manager. When another one has already run Awake,
    // the registration belongs to that one and must stay.
    if (context.popUpService == this) context.popUpService = nullptr;
    // The delayed close dies with this component: free the input it holds.
    if (bonusGainedPending_)
        if (auto* lock = UtilityCanvas::instance()) lock->UnBlockAllInputs();
}

// Fills the texts that depend on remote values, once. Links must be bound before this runs:
// otherwise the labels take the defaults, such as "Level 2" for the wheel and "Level 4" for the
// daily challenge, and a later Bind does not refresh them.
void PopUpManager::Start() {
    auto& links = Links();
    if (sceneName == kHomeScene) {
        SetText(wheelSpinLevelText, "Level " + std::to_string(links.getWheelSpinUnlockLevel()));
        SetText(dailyBonusLevelText, "Level " + std::to_string(links.getDailyBonusUnlockLevel()));
        SetText(dailyChallengeLevelText, "Level " + std::to_string(links.getDCLevel()));
        const int method = links.getWheelRespinMethod();
        if (method == 1)
            SetText(wheelReSpinMessageText, "Watch an Ad to Spin with Bigger Prizes");
        else if (method == 2)
            SetText(wheelReSpinMessageText, "Use Gold to Spin with Bigger Prizes");
        else
            SetText(wheelReSpinMessageText, "Spin Again with Bigger Prizes");
    }
    // Outside the home scene test, so it is written in whichever scene has the label.
    SetText(playerProfileLevelText,
            "Level " + std::to_string(GameData::Instance().avatarTutorialLevelRequirement));
}

void PopUpManager::Update() {
    if (handleBackKey && engine::ui::Input::GetKeyDown(engine::ui::Key::Escape)) OnBackKey();
}

// ---- registry plumbing -----------------------------------------------------

PopUpController* PopUpManager::Get(PopUpId id) const {
    // Count is also TopPopUp's answer for "nothing open", so it is turned away before it can be
    // used to look up a row.
    if (id >= PopUpId::Count) return nullptr;
    // The row stores a pointer to a member, which picks this scene's handle for the popup. The
    // result is null when the scene has no such popup.
    return (this->*Row(id).field).get();
}

bool PopUpManager::IsOpen(PopUpId id) const {
    auto* p = Get(id);
    return p && p->IsOpen();
}

PopUpId PopUpManager::TopPopUp() const {
    // Goes from the newest to the oldest and asks each popup whether it is still open, as being in
    // the list does not prove it. With settings then Rules in the list and Rules no longer open,
    // the answer is settings.
    for (auto it = openOrder_.rbegin(); it != openOrder_.rend(); ++it)
        if (IsOpen(*it)) return *it;
    return PopUpId::Count;
}

void PopUpManager::OnBackKey() {
    const PopUpId top = TopPopUp();
    if (top == PopUpId::Count) {
        // With nothing open the key offers to leave the game. The popup is looked up first because
        // ShowExitGame would otherwise still run its sound, banner and bar steps in a scene that
        // cannot show it.
        if (Get(PopUpId::exitGame)) ShowExitGame();
        return;
    }
    // Closing goes through the row's own operation and not through Close, so that the popup's
    // sound, bar and other closing steps run as well.
    const PopUpRow& row = Row(top);
    // A popup the back key may not close (win, wheel, bonus sequence) keeps the key.
    if (row.backKey && row.close) (this->*row.close)();
}

bool PopUpManager::Open(PopUpId id) {
    auto* p = Get(id);
    if (!p) {
        spdlog::warn("PopUpManager: popup {} is not in scene \"{}\"; not shown", Row(id).name, sceneName);
        return false;
    }
    p->Open();
    // The newest popup is drawn (and hit) above the others; the top bars stay above it.
    if (auto* root = p->_popup.get()) {
        root->transform().SetAsLastSibling();
        // Only a bar with the same parent as the popup is moved, since sibling order means nothing
        // across parents. Each one goes last in turn, so PopupTopHUDInGame ends up above the other
        // three when all of them qualify.
        for (const Obj* bar : {&PopupTopHUD, &PopupTopHUDCoin, &PopupTopHUDCoinBack, &PopupTopHUDInGame})
            if (auto* b = bar->get(); b && b->transform().parent() == root->transform().parent())
                b->transform().SetAsLastSibling();
    }
    // Erasing before adding keeps an id in the list at most once and moves a reopened popup to the
    // top. Opening settings while the list holds settings, Rules leaves Rules, settings.
    std::erase(openOrder_, id);
    openOrder_.push_back(id);
    return true;
}

bool PopUpManager::Close(PopUpId id) {
    // Done before the lookup, so the id leaves the list even when the popup itself is gone.
    std::erase(openOrder_, id);
    auto* p = Get(id);
    if (!p) {
        // Logged at a lower level than in Open, as CloseAllPopUps asks for a fixed list of popups
        // whatever the scene contains.
        spdlog::debug("PopUpManager: popup {} is not in scene \"{}\"; nothing to close", Row(id).name,
                      sceneName);
        return false;
    }
    p->Close();
    return true;
}

void PopUpManager::Play(PopUpSound sound) {
    if (sound == PopUpSound::None) return;
    auto* sounds = SoundsManger::instance();
    // Without a sound manager the popups work silently.
    if (!sounds) return;
    auto& clips = Utilites::SoundSettings::Instance();
    switch (sound) {
        case PopUpSound::Menu:
            sounds->PlayAudioClip(clips.menu);
            break;
        case PopUpSound::Message:
            sounds->PlayAudioClip(clips.message);
            break;
        case PopUpSound::WorldOpen:
            sounds->PlayAudioClip(clips.worldOpen);
            break;
        case PopUpSound::None:
            break;
    }
}

// Switches the named bar and leaves the others as they are. It is a plain on or off with no count
// of the popups using the bar.
void PopUpManager::SetBar(PopUpBar bar, bool on) {
    switch (bar) {
        case PopUpBar::CoinBack:
            SetShown(PopupTopHUDCoinBack, on);
            break;
        case PopUpBar::Coin:
            SetShown(PopupTopHUDCoin, on);
            break;
        case PopUpBar::InGame:
            SetShown(PopupTopHUDInGame, on);
            break;
        case PopUpBar::Plain:
            SetShown(PopupTopHUD, on);
            break;
        case PopUpBar::None:
            break;
    }
}

// The sound, banner and bar steps do not depend on what Open returns. A popup shown this way
// should be closed with CloseRow, which reads the same row and so puts back the same banner and
// bar.
void PopUpManager::ShowRow(PopUpId id) {
    const PopUpRow& row = Row(id);
    Play(row.showSound);
    if (row.banner) Links().HideBanner();
    SetBar(row.bar, true);
    Open(id);
}

void PopUpManager::CloseRow(PopUpId id) {
    const PopUpRow& row = Row(id);
    Play(row.closeSound);
    if (row.banner) Links().ShowBanner();
    SetBar(row.bar, false);
    Close(id);
}

// ---- plain show and close operations ------------------------------------------

void PopUpManager::ShowAddHint() {
    ShowRow(PopUpId::addHint);
}
void PopUpManager::CloseAddHint() {
    CloseRow(PopUpId::addHint);
}
void PopUpManager::ShowAddUndo() {
    ShowRow(PopUpId::addUndo);
}
void PopUpManager::CloseAddUndo() {
    CloseRow(PopUpId::addUndo);
}
void PopUpManager::ShowRestart() {
    ShowRow(PopUpId::restart);
}
void PopUpManager::CloseRestart() {
    CloseRow(PopUpId::restart);
}
void PopUpManager::ShowNewGame() {
    ShowRow(PopUpId::newGame);
}
void PopUpManager::CloseNewGame() {
    CloseRow(PopUpId::newGame);
}
void PopUpManager::ShowResumeGame() {
    ShowRow(PopUpId::resumeGame);
}
void PopUpManager::CloseResumeGame() {
    CloseResumeGame(nullptr);
}
void PopUpManager::CloseResumeGame(std::function<void()> callback) {
    CloseRow(PopUpId::resumeGame);
    // Runs after the popup has closed and left openOrder_, so a popup opened by the callback
    // becomes the top one. An empty callback is skipped.
    if (callback) callback();
}
void PopUpManager::ShowExitGame() {
    ShowRow(PopUpId::exitGame);
}
void PopUpManager::CloseExitGame() {
    CloseRow(PopUpId::exitGame);
}
void PopUpManager::ShowSettings() {
    ShowRow(PopUpId::settings);
}
void PopUpManager::CloseSettings() {
    CloseRow(PopUpId::settings);
}
void PopUpManager::ShowNoHintsLeft() {
    ShowRow(PopUpId::noHintsLeft);
}
void PopUpManager::CloseNoHintsLeft() {
    CloseRow(PopUpId::noHintsLeft);
}
void PopUpManager::CloseRules() {
    CloseRow(PopUpId::Rules);
}
void PopUpManager::ShowNoConnection() {
    ShowRow(PopUpId::noConnection);
}
void PopUpManager::CloseNoConnection() {
    CloseRow(PopUpId::noConnection);
}
void PopUpManager::CloseStats() {
    CloseRow(PopUpId::Stats);
}
void PopUpManager::ShowDailyChallenge() {
    ShowRow(PopUpId::DailyChallenge);
}
void PopUpManager::CloseDailyChallenge() {
    // Closes by hand instead of through the row, so the row's close sound and bar are not
    // consulted, and the banner comes back whatever the row says.
    Close(PopUpId::DailyChallenge);
    Links().ResetDates();
    Links().ShowBanner();
}
void PopUpManager::CloseTropyRoom() {
    CloseRow(PopUpId::TropyRoom);
}
void PopUpManager::ShowRestartSettings() {
    ShowRow(PopUpId::restartSettings);
}
void PopUpManager::CloseRestartSettings() {
    CloseRow(PopUpId::restartSettings);
}
void PopUpManager::ShowMapEventHowToPlay() {
    ShowRow(PopUpId::MapEventHowToPlay);
}
void PopUpManager::CloseMapEventHowToPlay() {
    CloseRow(PopUpId::MapEventHowToPlay);
}
void PopUpManager::CloseUpcomingEventPopup() {
    CloseRow(PopUpId::MapEventStartingMessage);
}
void PopUpManager::CloseMapEventActiveMessage() {
    CloseRow(PopUpId::MapEventActiveMessage);
}
void PopUpManager::ShowUseMagicWand() {
    ShowRow(PopUpId::useMagicWand);
}
void PopUpManager::CloseUseMagicWand() {
    CloseRow(PopUpId::useMagicWand);
}
void PopUpManager::ShowUseShuffle() {
    ShowRow(PopUpId::useShuffle);
}
void PopUpManager::CloseUseShuffle() {
    CloseRow(PopUpId::useShuffle);
}
void PopUpManager::ShowConsiderUsingAPowerUp() {
    ShowRow(PopUpId::considerUsingAPowerUp);
}
void PopUpManager::CloseConsiderUsingAPowerUp() {
    CloseRow(PopUpId::considerUsingAPowerUp);
}
void PopUpManager::ShowExpGain() {
    ShowRow(PopUpId::expGain);
}
void PopUpManager::CloseEXPGain() {
    CloseRow(PopUpId::expGain);
}
void PopUpManager::ShowLevelUp() {
    ShowRow(PopUpId::levelUp);
}
void PopUpManager::CloseLevelUp() {
    CloseRow(PopUpId::levelUp);
}
void PopUpManager::ClosePlayerProfile() {
    CloseRow(PopUpId::playerProfile);
}
void PopUpManager::ShowPurchaseAvatar() {
    ShowRow(PopUpId::purchaseAvatarPopup);
}
void PopUpManager::ClosePurchaseAvatar() {
    CloseRow(PopUpId::purchaseAvatarPopup);
}
void PopUpManager::ShowPlayerProfileIsLocked() {
    ShowRow(PopUpId::playerProfileIsLocked);
}
void PopUpManager::ClosePlayerProfileIsLocked() {
    CloseRow(PopUpId::playerProfileIsLocked);
}
void PopUpManager::ShowDailyBonus() {
    ShowRow(PopUpId::DailyBonus);
}
void PopUpManager::CloseDailyBonus() {
    CloseRow(PopUpId::DailyBonus);
}
void PopUpManager::ShowWheelSpinIsLocked() {
    ShowRow(PopUpId::wheelSpinIsLocked);
}
void PopUpManager::CloseWheelSpinIsLocked() {
    CloseRow(PopUpId::wheelSpinIsLocked);
}
void PopUpManager::CloseWheelSpinIsUnlocked() {
    CloseRow(PopUpId::wheelSpinIsUnlocked);
}
void PopUpManager::ShowWheel_InCooldown() {
    ShowRow(PopUpId::WheelSpin_InCooldown);
}
void PopUpManager::CloseWheelSpin_InCooldown() {
    CloseRow(PopUpId::WheelSpin_InCooldown);
}
void PopUpManager::ShowDailyBonusIsLocked() {
    ShowRow(PopUpId::dailyBonusIsLocked);
}
void PopUpManager::CloseDailyBonusIsLocked() {
    CloseRow(PopUpId::dailyBonusIsLocked);
}
void PopUpManager::ShowDailyChallengeIsLocked() {
    ShowRow(PopUpId::dailyChallengeIsLocked);
}
void PopUpManager::CloseDailyChallengeIsLocked() {
    CloseRow(PopUpId::dailyChallengeIsLocked);
}
void PopUpManager::CloseDailyBonusIsUnlocked() {
    CloseRow(PopUpId::dailyBonusIsUnlocked);
}
void PopUpManager::CloseDailyChallengeIsUnlocked() {
    CloseRow(PopUpId::dailyChallengeIsUnlocked);
}
void PopUpManager::CloseMapEventIsUnlocked() {
    CloseRow(PopUpId::mapEventIsUnlocked);
}
void PopUpManager::CloseAvatarIsUnlocked() {
    CloseRow(PopUpId::avatarIsUnlocked);
}

// ---- operations with their own steps ------------------------------------------

void PopUpManager::ShowWin() {
    // There are three layouts. A daily challenge offers the calendar in place of a restart, a
    // regular game offers restart and new game, and an active event uses a different popup with
    // only the continue button. The event case is settled last and overrides what the daily
    // challenge branch has set.
    auto& data = GameData::Instance();
    if (data.isDailyChallenge) {
        SetShown(restartBtn, false);
        SetShown(calendarBtn, true);
    } else if (!data.isEventActive) {
        SetShown(restartBtn, true);
        SetShown(calendarBtn, false);
        SetShown(NewGameBtn, true);
    }
    if (!data.isEventActive) {
        Open(PopUpId::win);
        return;
    }
    Open(PopUpId::MapEventVictory);
    // The button supplied by the links comes first, and the manager's own reference is used only
    // when they have none.
    engine::ui::Button* complete = Links().EventCompleteButton();
    if (!complete) complete = eventCompleteButton.get();
    if (complete) {
        // Listeners add up on a button. Without this check a second event win in the same scene
        // would call MoveToNextLevel twice for one tap, so buttons already wired are remembered
        // and compared by their live object.
        const bool wired = std::any_of(wiredCompleteButtons_.begin(), wiredCompleteButtons_.end(),
                                       [&](const ButtonRef& b) { return b.get() == complete; });
        if (!wired) {
            // Captures nothing and asks for the links at the moment of the tap, so the button
            // holds no pointer to this manager or to links that have since been replaced.
            complete->onClick.AddListener([] { PopUpLinks::Current().MoveToNextLevel(); });
            wiredCompleteButtons_.emplace_back(complete);
        }
    } else {
        spdlog::warn("PopUpManager: the event victory popup has no complete button");
    }
    SetShown(calendarBtn, false);
    SetShown(NewGameBtn, false);
    SetShown(restartBtn, false);
    SetShown(continueBtn, true);
}

void PopUpManager::CloseWin() {
    // Picks the popup by the flag as it is now, so isEventActive must not change between ShowWin
    // and CloseWin, or the wrong one is closed.
    Close(GameData::Instance().isEventActive ? PopUpId::MapEventVictory : PopUpId::win);
}

void PopUpManager::ShowRules() {
    Play(PopUpSound::Menu);
    Close(PopUpId::settings);
    // Set before opening, so the popup does not appear on the page left from the last visit.
    TurnRulePages(0);
    Open(PopUpId::Rules);
}

void PopUpManager::TurnRulePages(int pageNo) {
    // A page outside the range changes nothing and plays no sound. NextRulePage and
    // PreviousRulePage rely on this to stop at the ends: with 4 pages, next on page 3 asks for 4
    // and previous on page 0 asks for -1, and both stay put.
    if (pageNo < 0 || pageNo >= static_cast<int>(rulePages.size())) return;
    Play(PopUpSound::Menu);
    // Hides every page first, so the result does not depend on which ones the scene had active.
    for (auto& page : rulePages) SetShown(page, false);
    SetShown(rulePages[static_cast<size_t>(pageNo)], true);
    currentRulePage = pageNo;
}

void PopUpManager::NextRulePage() {
    TurnRulePages(currentRulePage + 1);
}
void PopUpManager::PreviousRulePage() {
    TurnRulePages(currentRulePage - 1);
}

void PopUpManager::ShowStats() {
    const Controllers::PopUpStats s = Links().ReadStats();
    SetMyTopStats(s.gamesWon, s.shortestTime, s.moves, s.topScore, s.gamesPlayed);
    Play(PopUpSound::Menu);
    // A bare Close, so the settings row's close sound, banner and bar steps are left out while
    // Stats takes its place.
    Close(PopUpId::settings);
    Open(PopUpId::Stats);
}

std::string PopUpManager::FormatBestTime(int seconds) {
    return logic::ManagerLogic::FormatTime(seconds);
}

void PopUpManager::SetMyTopStats(int totalWon, int bestTime, int bestMoves, int bestScore, int totalPlayed) {
    SetText(sbestScore, std::to_string(bestScore));
    SetText(sbestMoves, std::to_string(bestMoves));
    SetText(sbestTime, FormatBestTime(bestTime));
    // The deal in play counts as played but is not lost.
    const int lost = totalPlayed - totalWon - 1;
    // With 10 played and 6 won, 10 - 6 - 1 gives 3 lost. With nothing played the sum is -1, and
    // the label shows 0.
    SetText(stotalLost, lost > 0 ? std::to_string(lost) : "0");
    SetText(stotalWon, std::to_string(totalWon));
}

void PopUpManager::ResetStats() {
    Play(PopUpSound::Menu);
    Links().ResetAllStats();
    // The 1 stands for the deal in play, so the losses come to 1 - 0 - 1 = 0. The labels are
    // written directly and not read back from the links.
    SetMyTopStats(0, 0, 0, 0, 1);
}

// Fills a separate set of labels with text that is already formatted. The order here is score,
// time, moves, played, won, unlike the overload with numbers, and the compiler will not notice
// swapped arguments of the same type.
void PopUpManager::SetMyTopStats(const std::string& score, const std::string& time, const std::string& moves,
                                 const std::string& played, const std::string& won) {
    SetText(bestScore, score);
    SetText(bestTime, time);
    SetText(bestMoves, moves);
    SetText(totalPlayed, played);
    SetText(totalWon, won);
}

void PopUpManager::SetMyStats(const std::string& score, const std::string& time, const std::string& moves) {
    // The same test as in ShowWin, so the flag must have the same value for both calls, or the
    // figures go to the other set of labels.
    if (GameData::Instance().isEventActive) {
        SetText(myEScore, score);
        SetText(myETime, time);
        SetText(myEMoves, moves);
    } else {
        SetText(myScore, score);
        SetText(myTime, time);
        SetText(myMoves, moves);
    }
}

void PopUpManager::ShowTropyRoom(int tab) {
    Links().SetRoomYearToCurrent();
    Play(PopUpSound::Menu);
    Open(PopUpId::TropyRoom);
    // Tab 0 is the daily challenge shelf, and any other value selects the event shelf. The button
    // of the tab on show is made inactive and the other one usable.
    const bool daily = tab == 0;
    SetShown(dailyChallengeShelf, daily);
    SetShown(eventShelf, !daily);
    if (auto* b = trophyRoomTab1.get()) b->SetInteractable(!daily);
    if (auto* b = trophyRoomTab2.get()) b->SetInteractable(daily);
    if (!daily) Links().FillTrophies();
}

void PopUpManager::ShowTrophyCase() {
    Links().SetRoomYearToCurrent();
    Links().FillTrophyRoom();
    Play(PopUpSound::Menu);
}

void PopUpManager::ShowMapEvent() {
    Play(PopUpSound::Menu);
    Open(PopUpId::MapEvent);
    if (IsOpen(PopUpId::newGame)) Close(PopUpId::newGame);
}

void PopUpManager::CloseMapEvent() {
    auto& links = Links();
    // The controller has to exist before the next line asks for its flag. Taking that flag also
    // clears it, so closing again does not start the event a second time.
    if (!links.EventControllerExists()) links.CreateEventController();
    if (links.TakePopupOpenedAfterLevelComplete()) links.PlayMapEvent();
    if (Get(PopUpId::MapEvent)) Close(PopUpId::MapEvent);
}

void PopUpManager::ShowMapEventGameCompleteMessage() {
    // Shows the message once for as long as the links remember the flag. Links that do not
    // override it keep answering false, and then it shows on each call.
    if (Links().eventEndedShown()) return;
    Play(PopUpSound::Menu);
    Open(PopUpId::MapEventGameCompleteMessage);
    Links().SetEventEndedShown(true);
}

void PopUpManager::CloseMapEventGameCompleteMessage() {
    spdlog::info("CloseMapEventGameCompleteMessage called");
    Close(PopUpId::MapEventGameCompleteMessage);
}

void PopUpManager::ShowMapEventTreasureAcquired() {
    Links().SetRoomYearToCurrent();
    Links().FillTrophyRoom();
    Play(PopUpSound::Menu);
    Open(PopUpId::MapEventTreasureAcquired);
}

namespace {
// Holds event messages back until the player is past the tutorial deck, has reached the event
// level and has played more decks than the unskippable ones. With a limit of 5, five played decks
// are refused and the sixth lets the message through. The size is cast to int to keep the
// comparison signed.
bool EventMessageAllowed() {
    const auto& data = GameData::Instance();
    auto& links = PopUpLinks::Current();
    return !data.TutorialDeck && data.CurrentLevel >= links.getEventLevel() &&
           links.unskippableDecks() < static_cast<int>(data.PlayedDecks.size());
}
}  // namespace

void PopUpManager::ShowUpcomingEventPopup() {
    if (!EventMessageAllowed()) return;
    Open(PopUpId::MapEventStartingMessage);
    // Cleared only once the message has passed the test; a refused call leaves FirstLoaded as it
    // was for a later try.
    GameData::Instance().FirstLoaded = false;
}

void PopUpManager::ShowMapEventActiveMessage() {
    if (!EventMessageAllowed()) return;
    Open(PopUpId::MapEventActiveMessage);
}

void PopUpManager::ShowPlayerProfile() {
    // Set by ShowAvatarIsUnlocked; until then the request ends in the "is locked" popup.
    if (!GameData::Instance().showAvatarIsUnlockedDone) {
        ShowPlayerProfileIsLocked();
        return;
    }
    Play(PopUpSound::Menu);
    Links().ResetName();
    Open(PopUpId::playerProfile);
}

// Blocks all input, shows the bonus for kBonusGainedSeconds and then closes it by timer. The block
// taken here is released by CloseBonusGained, or by OnDestroy when the manager goes first;
// bonusGainedPending_ tells OnDestroy that it is still held.
void PopUpManager::ShowBonusGained() {
    if (auto* lock = UtilityCanvas::instance()) lock->BlockAllInputs();
    SetBar(PopUpBar::CoinBack, true);
    Play(PopUpSound::WorldOpen);
    Open(PopUpId::BonusGained);
    bonusGainedPending_ = true;
    Invoke("CloseBonusGained", kBonusGainedSeconds, [this] { CloseBonusGained(); });
}

void PopUpManager::CloseBonusGained() {
    // Needed when the close is called before the timer fires. Otherwise the timer would run it
    // again, release the input a second time and close popups opened in the meantime.
    CancelInvoke("CloseBonusGained");
    bonusGainedPending_ = false;
    Close(PopUpId::BonusGained);
    // Closes each screen a bonus can come from without asking which one was open, so these three
    // must cope with a popup that is already closed.
    CloseWheelSpin();
    CloseDailyBonus();
    CloseWheelReSpin();
    if (GameData::Instance().forcePlayGameAfterFeatureTutorial) Links().StartPlayTutorial();
    // Released last, so no tap gets through while the screens are closing and the tutorial is
    // starting.
    if (auto* lock = UtilityCanvas::instance()) lock->UnBlockAllInputs();
}

void PopUpManager::ShowWheelSpin() {
    auto& links = Links();
    Play(PopUpSound::Menu);
    // During the cooldown the wheel does not open and no bar is switched; the player gets a hint
    // with the remaining time.
    if (links.WheelInCoolDown()) {
        engine::GameObject* icon = links.WheelIconButton();
        auto* bubble = FloatingGameMessageManager::Instance();
        if (icon && bubble)
            bubble->ShowFloatingGameMessage(
                "Wheel Spin is locked.\nCome back in <color=blue>" + links.WheelTimerText() + "</color>",
                icon, 0, 3);
        // Runs even when there is no icon, so an implementation must accept null. Only the bubble
        // above needs both the icon and the message manager.
        links.PlayDisabledFx(icon);
        Play(PopUpSound::Message);
        return;
    }
    SetBar(PopUpBar::CoinBack, true);
    Open(PopUpId::WheelSpin);
}

void PopUpManager::CloseWheelSpin() {
    SetBar(PopUpBar::CoinBack, false);
    Close(PopUpId::WheelSpin);
    // The spin and back buttons are made usable on each close, so the next opening does not start
    // with them disabled.
    Links().EnableWheelButtons();
}

void PopUpManager::ShowWheelReSpin() {
    Links().CheckSetReSpinBtnUI();
    Play(PopUpSound::Menu);
    Open(PopUpId::WheelReSpin);
}

void PopUpManager::CloseWheelReSpin() {
    Play(PopUpSound::Menu);
    Close(PopUpId::WheelReSpin);
    SetBar(PopUpBar::CoinBack, false);
    Links().EnableCancelReSpinButton();
}

// Shared by the four feature announcements. doneFlag refers to a field of GameData, so setting it
// here changes the game's own state, and tutorialType must hold a FeatureTutorialType value
// because the cast does not check it.
void PopUpManager::ShowFeatureUnlocked(PopUpId id, int tutorialType, bool& doneFlag) {
    const auto type = static_cast<FeatureTutorialType>(tutorialType);
    auto& links = Links();
    const int mode = links.TutorialMode(type);
    // Leaves before the flag is touched, so in mode 3 the feature is not marked as announced.
    if (mode == 3) return;
    links.SetTutorialUI(type);
    // Mode 2 keeps the player in the tutorial: no way out but its own step.
    if (type != FeatureTutorialType::Event)
        if (auto* p = Get(id); p && p->_popup)
            for (auto* b : p->_popup->GetComponentsInChildren<engine::ui::Button>(true))
                b->gameObject().SetActive(mode != 2);
    Play(PopUpSound::WorldOpen);
    // Set before PlayerPrefManager::Set, which takes no argument and so has to find the new value
    // already in GameData.
    doneFlag = true;
    PlayerPrefManager::Set();
    Open(id);
}

void PopUpManager::ShowWheelSpinIsUnlocked() {
    ShowFeatureUnlocked(PopUpId::wheelSpinIsUnlocked, static_cast<int>(FeatureTutorialType::WheelSpin),
                        GameData::Instance().showWheelSpiIsUnlockedDone);
}
void PopUpManager::ShowDailyBonusIsUnlocked() {
    ShowFeatureUnlocked(PopUpId::dailyBonusIsUnlocked, static_cast<int>(FeatureTutorialType::DailyBonus),
                        GameData::Instance().showDailyBonusIsUnlockedDone);
}
void PopUpManager::ShowDailyChallengeIsUnlocked() {
    ShowFeatureUnlocked(PopUpId::dailyChallengeIsUnlocked,
                        static_cast<int>(FeatureTutorialType::DailyChallenge),
                        GameData::Instance().showDailyChallengeIsUnlockedDone);
}
void PopUpManager::ShowMapEventIsUnlocked() {
    ShowFeatureUnlocked(PopUpId::mapEventIsUnlocked, static_cast<int>(FeatureTutorialType::Event),
                        GameData::Instance().showEventIsUnlockedDone);
}

void PopUpManager::ShowAvatarIsUnlocked() {
    Play(PopUpSound::WorldOpen);
    // The same flag opens the way in ShowPlayerProfile. There is no tutorial mode for the avatar,
    // so this announcement skips the mode check and the button changes.
    GameData::Instance().showAvatarIsUnlockedDone = true;
    PlayerPrefManager::Set();
    Open(PopUpId::avatarIsUnlocked);
}

void PopUpManager::DecideNewGame() {
    const auto* logic = RulesContext::Current().managerLogic;
    // Without rules logic the count is taken as 0, which leads straight to the next level.
    const int moves = logic ? logic->moves : 0;
    // At 14 moves the new game goes ahead; from 15 on the player is first offered a power-up.
    // Tutorial decks are never held up.
    if (moves > 14 && !GameData::Instance().TutorialDeck) {
        ShowConsiderUsingAPowerUp();
        return;
    }
    // The game being left is reported before the next level is requested; the other way round, the
    // report would come after the move.
    Links().SendIncompleteGameStats(Interfaces::GameType::Regular);
    Links().OnNextLevelPressed();
}

// Works through a fixed list, so win, wheel, bonus and event popups stay open, and a new popup is
// covered only once its close is added here. Each call runs the full row close, with its sound,
// banner and bar steps, even if that popup was not open.
void PopUpManager::CloseAllPopUps() {
    CloseAddHint();
    CloseAddUndo();
    CloseNewGame();
    CloseNoConnection();
    CloseRestart();
    CloseRules();
    CloseSettings();
    CloseStats();
    CloseNoHintsLeft();
    CloseResumeGame(nullptr);
    CloseRestartSettings();
    ClosePlayerProfile();
    ClosePlayerProfileIsLocked();
}

void PopUpManager::OpenStore() {
    // Recorded before the store opens, so the answer is kept even if the player does not come back
    // to the game. OpenFeedback keeps the same order.
    GameData::Instance().ratingDone = true;
    PlayerPrefManager::Set();
    Links().onOpenStore();
}

void PopUpManager::OpenFeedback() {
    GameData::Instance().ratingDone = true;
    PlayerPrefManager::Set();
    Links().onOpenFeedback();
}

// Turns all marks off and then one on, so at most one is lit. Index 2 lights the third mark, while
// -1 or an index past the end leaves none lit. The three highlight setters below differ only in
// the list they pass.
void PopUpManager::SetMarks(std::vector<engine::ObjectHandle<engine::ui::Image>>& marks, int index) {
    for (auto& m : marks)
        if (auto* img = m.get()) img->SetEnabled(false);
    if (index >= 0 && index < static_cast<int>(marks.size()))
        if (auto* img = marks[static_cast<size_t>(index)].get()) img->SetEnabled(true);
}

void PopUpManager::SetBGHighlightEffect(int index) {
    SetMarks(BGhighlightEffect, index);
}
void PopUpManager::SetCardHighlightEffect(int index) {
    SetMarks(cardsHighlightEffect, index);
}
void PopUpManager::SetCardFaceHighlightEffect(int index) {
    SetMarks(cardsFaceHighlightEffect, index);
}

}  // namespace Quenbrook::Managers
