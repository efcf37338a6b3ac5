// HUDController: the first frame, the unlock gates, the settings toggles, the
// back key, the pages, the message and the win-sequence fades.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/HUDController.h"
#include "screens/HUDLinks.h"
#include "screens/SoundsManger.h"

namespace Quenbrook::Controllers {

using Managers::PlayerPrefManager;
using Utilites::GameData;

namespace {
// An empty handle is skipped, so callers can pass scene references that this scene does not have.
void Show(const HUDController::Obj& obj, bool shown) {
    if (auto* o = obj.get()) o->SetActive(shown);
}
// Reads the position relative to the parent, the same space PlaceAt writes, so a recorded value
// can be put back unchanged.
engine::Vector2 LocalXY(const HUDController::Obj& pile) {
    if (auto* o = pile.get()) return {o->transform().localPosition().x, o->transform().localPosition().y};
    return {};
}
// The locked daily-challenge caption names its opening level, as the wheel
// and the daily bonus do; locked for another reason it reads "Locked".
void SetDCLockedCaption(const HUDController::Obj& caption, int level, int dcLevel) {
    // With dcLevel 5, level 3 reads "Unlocks at Level 5", while level 7, kept locked by too few
    // played decks, reads "Locked".
    auto* o = caption.get();
    auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    if (text) text->SetText(level < dcLevel ? "Unlocks at Level " + std::to_string(dcLevel) : "Locked");
}
// The depth is set to 0 on each move; only x and y are carried over from the recorded positions.
void PlaceAt(const HUDController::Obj& pile, float x, float y) {
    if (auto* o = pile.get()) o->transform().SetLocalPosition({x, y, 0});
}
}  // namespace

// --- first frame ---------------------------------------------------------------------

void HUDController::Start() {
    auto& data = GameData::Instance();
    auto& links = Links();
    const bool table = IsTableScene();
    if (table && data.TutorialDone) ShortButtonLock();
    unskippableDecks = links.getFTUXUnskippableDecks();
    if (table) {
        // The right-handed places must be recorded before setLeftHandedBtn below, which moves the
        // piles. Read after it, a left-handed player's piles would be recorded already mirrored.
        // The x of the waste is fixed because it depends on the draw mode, so only its y comes
        // from the scene.
        originalWastePosition = {313.0f, LocalXY(wasteTransform).y};
        originalDeckPosition = LocalXY(deckTransform);
        originalFoundationAPosition = LocalXY(foundationATransform);
        originalFoundationBPosition = LocalXY(foundationBTransform);
        originalFoundationCPosition = LocalXY(foundationCTransform);
        originalFoundationDPosition = LocalXY(foundationDTransform);
        CheckSkippableDecksAllow();
    }
    Show(bannerAdsContainer, false);
    if (gameControllerLocator) {
        // A null part of the answer leaves the pointer already held in place.
        const auto controller = gameControllerLocator();
        if (controller.hudActions) managerHUD = controller.hudActions;
        if (controller.cardActions) managerCardActions = controller.cardActions;
    }
    // The toggles flip these copies rather than the saved values, so both must agree before the
    // first press; otherwise that press would store the value already set.
    soundStatus = data.isSoundSet;
    deckTestModeStatus = data.isDeckTestOn;
    isLeftHandSet = data.isLeftHandSet;
    if (!managerLogic) managerLogic = RulesContext::Current().managerLogic;
    setSoundBtn();
    setDeckTestModeBtn();
    setLeftHandedBtn();
    setCardDrawModeBtn();
    setHighLightEffects();
    links.CheckReview();
    // A banner that throws is only logged, so the gates and the pending draw mode below are still
    // handled.
    try {
        links.ShowBanner();
    } catch (const std::exception& e) {
        spdlog::error("HUD: banner: {}", e.what());
    }
    // Called for its side effects, the closed new-game popup and the daily-challenge blips; the
    // result is not needed here.
    CheckDailyChallengeAvailable();
    CheckHUDBtn();
    links.UpdateViewSettings();
    transform().SetAsFirstSibling();
    // A draw mode picked on the home screen waits in this key as a request for one flip. It is
    // cleared before the flip is scheduled, so the next start of the table does not flip the mode
    // back. The home screen leaves the key alone.
    if (table && engine::PlayerPrefs::GetInt(kDrawModeKey, 0) == 1) {
        engine::PlayerPrefs::SetInt(kDrawModeKey, 0);
        Invoke("ToggleCardDrawMode", 0.4f, [this] { ToggleCardDrawMode(); });
    }
}

// Switches the action buttons off and schedules their return 0.4 s later.
void HUDController::ShortButtonLock() {
    for (auto& button : buttonsAction)
        if (auto* b = button.get()) b->SetInteractable(false);
    Invoke("ShortButtonLock", 0.4f, [this] {
        for (auto& button : buttonsAction)
            if (auto* b = button.get()) b->SetInteractable(true);
        // The loop above enables the daily-challenge button too, so the gates have to be applied
        // again after it.
        CheckHUDBtn();
    });
}

// The back key acts once per press: a held key does not reopen the exit popup every frame.
void HUDController::Update() {
    if (!engine::ui::Input::GetKeyDown(engine::ui::Key::Escape)) return;
    // An open popup gets the key first; the exit popup comes up only when none of them used it.
    if (Links().PopUpsHandleBackKey()) return;
    // Closing comes first, since the other order would close the exit popup as well.
    Links().CloseAllPopUps();
    Links().ShowExitGame();
}

// --- unlock gates ----------------------------------------------------------------------

void HUDController::CheckSkippableDecksAllow() {
    SkippableDeckRule(GameData::Instance().CurrentLevel);
}

// Opens or closes the event and daily-challenge entries from the saved progress. It relies on
// unskippableDecks, which Start fills in, and can be called again whenever that progress changes.
void HUDController::CheckHUDBtn() {
    const auto& data = GameData::Instance();
    auto& links = Links();
    const int played = static_cast<int>(data.PlayedDecks.size());
    // The two gates differ by one deck: events need more than unskippableDecks played, the daily
    // challenge at least that many. With 3 unskippable decks, the third played deck can open the
    // daily challenge and the fourth the events, given the levels are reached.
    const bool eventClosed =
        data.TutorialDeck || data.CurrentLevel < links.getEventLevel() || played <= unskippableDecks;
    if (eventClosed)
        DisableEvents();
    else
        UpdateEventNotificationAsync();

    const int dcLevel = links.getDCLevel();
    const bool dcClosed = data.TutorialDeck || data.CurrentLevel < dcLevel || played < unskippableDecks;
    // The size is checked first because the list is filled by the scene and may be too short to
    // hold element 1.
    auto* dcButton = buttonsAction.size() > 1 ? buttonsAction[1].get() : nullptr;
    if (!dcButton) spdlog::warn("HUD: no daily-challenge action button in the scene");
    if (dcClosed) {
        if (dcButton) dcButton->SetInteractable(false);
        if (auto* b = popupDcBtn.get()) b->gameObject().SetActive(false);
        Show(DcBtnChain, true);
        Show(DCUnlockedText, false);
        SetDCLockedCaption(DCLockedText, data.CurrentLevel, dcLevel);
        Show(DCLockedText, true);
    } else {
        if (dcButton) dcButton->SetInteractable(true);
        Show(DcBtnChain, false);
        Show(DCUnlockedText, true);
        Show(DCLockedText, false);
    }
    // With a deck waiting in DeckToLoad the popup offers no new game; the negative spacing draws
    // the column's remaining entries together.
    if (!data.DeckToLoad.empty()) {
        if (auto* column = NewGameBtnParent.get()) column->spacing = -100.0f;
        if (auto* b = popupNewGameBtn.get()) b->gameObject().SetActive(false);
    }
}

// eventStatus is cleared along with the objects so that the flag matches what is on screen.
void HUDController::DisableEvents() {
    eventStatus = false;
    Show(eventNotification, false);
    Show(eventNotification_placeholder, false);
    Show(eventButton, false);
}

// One wait at a time: the badge reads the state when the art is ready, so a
// second wait would only repeat it (and waits that never end would pile up).
void HUDController::UpdateEventNotificationAsync() {
    if (eventWaitRunning_) return;
    // Set before the start: a routine that finishes at once clears the flag itself, and setting it
    // afterwards would block later waits.
    eventWaitRunning_ = true;
    StartCoroutine(EventNotificationWait());
}

// Polls until the event art is ready, with no time limit, and only then reads the event state.
// Changes made during the wait therefore count, and a completed event hides the badge and the
// button.
engine::Routine HUDController::EventNotificationWait() {
    while (!Links().EventGraphicsUpdated()) co_await engine::WaitForSeconds{0.001f};
    eventWaitRunning_ = false;
    const auto& data = GameData::Instance();
    eventStatus = data.isEventSet && !data.eventCompleted;
    Show(eventNotification, eventStatus);
    Show(eventNotification_placeholder, eventStatus);
    Show(eventButton, eventStatus);
}

// Changes only whether the button takes presses; whether it is shown is up to the event gate.
void HUDController::SetEventBtnInteractivity(bool status) {
    auto* obj = eventButton.get();
    if (!obj) return;
    if (auto* b = obj->GetComponent<engine::ui::Button>()) b->SetInteractable(status);
}

// Returns true when today's challenge is already won, not when it can be played. Each call also
// closes the new-game popup and refreshes the blips.
bool HUDController::CheckDailyChallengeAvailable() {
    Links().CloseNewGame();
    const auto today = PlayerPrefManager::ConvertDatetoString(Utilites::DateTime::Today());
    const bool won = CheckCompleteChallenges(today);
    DailyChallengeNotifyBilp(won);
    return won;
}

// The status means "won today": true hides both blips, false shows them.
void HUDController::DailyChallengeNotifyBilp(bool status) {
    Show(DailyChallengeBilp1, !status);
    Show(DailyChallengeBilp2, !status);
}

// Returns the deck index stored for a date, or -1 both for an empty library and for a date it does
// not hold.
int HUDController::listIndex(const std::string& date) const {
    std::string key = date;
    // Library entries are matched without hyphens, so they are taken out of a copy of the date
    // first.
    key.erase(std::remove(key.begin(), key.end(), '-'), key.end());
    const auto& library = GameData::Instance().DateLibrary;
    if (library.empty()) {
        spdlog::info("Dictionary NULL");
        return -1;
    }
    for (const auto& entry : library)
        if (entry.DateStr == key) return entry.indexOfDeck;
    return -1;
}

// Compares the date exactly as given, hyphens included, unlike listIndex; callers need the format
// of ConvertDatetoString.
bool HUDController::CheckCompleteChallenges(const std::string& date) const {
    for (const auto& entry : GameData::Instance().CompleteChallenges)
        if (entry.DateStr == date) return true;
    return false;
}

// --- settings toggles ----------------------------------------------------------------------

void HUDController::SetPair(const Btn& on, const Btn& off, bool isOn) {
    // The button of the current state is disabled and its counterpart can be pressed: with sound
    // on, soundsOn is inactive and soundsOff takes the press. For the draw modes "on" stands for
    // one card.
    if (auto* b = on.get()) b->SetInteractable(!isOn);
    if (auto* b = off.get()) b->SetInteractable(isOn);
}

void HUDController::setSoundBtn() {
    SetPair(soundsOn, soundsOff, GameData::Instance().isSoundSet);
}
void HUDController::setDeckTestModeBtn() {
    SetPair(deckTestModeOn, deckTestModeOff, GameData::Instance().isDeckTestOn);
}
void HUDController::setLeftHandedBtn() {
    SetPair(leftHandOn, leftHandOff, GameData::Instance().isLeftHandSet);
    // Only the table has recorded pile places to lay out from, so the home screen just sets the
    // buttons.
    if (IsTableScene()) UpdateHandedness();
}
void HUDController::setCardDrawModeBtn() {
    SetPair(drawOneBtn, drawThreeBtn, GameData::Instance().isOneCardSet);
    SetPair(largeCardsOn, largeCardsOff, GameData::Instance().isLargeCardSet);
}
void HUDController::setHighLightEffects() {
    const auto& data = GameData::Instance();
    Links().SetBGHighlightEffect(data.visualPlayBackgroundSet);
    Links().SetCardHighlightEffect(data.visualCardBacksSet);
    Links().SetCardFaceHighlightEffect(data.visualCardFacesSet);
}

void HUDController::ToggleSounds() {
    const bool value = !soundStatus;
    // The new value goes into GameData before Set, so the save includes it.
    GameData::Instance().isSoundSet = value;
    SetPair(soundsOn, soundsOff, value);
    PlayerPrefManager::Set();
    soundStatus = value;
    PlayMenu();
}

void HUDController::ToggleLeftHand() {
    const bool value = !isLeftHandSet;
    GameData::Instance().isLeftHandSet = value;
    SetPair(leftHandOn, leftHandOff, value);
    PlayerPrefManager::Set();
    isLeftHandSet = value;
    // The layout reads GameData, not isLeftHandSet, so the new value has to be stored there before
    // this call.
    UpdateHandedness();
    PlayMenu();
}

void HUDController::ToggleDeveloperOptions() {
    auto& data = GameData::Instance();
    // Requested in both directions, on entering the test deck and on leaving it.
    data.resetDeck = true;
    const bool value = !deckTestModeStatus;
    data.isDeckTestOn = value;
    SetPair(deckTestModeOn, deckTestModeOff, value);
    PlayerPrefManager::Set();
    deckTestModeStatus = value;
    PlayMenu();
}

// Shows the pair as it would look after the change but leaves isOneCardSet and the pending request
// untouched.
void HUDController::ToggleCardDrawModeHomepage() {
    SetPair(drawOneBtn, drawThreeBtn, !GameData::Instance().isOneCardSet);
    PlayMenu();
    Links().CloseRestartSettings();
}

void HUDController::ChooseCardDrawModeHomepage(bool oneCard) {
    SetPair(drawOneBtn, drawThreeBtn, oneCard);
    // The key says whether to flip, not which mode to use. With one card saved, picking three
    // stores 1 and the next table start flips the mode; picking one again stores 0 and nothing
    // changes.
    engine::PlayerPrefs::SetInt(kDrawModeKey, oneCard != GameData::Instance().isOneCardSet ? 1 : 0);
    PlayMenu();
    Links().CloseRestartSettings();
}

// Requests a flip unconditionally; Start of the table scene carries it out.
void HUDController::SetCardDrawMode() {
    engine::PlayerPrefs::SetInt(kDrawModeKey, 1);
}

// Flips the mode at once. On the table it also moves the waste and restarts the game, which comes
// last so that the new mode is already stored when the restart begins.
void HUDController::ToggleCardDrawMode() {
    auto& data = GameData::Instance();
    const bool mode = !data.isOneCardSet;
    const bool table = IsTableScene();
    if (table) Links().SetWastePileTransform(mode);
    SetPair(drawOneBtn, drawThreeBtn, mode);
    data.isOneCardSet = mode;
    if (table) UpdateHandedness();  // the left-handed waste stays at its place in both modes
    PlayerPrefManager::Set();
    PlayMenu();
    Links().CloseRestartSettings();
    if (table) simpleRestart();
}

// The same flip for the table only: it has no scene check, plays no click and leaves the restart
// settings popup as it is.
void HUDController::ChangeCardDrawMode() {
    auto& data = GameData::Instance();
    const bool mode = !data.isOneCardSet;
    Links().SetWastePileTransform(mode);
    SetPair(drawOneBtn, drawThreeBtn, mode);
    data.isOneCardSet = mode;
    UpdateHandedness();
    PlayerPrefManager::Set();
    simpleRestart();
}

// Saved at once: on the home screen no table touch would save it later.
// The table re-skins every card at once with the other face layout.
void HUDController::CardFaceMode(bool pem) {
    const bool table = IsTableScene();
    // The range belongs to the face layout, -77 for larger cards and -90 for regular ones, so it
    // is set before the cards are refreshed.
    if (table) Links().SetOpenCardRange(pem ? -77.0f : -90.0f);
    GameData::Instance().isLargeCardSet = pem;
    if (table) Links().UpdateViewSettings();
    SetPair(largeCardsOn, largeCardsOff, pem);
    PlayerPrefManager::Set();
    PlayMenu();
}

void HUDController::CardsFaceImage(int index) {
    GameData::Instance().visualCardFacesSet = index;
    PlayerPrefManager::Set();
    // On the home screen the choice is only saved and highlighted.
    if (IsTableScene()) Links().UpdateViewSettings();
    Links().SetCardFaceHighlightEffect(index);
}

void HUDController::SetCardBack(int index) {
    PlayMenu();
    GameData::Instance().visualCardBacksSet = index;
    PlayerPrefManager::Set();
    // The refresh comes after the index is stored and, unlike the one for card faces, runs in both
    // scenes.
    Links().UpdateViewSettings();
    Links().SetCardHighlightEffect(index);
}

void HUDController::SetBg(int index) {
    PlayMenu();
    GameData::Instance().visualPlayBackgroundSet = index;
    PlayerPrefManager::Set();
    Links().UpdateViewSettings();
    Links().SetBGHighlightEffect(index);
}

void HUDController::SuspendLeftHand(bool suspend) {
    // A flag rather than a count: a single call with false ends the suspension however often it
    // was requested.
    leftHandSuspended_ = suspend;
    UpdateHandedness();
}

// Works from the recorded places rather than the current ones, so repeated calls give the same
// layout and never mirror twice. The waste is the exception: its current y is kept and only its x
// is set.
void HUDController::UpdateHandedness() {
    const float wasteY = LocalXY(wasteTransform).y;
    if (GameData::Instance().isLeftHandSet && !leftHandSuspended_) {
        PlaceAt(deckTransform, -originalDeckPosition.x, originalDeckPosition.y);
        PlaceAt(wasteTransform, -313.0f, wasteY);
        // Mirroring alone would reverse the foundations, so each takes the mirrored place of its
        // opposite. With A to D at x 10, 20, 30 and 40, A goes to -40 and D to -10, and the order
        // from left to right stays A to D.
        PlaceAt(foundationATransform, -originalFoundationDPosition.x, originalFoundationDPosition.y);
        PlaceAt(foundationBTransform, -originalFoundationCPosition.x, originalFoundationCPosition.y);
        PlaceAt(foundationCTransform, -originalFoundationBPosition.x, originalFoundationBPosition.y);
        PlaceAt(foundationDTransform, -originalFoundationAPosition.x, originalFoundationAPosition.y);
    } else {
        PlaceAt(deckTransform, originalDeckPosition.x, originalDeckPosition.y);
        // In the right-handed layout the waste sits at 313 with one card and at 156.6 with three,
        // so isOneCardSet must be up to date before this runs.
        PlaceAt(wasteTransform, GameData::Instance().isOneCardSet ? 313.0f : 156.6f, wasteY);
        PlaceAt(foundationATransform, originalFoundationAPosition.x, originalFoundationAPosition.y);
        PlaceAt(foundationBTransform, originalFoundationBPosition.x, originalFoundationBPosition.y);
        PlaceAt(foundationCTransform, originalFoundationCPosition.x, originalFoundationCPosition.y);
        PlaceAt(foundationDTransform, originalFoundationDPosition.x, originalFoundationDPosition.y);
    }
}

// --- pages --------------------------------------------------------------------------------

void HUDController::OnPrivacyPolicy() {
    PlayMenu();
    // The page opens 0.2 s after the press rather than in the same call as the menu sound.
    Invoke("OpenPrivacyPolicy", 0.2f, [this] { OpenPrivacyPolicy(); });
}

void HUDController::OnTermsOfService() {
    PlayMenu();
    Invoke("OpenTermsOfService", 0.2f, [this] { OpenTermsOfService(); });
}

void HUDController::OpenPrivacyPolicy() {
    OpenPage("/privacy/", privacyPageBtn);
}
void HUDController::OpenTermsOfService() {
    OpenPage("/terms-of-service/", termsPageBtn);
}

// A page that cannot be opened says so in the bubble over its button.
void HUDController::OpenPage(const char* path, const Obj& button) {
    // The paths begin with a slash, so trailing slashes are cut from the host to avoid a double
    // one.
    std::string host = Links().WebHost();
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The host must start with the https scheme; an empty or other host goes straight to the
    // warning without calling the opener.
    if (host.rfind("https://", 0) == 0 && platform::UrlOpener::Open(host + path)) return;
    spdlog::warn("HUD: could not open {} (web host '{}')", path, host);
    auto* bubble = FloatingGameMessageManager::Instance();
    if (!bubble) return;
    if (auto* target = button.get())
        bubble->ShowFloatingGameMessage(kPageNotOpened, target, 0, 3.0f);
    else
        bubble->ShowFloatingGameMessage(kPageNotOpened, 3.0f);
}

// --- messages ---------------------------------------------------------------------------------

void HUDController::ChangeGameMessage(const std::string& message) {
    // Both texts are written together so that they hold the same message.
    if (auto* t = canvasTextAppear.get()) t->SetText(message);
    if (auto* t = canvasTextAppearBackdropLength.get()) t->SetText(message);
}

void HUDController::ShowGameMessage(const std::string& message, float totalDuration) {
    // An empty message keeps the previous text and just plays the fade again.
    if (!message.empty()) ChangeGameMessage(message);
    auto* group = MessagesCanvas.get();
    if (!group) {
        spdlog::warn("HUD: no message canvas for '{}'", message);
        return;
    }
    // A message still on screen is cut off and made invisible, so the new one fades in from zero
    // instead of competing for the same alpha.
    if (engine::Tweens::IsTweening(group)) {
        engine::Tweens::Kill(group);
        group->SetAlpha(0);
    }
    // A hide left over from ShowDeveloperModeMessage would otherwise fade this message out midway.
    CancelInvoke("HideNoUndoText");
    const float t = totalDuration;
    auto sequence = engine::Tweens::NewSequence();
    // Ties the sequence to the group, which lets the IsTweening and Kill calls above find it when
    // the next message arrives.
    sequence.SetTarget(group);
    // The three parts add up to the whole duration, and the middle one, from 1 to 1, just holds
    // the message. For 4 s that is 0.5 s in, 3 s steady and 0.5 s out.
    sequence.Append(engine::Tweens::Fade(*group, 1.0f, 0.125f * t));
    sequence.Append(engine::Tweens::Fade(*group, 1.0f, 0.75f * t));
    sequence.Append(engine::Tweens::Fade(*group, 0.0f, 0.125f * t));
}

// A slow variant: 5 s in, 1 s of waiting and 4 s out, about 10 s in all. Unlike ShowGameMessage,
// it writes an empty message as well, which clears the text.
void HUDController::ShowDeveloperModeMessage(const std::string& message) {
    ChangeGameMessage(message);
    auto* group = MessagesCanvas.get();
    if (!group) return;
    engine::Tweens::Kill(group);
    engine::Tweens::Fade(*group, 1.0f, 5.0f).OnComplete([this] {
        Invoke("HideNoUndoText", 1.0f, [this] { HideNoUndoText(); });
    });
}

void HUDController::HideNoUndoText() {
    if (auto* group = MessagesCanvas.get()) engine::Tweens::Fade(*group, 0.0f, 4.0f);
}

// --- win-sequence fades --------------------------------------------------------------------------

void HUDController::FadeOut(const Ref<engine::ui::CanvasGroup>& group) {
    if (group) StartCoroutine(FadeRoutine(group));
}

// The handle is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine HUDController::FadeRoutine(Ref<engine::ui::CanvasGroup> group) {
    float elapsed = 0;
    while (elapsed < 0.25f) {
        // The group is looked up again each frame, since it may be destroyed between frames. The
        // alpha follows the elapsed time: 0.1 s in, it is 0.6.
        if (auto* g = group.get()) g->SetAlpha(1.0f - elapsed / 0.25f);
        elapsed += engine::Time::deltaTime;
        co_await engine::WaitForFrame{};
    }
    // The last pass of the loop still leaves some alpha, as its elapsed time is below 0.25, so the
    // end value is set here.
    if (auto* g = group.get()) g->SetAlpha(0);
}

void HUDController::FadeGameItems() {
    FadeOut(gameItemsContainer);
}
void HUDController::FadeBottomHud() {
    FadeOut(bottomHudContainer);
}
void HUDController::FadeDailyChallengeStamp() {
    FadeOut(dailyChallengeStampContainer);
}
// The way back is a single step to full alpha, with no routine.
void HUDController::UnFadeGameItems() {
    if (auto* g = gameItemsContainer.get()) g->SetAlpha(1);
}
void HUDController::UnFadeBottomHud() {
    if (auto* g = bottomHudContainer.get()) g->SetAlpha(1);
}
void HUDController::UnFadeDailyChallengeStamp() {
    if (auto* g = dailyChallengeStampContainer.get()) g->SetAlpha(1);
}
void HUDController::VisibleLayout(bool visible) {
    // Switches the whole object on or off, unlike the fades, which change only a group's alpha.
    Show(portraitLayout, visible);
}

}  // namespace Quenbrook::Controllers
