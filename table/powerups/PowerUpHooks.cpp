/*
 * Passes the power-ups' requests on to the scene around them. Each call first looks for a hook,
 * which replaces the default entirely, and otherwise uses whatever live HUD, canvas or sound
 * manager it finds. Missing objects lead to a warning or to nothing at all.
 */
#include "table/powerups/PowerUpHooks.h"

#include <spdlog/spdlog.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/HUDController.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"
#include "table/powerups/PowerUpController.h"

namespace Quenbrook::Utilites {

// The argument means visible, not locked: true gives buttons and input back, false takes them
// away.
void PowerUpHooks::LockHud(bool visible) {
    if (VisibleButtonsAction) {
        VisibleButtonsAction(visible);
        return;
    }
    if (auto* hud = Controllers::HUDController::instance()) {
        hud->VisibleButtonsAction(visible, visible);
        return;
    }
    if (auto* lock = UtilityCanvas::instance()) visible ? lock->UnBlockAllInputs() : lock->BlockAllInputs();
    if (auto* powerUps = Controllers::PowerUpController::Instance()) powerUps->EnablePowerUps(visible);
}

void PowerUpHooks::Message(const std::string& text) {
    if (ShowMessage) {
        ShowMessage(text);
        return;
    }
    auto* hud = Controllers::HUDController::instance();
    if (!hud) {
        spdlog::warn("PowerUps: no HUD for the message '{}'", text);
        return;
    }
    hud->ChangeGameMessage(text);
    auto* group = hud->MessagesCanvas.get();
    if (!group) return;
    // Ends fades still running on the group, so an earlier message cannot fade out the new text.
    // SetTarget below ties the new sequence to the group for the same purpose.
    engine::Tweens::Kill(group);
    auto sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(group);
    sequence.Append(engine::Tweens::Fade(*group, 1.0f, 2.0f).SetEase(engine::Ease::Linear));
    sequence.Append(engine::Tweens::Fade(*group, 0.0f, 4.0f).SetEase(engine::Ease::Linear));
}

void PowerUpHooks::Sound(const std::string& clip, float delay) {
    if (PlaySound) {
        PlaySound(clip, delay);
        return;
    }
    auto* sounds = Managers::SoundsManger::instance();
    if (!sounds) return;
    for (auto& [name, member] : SoundSettings::Instance().Members())
        if (name == clip) {
            if (*member) sounds->PlaySound(*member, delay);
            return;
        }
}

}  // namespace Quenbrook::Utilites
