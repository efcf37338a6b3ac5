#pragma once
// Builds the home scene's daily-bonus and prize-wheel pieces by code (there
// is no editor): the home icons, the bonus popup with its seven days, the
// wheel popup with both wheels and the respin offer, every object wired to
// its controller. The controllers start on the next frame.
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
}

class DailyBonusController;
class WheelSpinController;
class WheelSpinRotation;
class ProfileManager;

namespace Quenbrook::Progression {

// Where a panel's pieces go when the scene already has their frames (the
// home HUD's feature button, the popup registry's panels). Unset members:
// the builder draws its own.
struct PanelHost {
    // A button to decorate with the badge, countdown, chain and lock label
    // (its child "Caption" becomes IconText); null: a drawn icon tile.
    engine::GameObject* icon = nullptr;
    // Parent of the popup's content, drawn as an untitled inset; null: a
    // titled popup under the holder.
    engine::Transform* popup = nullptr;
    // Wheel: parent of the respin offer's content.
    engine::Transform* reSpinOffer = nullptr;
    // Wheel: the back button (TopHUDBackBtn); null: a drawn one.
    engine::ui::Button* backButton = nullptr;
    // Profile: parent of the unlock popup's content.
    engine::Transform* purchase = nullptr;
};

struct DailyBonusPanel {
    engine::GameObject* icon = nullptr;   // "DailyBonusIcon", or the host's icon
    engine::GameObject* popup = nullptr;  // "DailyBonusPopup"
    DailyBonusController* controller = nullptr;
};
// Icon at (-380, -700) and the popup centred, under `parent` (a canvas root).
// The controller sits on the holder under `parent`, which must stay active.
DailyBonusPanel BuildDailyBonusPanel(engine::Transform* parent, const PanelHost& host = {});

struct WheelPanel {
    engine::GameObject* icon = nullptr;         // "WheelIcon", or the host's icon
    engine::GameObject* popup = nullptr;        // "WheelSpinPopup"
    engine::GameObject* reSpinOffer = nullptr;  // "WheelReSpinPopup" (hidden)
    WheelSpinController* controller = nullptr;  // on "WheelSpinController"
    WheelSpinRotation* wheel = nullptr;
    WheelSpinRotation* reSpinWheel = nullptr;
};
WheelPanel BuildWheelPanel(engine::Transform* parent, const PanelHost& host = {});

struct ProfilePanel {
    engine::GameObject* popup = nullptr;          // "PlayerProfilePopup"
    engine::GameObject* purchasePopup = nullptr;  // "PurchaseAvatarPopup" (hidden)
    ProfileManager* manager = nullptr;
};
// One avatar button per entry of GameData.avatarData, in a grid of four.
// With a host the manager sits on "ProfileManager" under `parent`, else on the popup.
ProfilePanel BuildProfilePanel(engine::Transform* parent, const PanelHost& host = {});

}  // namespace Quenbrook::Progression
