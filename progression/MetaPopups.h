#pragma once
// The progression content of a scene's popup registry. After
// PopUpManager::BuildForScene, one call fills the registry's progression
// shells that the scene has:
//   Progression::InstallMetaPopups(PopUpManager::BuildForScene(name, canvas));
// Home: the daily bonus and the prize wheel (with the respin offer) inside
// their popups, their status (badge, countdown, chain, lock label) on the
// HUD's feature buttons, the coin counters of the popup top bars and the
// bar's back button. Both scenes: the profile and the avatar unlock popup,
// the calendar with the month's trophy progress, the trophy room's daily
// shelf, the bonus-gained line; the table scene: the experience-gain popup
// (XP bar, gain and new-best lines) and the level-up popup (new level,
// unlocks, continue). It also points the meta-game hooks at the registry
// (MetaGameHooks bonus, respin and avatar hooks, the calendar's close) until
// the scene ends.
//
// The controllers sit on "Meta Controllers" under the registry's object, so
// they run while their popups are hidden. A shell the scene lacks is logged
// and its content skipped.
#include <string>

#include "screens/PopUpLinks.h"

namespace Quenbrook::Managers {
class PopUpManager;
}
class DailyBonusController;
class WheelSpinController;
class ProfileManager;
class CalenderController;
class RewardsController;
class ExpBarFillAnimator;

namespace Quenbrook::Progression {

struct MetaPopups {
    DailyBonusController* dailyBonus = nullptr;
    WheelSpinController* wheel = nullptr;
    ProfileManager* profile = nullptr;
    CalenderController* calendar = nullptr;
    RewardsController* rewards = nullptr;
    ExpBarFillAnimator* expBar = nullptr;  // the experience popup's bar
};

MetaPopups InstallMetaPopups(Managers::PopUpManager& popUps);

// The progression answers of the registry's links, over the scene's
// controllers (each call is skipped when its controller is absent). The
// scene's own links may derive from it to add the rest.
class MetaPopUpLinks : public Controllers::IPopUpLinks {
public:
    Controllers::PopUpStats ReadStats() override;
    void ResetAllStats() override;
    void ResetDates() override;
    void SetRoomYearToCurrent() override;
    void FillTrophyRoom() override;
    void ResetName() override;
    bool WheelInCoolDown() override;
    std::string WheelTimerText() override;
    engine::GameObject* WheelIconButton() override;
    void CheckSetReSpinBtnUI() override;
    void EnableWheelButtons() override;
    void EnableCancelReSpinButton() override;
};

}  // namespace Quenbrook::Progression
