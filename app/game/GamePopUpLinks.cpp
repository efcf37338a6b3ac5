/*
 * Carries out what the popups ask of the rest of the game: reading and resetting progress, driving
 * the event, wheel and profile controllers, and acting on popup buttons. The plain methods look up
 * one target and forward the call, with a neutral answer when it is absent. Button presses arrive
 * at OnPopUpButton as a popup name and a label; the power-ups get first refusal, then come a fixed
 * table of routes, the level-up popup and the look pickers of the settings. Routes hold function
 * pointers instead of scene objects, so the table can be shared by all scenes.
 */
#include "app/game/GamePopUpLinks.h"

#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "app/game/LinkLookups.h"
#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/review/KSReviewController.h"
#include "progression/CalenderController.h"
#include "progression/ProfileManager.h"
#include "progression/RewardsController.h"
#include "progression/StatsManager.h"
#include "progression/WheelSpinController.h"
#include "progression/events/EventController.h"
#include "progression/events/EventMapView.h"
#include "rules/state/DateTime.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "screens/effects/InGameFxManager.h"
#include "screens/tutorials/FeatureTutorialManager.h"
#include "table/ViewManager.h"
#include "table/powerups/PowerUpController.h"

namespace Quenbrook::Links {

using Controllers::HUDController;
using Managers::PopUpManager;

// As in the other remote getters here, the base class supplies the default, so a changed default
// belongs in IPopUpLinks.
int GamePopUpLinks::getWheelSpinUnlockLevel() {
    return RemoteInt("wheel_spin_unlock_level", IPopUpLinks::getWheelSpinUnlockLevel());
}
int GamePopUpLinks::getDailyBonusUnlockLevel() {
    return RemoteInt("daily_bonus_unlock_level", IPopUpLinks::getDailyBonusUnlockLevel());
}
int GamePopUpLinks::getDCLevel() {
    return RemoteInt("enable_dc_level", IPopUpLinks::getDCLevel());
}
int GamePopUpLinks::getEventLevel() {
    return RemoteInt("enable_event_level", IPopUpLinks::getEventLevel());
}
int GamePopUpLinks::getWheelRespinMethod() {
    return RemoteInt("wheel_respin_method", IPopUpLinks::getWheelRespinMethod());
}

// The banner calls pass over a missing facade without a report, unlike those in GameHUDLinks.
void GamePopUpLinks::HideBanner() {
    if (auto* ads = Ostrakit::MediationService::KSMediationBehaviour::Instance()) ads->HideBanner();
}
void GamePopUpLinks::ShowBanner() {
    if (auto* ads = Ostrakit::MediationService::KSMediationBehaviour::Instance()) ads->ShowBanner();
}

void GamePopUpLinks::onOpenStore() {
    if (auto* review = Ostrakit::ReviewModule::KSReviewController::Instance())
        review->onOpenStore();
    else
        Missing("review panel", "onOpenStore");
}
void GamePopUpLinks::onOpenFeedback() {
    if (auto* review = Ostrakit::ReviewModule::KSReviewController::Instance())
        review->onOpenFeedback();
    else
        Missing("review panel", "onOpenFeedback");
}

// Without a stats manager the popup gets a default-made PopUpStats.
Controllers::PopUpStats GamePopUpLinks::ReadStats() {
    auto* stats = Stats("ReadStats");
    if (!stats) return {};
    // Filled by position: the order must match the fields of PopUpStats, and a swap of two numbers
    // could still compile.
    return {stats->gamesWon, stats->shortestTime, stats->moves, stats->topScore, stats->gamesPlayed};
}

void GamePopUpLinks::ResetAllStats() {
    if (auto* stats = Stats("ResetAllStats")) stats->ResetAllStats();
}

void GamePopUpLinks::ResetDates() {
    if (auto* calendar = CalenderController::instance())
        calendar->ResetDates();
    else
        Missing("calendar", "ResetDates");
}

// Only stores the year, taken from the clock at the moment of the call; filling the room is the
// separate FillTrophyRoom.
void GamePopUpLinks::SetRoomYearToCurrent() {
    if (auto* rewards = RewardsController::Instance())
        rewards->roomYear = Utilites::DateTime::Now().Year();
    else
        Missing("trophy room", "SetRoomYearToCurrent");
}

void GamePopUpLinks::FillTrophyRoom() {
    if (auto* rewards = RewardsController::Instance())
        rewards->FillTrophyRoom();
    else
        Missing("trophy room", "FillTrophyRoom");
}

// With no event controller this stays false even after SetEventEndedShown(true), because the flag
// lives in the controller.
bool GamePopUpLinks::eventEndedShown() {
    auto* events = EventController::Instance();
    return events && events->eventEndedShown;
}
void GamePopUpLinks::SetEventEndedShown(bool shown) {
    if (auto* events = EventController::Instance()) events->eventEndedShown = shown;
}
void GamePopUpLinks::FillTrophies() {
    if (auto* events = EventController::Instance()) events->FillTrophies();
}
void GamePopUpLinks::MoveToNextLevel() {
    if (auto* events = EventController::Instance())
        events->MoveToNextLevel();
    else
        Missing("event controller", "MoveToNextLevel");
}
// Null when there are no gameplay map references or they have no complete button. The button
// belongs to the scene, so don't keep the pointer across a scene change.
engine::ui::Button* GamePopUpLinks::EventCompleteButton() {
    auto* refs = EventMapReferences::Gameplay();
    return refs ? refs->CompleteBtn.get() : nullptr;
}
bool GamePopUpLinks::EventControllerExists() {
    return EventController::Instance() != nullptr;
}
// No check for an existing controller is made here; EventControllerExists is there to be asked
// first.
void GamePopUpLinks::CreateEventController() {
    EventController::Create();
}
bool GamePopUpLinks::TakePopupOpenedAfterLevelComplete() {
    auto* events = EventController::Instance();
    return events && events->TakePopupOpenedAfterLevelComplete();
}
void GamePopUpLinks::PlayMapEvent() {
    if (auto* events = EventController::Instance())
        events->PlayMapEvent();
    else
        Missing("event controller", "PlayMapEvent");
}

void GamePopUpLinks::ResetName() {
    if (auto* profile = ProfileManager::Instance)
        profile->ResetName();
    else
        Missing("profile", "ResetName");
}

// False also when the scene has no wheel, so it doesn't prove that a spin is on offer.
bool GamePopUpLinks::WheelInCoolDown() {
    auto* wheel = WheelSpinController::Instance();
    return wheel && wheel->InCoolDown;
}

// The first label that exists wins, even if its text is empty; TimerText is read only when
// timmerWheel is absent. Without a wheel or a label the result is empty.
std::string GamePopUpLinks::WheelTimerText() {
    auto* wheel = WheelSpinController::Instance();
    if (!wheel) return {};
    if (auto* text = wheel->timmerWheel.get()) return text->text();
    if (auto* text = wheel->TimerText.get()) return text->text();
    return {};
}

// Null if the wheel or its icon is absent. The object is the scene's own, so use it at once.
engine::GameObject* GamePopUpLinks::WheelIconButton() {
    auto* wheel = WheelSpinController::Instance();
    auto* icon = wheel ? wheel->WheelIconBtn.get() : nullptr;
    return icon ? &icon->gameObject() : nullptr;
}

void GamePopUpLinks::CheckSetReSpinBtnUI() {
    if (auto* wheel = WheelSpinController::Instance()) wheel->CheckSetReSpinBtnUI();
}

// Each button is tested by itself, so a missing one doesn't keep the other disabled. The re-spin
// cancel button is not included; EnableCancelReSpinButton handles it.
void GamePopUpLinks::EnableWheelButtons() {
    auto* wheel = WheelSpinController::Instance();
    if (!wheel) return;
    if (auto* b = wheel->SpinBtn.get()) b->SetInteractable(true);
    if (auto* b = wheel->TopHUDBackBtn.get()) b->SetInteractable(true);
}

void GamePopUpLinks::PlayDisabledFx(engine::GameObject* target) {
    // A null target is accepted and simply plays nothing.
    if (auto* fx = InGameFxManager::Instance(); fx && target) fx->PlayDisabledFx(target);
}

// The three tutorial calls go to static functions, so no manager has to be looked up first.
int GamePopUpLinks::TutorialMode(Controllers::FeatureTutorialType type) {
    return FeatureTutorialManager::PopUpTutorialMode(type);
}
void GamePopUpLinks::SetTutorialUI(Controllers::FeatureTutorialType type) {
    FeatureTutorialManager::PopUpSetTutorialUI(type);
}
void GamePopUpLinks::StartPlayTutorial() {
    FeatureTutorialManager::PopUpStartPlayTutorial();
}

void GamePopUpLinks::EnableCancelReSpinButton() {
    auto* wheel = WheelSpinController::Instance();
    if (!wheel) return;
    if (auto* b = wheel->cancelReSpinBtn.get()) b->SetInteractable(true);
}

namespace {

// Runs fn before returning, so a lambda passed here may capture locals by reference, as
// SettingsPicker does. Without a HUD, fn is not run.
void WithHud(const char* call, const std::function<void(HUDController&)>& fn) {
    if (auto* hud = Hud(call)) fn(*hud);
}

// "Card Back 2" -> 1: the trailing number of a picker label, counted from 1.
int PickerIndex(const std::string& label, const std::string& prefix) {
    // At least one character must follow the prefix and its space: "Card Back 2" has 11 characters
    // against a minimum of 11, while a bare "Card Back" is turned away. This also keeps the parse
    // below from starting past the end.
    if (label.size() <= prefix.size() + 1 || label.compare(0, prefix.size() + 1, prefix + " ") != 0)
        return -1;
    int n = 0;
    const char* first = label.data() + prefix.size() + 1;
    const char* last = label.data() + label.size();
    auto [end, ec] = std::from_chars(first, last, n);
    // The whole rest must be a number from 1 up: "12" gives 11, while "2x" stops early, "0" and
    // "-3" are too small, and a number too big for int sets ec. All of these give -1.
    return ec == std::errc{} && end == last && n >= 1 ? n - 1 : -1;
}

// The look pickers of the settings popup: the HUD's setting for an index
// the art has; an index past the drawn sets changes nothing.
bool SettingsPicker(const std::string& button) {
    // The count is a function, so the size of the art set is asked at the press and not fixed when
    // the table is built.
    struct Picker {
        const char* prefix;
        int (*count)();
        void (HUDController::*pick)(int);
    };
    // A label can match one prefix at most, since the space after it is compared too, so the order
    // of the rows doesn't matter.
    static const Picker kPickers[] = {
        {"Table", engine::art::BackgroundCount, &HUDController::SetBg},
        {"Card Back", engine::art::CardBackCount, &HUDController::SetCardBack},
        {"Card Face", engine::art::FaceSetCount, &HUDController::CardsFaceImage},
    };
    for (const auto& p : kPickers) {
        const int index = PickerIndex(button, p.prefix);
        if (index < 0) continue;
        // With 4 sets drawn, "Table 4" gives index 3 and is applied; "Table 5" gives 4 and stops
        // here. True is returned because the button was recognised, which keeps the caller from
        // logging it as having no action.
        if (index >= p.count()) {
            spdlog::info("settings: no art for {} (only {})", button, p.count());
            return true;
        }
        WithHud("settings", [&](HUDController& hud) { (hud.*p.pick)(index); });
        return true;
    }
    // False means the label is no picker at all, and the caller goes on to log it.
    return false;
}

}  // namespace

// Handlers are tried in a fixed order and the first that accepts the press ends the search. Popup
// and label must match exactly, including case, so renaming a button in a scene means changing its
// route here.
void GamePopUpLinks::OnPopUpButton(const std::string& popup, const std::string& button) {
    using Action = std::function<void()>;
    // Turns a HUD method into an action that finds the HUD when pressed. Only the method pointer
    // is captured, by value, because the action outlives this call.
    auto hud = [](void (HUDController::*fn)()) -> Action {
        return [fn] { WithHud("popup button", [fn](HUDController& h) { (h.*fn)(); }); };
    };
    auto popups = [](void (PopUpManager::*fn)()) -> Action {
        return [fn] {
            if (auto* p = PopUps("popup button")) (p->*fn)();
        };
    };
    // The next regular deal, reported as leaving the current one.
    const Action nextDeal = [] {
        // The incomplete-game stats are sent first, while the deal being left is still the current
        // one. Both steps share one lookup, so without a HUD neither happens.
        WithHud("popup button", [](HUDController& h) {
            h.SendIncompleteGameStats(Interfaces::GameType::Regular);
            h.OnNextLevelPressed();
        });
    };
    // Built at the first press and kept for the whole process. Actions must therefore capture by
    // value and never hold a scene object or a reference to a local.
    static const std::vector<std::pair<std::pair<std::string, std::string>, Action>> routes{
        {{"addHint", "Watch Video"}, hud(&HUDController::ShowHintsAds)},
        {{"addUndo", "Watch Video"}, hud(&HUDController::ShowUndoAds)},
        {{"restart", "Restart"}, hud(&HUDController::OnRestartPressed)},
        {{"resumeGame", "Resume"}, hud(&HUDController::CloseContinuePopUp)},
        {{"resumeGame", "New Game"}, nextDeal},
        {{"exitGame", "Quit"}, hud(&HUDController::ExitGame)},
        {{"restartSettings", "Restart"}, hud(&HUDController::ToggleCardDrawMode)},
        {{"considerUsingAPowerUp", "New Game"},
         [nextDeal, close = popups(&PopUpManager::CloseConsiderUsingAPowerUp)] {
             // The popup is closed before the next deal is requested. The two actions look up
             // their targets separately, so a missing popup manager doesn't stop the deal.
             close();
             nextDeal();
         }},
        {{"win", "Restart"}, hud(&HUDController::OnRestartPressed)},
        {{"win", "New Game"}, hud(&HUDController::OnVictoryContinue)},
        {{"win", "Calendar"},
         [close = popups(&PopUpManager::CloseWin),
          calendar = hud(&HUDController::OnDailyChallengeBtnPressed)] {
             // The win popup goes away before the calendar is asked for.
             close();
             calendar();
         }},
        {{"WheelReSpin", "Spin"},
         [] {
             if (auto* wheel = WheelSpinController::Instance())
                 wheel->Respin();
             else
                 Missing("wheel", "WheelReSpin Spin");
         }},
    };
    // The power-up popups answer for their own buttons.
    if (auto* powerUps = Controllers::PowerUpController::Instance();
        powerUps && powerUps->OnPopUpButton(popup, button))
        return;
    // A plain search from the top: if a pair were listed twice, only the first would run.
    for (const auto& [key, action] : routes)
        if (key.first == popup && key.second == button) {
            action();
            return;
        }
    // The level-up popup's continue (whatever its label) leads on to the win popup.
    if (popup == "levelUp") {
        // The popup is closed before the controller continues, and each step runs even if the
        // other's target is missing.
        if (auto* p = PopUps("levelUp continue")) p->CloseLevelUp();
        if (auto* vm = Controller("levelUp continue")) vm->ShowLevelUpContinue();
        return;
    }
    // A settings label that is no picker falls through to the log line below.
    if (popup == "settings" && SettingsPicker(button)) return;
    spdlog::info("popup button '{}' of '{}' has no action", button, popup);
}

}  // namespace Quenbrook::Links
