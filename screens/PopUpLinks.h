#pragma once
// What the popup registry asks of subsystems it cannot link against: remote
// values, the ads banner, lifetime statistics, the calendar, the live-event
// controller, the wheel, the profile, the trophy room, the feature tutorials,
// the review module and the table's controller. The scene (or the app) binds
// one implementation with PopUpLinks::Bind; every unbound call does nothing
// and answers the in-code remote defaults, "no wheel cooldown", "no event
// controller", so a scene with a missing piece keeps working.
#include <string>

#include "rules/context/IHUDReports.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace Quenbrook::Controllers {

// The five lifetime figures of StatsManager.
struct PopUpStats {
    int gamesWon = 0;
    int shortestTime = 0;
    int moves = 0;
    int topScore = 0;
    int gamesPlayed = 0;
};

// Feature tutorial types (FeatureTutorialManager.SetTutorialUI).
enum class FeatureTutorialType { WheelSpin, DailyBonus, DailyChallenge, Event };

class IPopUpLinks {
public:
    virtual ~IPopUpLinks() = default;

    // --- remote configuration (FirebaseManager) ---
    virtual int getWheelSpinUnlockLevel() { return 2; }
    virtual int getDailyBonusUnlockLevel() { return 1; }
    virtual int getDCLevel() { return 4; }
    virtual int getEventLevel() { return 5; }
    virtual int getWheelRespinMethod() { return 1; }

    // --- ads facade (KSMediationBehaviour) ---
    virtual void HideBanner() {}
    virtual void ShowBanner() {}

    // --- statistics (StatsManager.Instance) ---
    virtual PopUpStats ReadStats() { return {}; }
    virtual void ResetAllStats() {}

    // --- HUD (default: the scene's HUDController, when it has one) ---
    virtual void SendIncompleteGameStats(Interfaces::GameType type);
    virtual void OnNextLevelPressed();
    // HUDController.instance.unskippableDecks; 5 without a HUD.
    virtual int unskippableDecks();

    // --- calendar, trophies (CalenderController, RewardsController) ---
    virtual void ResetDates() {}
    // RewardsController.roomYear := the current year.
    virtual void SetRoomYearToCurrent() {}
    virtual void FillTrophyRoom() {}

    // --- live events (EventController, GameplayReferences) ---
    virtual bool eventEndedShown() { return false; }
    virtual void SetEventEndedShown(bool) {}
    virtual void FillTrophies() {}
    virtual void MoveToNextLevel() {}
    // GameplayReferences.instance.completeButton; null when the scene has none.
    virtual engine::ui::Button* EventCompleteButton() { return nullptr; }
    virtual bool EventControllerExists() { return false; }
    // A new event controller from the scene's template, with a new content
    // downloader (GameplayReferences.eventController / assetBundleServerManager).
    virtual void CreateEventController() {}
    // Reads and clears EventController.Instance.isPopupOpenedAfterLevelComplete.
    virtual bool TakePopupOpenedAfterLevelComplete() { return false; }
    virtual void PlayMapEvent() {}

    // --- profile (ProfileManager) ---
    virtual void ResetName() {}

    // --- wheel (WheelSpinController, InGameFxManager) ---
    virtual bool WheelInCoolDown() { return false; }
    virtual std::string WheelTimerText() { return {}; }
    // The wheel's icon button object (WheelIconBtn); null when the scene has none.
    virtual engine::GameObject* WheelIconButton() { return nullptr; }
    virtual void PlayDisabledFx(engine::GameObject*) {}
    virtual void CheckSetReSpinBtnUI() {}
    // SpinBtn and TopHUDBackBtn interactable.
    virtual void EnableWheelButtons() {}
    virtual void EnableCancelReSpinButton() {}

    // --- feature tutorials (FeatureTutorialController, FeatureTutorialManager) ---
    virtual int TutorialMode(FeatureTutorialType) { return 1; }
    // Shows the popup's close and OK buttons unless the mode is 2.
    virtual void SetTutorialUI(FeatureTutorialType) {}
    virtual void StartPlayTutorial() {}

    // --- review (KSReviewController) ---
    virtual void onOpenStore() {}
    virtual void onOpenFeedback() {}

    // --- popup buttons whose action lives elsewhere ---
    // A tap on a popup button the registry does not serve itself ("Watch
    // Video" of "addHint", "Restart" of "win", "Use" of "useMagicWand", ...).
    virtual void OnPopUpButton(const std::string& /*popup*/, const std::string& /*button*/) {}
};

class PopUpLinks {
public:
    static IPopUpLinks& Current();
    // Not owned; null restores the do-nothing links.
    static void Bind(IPopUpLinks* links);
};

}  // namespace Quenbrook::Controllers
