#pragma once
// The popup registry's reach into remote values, statistics, the calendar
// and trophy room, the profile, the prize wheel, and the buttons whose
// action lives elsewhere (HUD flows, the win sequence's level-up continue,
// the settings' look pickers). Every call looks its target up when it runs.
#include <string>

#include "screens/PopUpLinks.h"

namespace Quenbrook::Links {

class GamePopUpLinks : public Controllers::IPopUpLinks {
public:
    int getWheelSpinUnlockLevel() override;
    int getDailyBonusUnlockLevel() override;
    int getDCLevel() override;
    int getEventLevel() override;
    int getWheelRespinMethod() override;

    void HideBanner() override;
    void ShowBanner() override;

    Controllers::PopUpStats ReadStats() override;
    void ResetAllStats() override;

    void ResetDates() override;
    void SetRoomYearToCurrent() override;
    void FillTrophyRoom() override;

    bool eventEndedShown() override;
    void SetEventEndedShown(bool shown) override;
    void FillTrophies() override;
    void MoveToNextLevel() override;
    engine::ui::Button* EventCompleteButton() override;
    bool EventControllerExists() override;
    void CreateEventController() override;
    bool TakePopupOpenedAfterLevelComplete() override;
    void PlayMapEvent() override;

    void ResetName() override;

    bool WheelInCoolDown() override;
    std::string WheelTimerText() override;
    engine::GameObject* WheelIconButton() override;
    void CheckSetReSpinBtnUI() override;
    void EnableWheelButtons() override;
    void PlayDisabledFx(engine::GameObject* target) override;
    void EnableCancelReSpinButton() override;

    int TutorialMode(Controllers::FeatureTutorialType type) override;
    void SetTutorialUI(Controllers::FeatureTutorialType type) override;
    void StartPlayTutorial() override;

    void onOpenStore() override;
    void onOpenFeedback() override;

    void OnPopUpButton(const std::string& popup, const std::string& button) override;
};

}  // namespace Quenbrook::Links
