#pragma once
// Builds the home scene's daily-bonus and prize-wheel pieces by code (there
// is no editor): the home icons, the bonus popup with its seven days, the
// wheel popup with both wheels and the respin offer, every object wired to
// its controller. The controllers start on the next frame.
#include "engine/core/GameObject.h"

class DailyBonusController;
class WheelSpinController;
class WheelSpinRotation;
class ProfileManager;

namespace Quenbrook::Progression {

struct DailyBonusPanel {
    engine::GameObject* icon = nullptr;   // "DailyBonusIcon"
    engine::GameObject* popup = nullptr;  // "DailyBonusPopup"
    DailyBonusController* controller = nullptr;
};
// Icon at (-380, -700) and the popup centred, under `parent` (a canvas root).
DailyBonusPanel BuildDailyBonusPanel(engine::Transform* parent);

struct WheelPanel {
    engine::GameObject* icon = nullptr;         // "WheelIcon"
    engine::GameObject* popup = nullptr;        // "WheelSpinPopup"
    engine::GameObject* reSpinOffer = nullptr;  // "WheelReSpinPopup" (hidden)
    WheelSpinController* controller = nullptr;  // on "WheelSpinController"
    WheelSpinRotation* wheel = nullptr;
    WheelSpinRotation* reSpinWheel = nullptr;
};
WheelPanel BuildWheelPanel(engine::Transform* parent);

struct ProfilePanel {
    engine::GameObject* popup = nullptr;          // "PlayerProfilePopup"
    engine::GameObject* purchasePopup = nullptr;  // "PurchaseAvatarPopup" (hidden)
    ProfileManager* manager = nullptr;
};
// One avatar button per entry of GameData.avatarData, in a grid of four.
ProfilePanel BuildProfilePanel(engine::Transform* parent);

}  // namespace Quenbrook::Progression
