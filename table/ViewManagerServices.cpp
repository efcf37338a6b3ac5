/*
 * Carries the game controller's requests to the HUD, the sound player and the input lock. Each
 * forwarding call looks its target up afresh and does nothing when there is none, so a screen may
 * come or go during a deal without leaving a stale pointer here. Calls that must answer fall back
 * to a fixed value instead. Sounds are chosen by name from the members of SoundSettings, and one
 * shared object serves as the default implementation.
 */
#include "table/ViewManagerServices.h"

#include "engine/core/GameObject.h"
#include "screens/HUDController.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"

namespace Quenbrook::Managers {

void IViewManagerServices::ResetStatusBars() {
    if (auto* hud = Controllers::HUDController::instance()) hud->ResetStatusBars();
}

namespace {
// May return null, so each caller tests the result before using it.
Controllers::HUDController* Hud() {
    return Controllers::HUDController::instance();
}
}  // namespace

void IViewManagerServices::VisibleButtonComplete(bool visible) {
    if (auto* hud = Hud()) hud->VisibleButtonComplete(visible);
}
void IViewManagerServices::VisibleButtonsAction(bool visible, bool allowInput) {
    if (auto* hud = Hud()) hud->VisibleButtonsAction(visible, allowInput);
}
void IViewManagerServices::SwapPowerUpsPositionToLeft(bool left) {
    if (auto* hud = Hud()) hud->SwapPowerUpsPositionToLeft(left);
}
void IViewManagerServices::ResetPowerUpsButton() {
    if (auto* hud = Hud()) hud->ResetPowerUpsButton();
}
void IViewManagerServices::updateInventory() {
    if (auto* hud = Hud()) hud->updateInventory();
}
void IViewManagerServices::updateInventoryContinue(int undo, int hints) {
    if (auto* hud = Hud()) hud->updateInventoryContinue(undo, hints);
}
void IViewManagerServices::CheckSkippableDecksAllow() {
    if (auto* hud = Hud()) hud->CheckSkippableDecksAllow();
}
// The 7 seconds match the message's whole course: 1 s fading in, 2 s held and 4 s fading out.
void IViewManagerServices::ShowHudMessage(const std::string& text) {
    if (auto* hud = Hud()) hud->ShowGameMessage(text, 7.0f);
}
// Answers 1 rather than 0 when there is no HUD or its list is empty, so a caller that picks an
// index by the count never works with zero. Index 0 is then simply ignored by SetWinAnimation.
int IViewManagerServices::WinAnimationCount() {
    auto* hud = Hud();
    return hud && !hud->WinAnimations.empty() ? static_cast<int>(hud->WinAnimations.size()) : 1;
}
void IViewManagerServices::SetWinAnimation(int index, bool on) {
    auto* hud = Hud();
    // The index must lie inside the list: with 3 animations 0 to 2 are accepted, and -1 or 3 does
    // nothing.
    if (!hud || index < 0 || index >= static_cast<int>(hud->WinAnimations.size())) return;
    // A slot in range can still hold no object, in which case there is nothing to switch.
    if (auto* go = hud->WinAnimations[static_cast<size_t>(index)].get()) go->SetActive(on);
}
// One flag covers both directions: true fades the items out of the way, false brings them back.
// The two fades below work the same way.
void IViewManagerServices::FadeGameItems(bool fade) {
    if (auto* hud = Hud()) fade ? hud->FadeGameItems() : hud->UnFadeGameItems();
}
void IViewManagerServices::FadeDailyChallengeStamp(bool fade) {
    if (auto* hud = Hud()) fade ? hud->FadeDailyChallengeStamp() : hud->UnFadeDailyChallengeStamp();
}
void IViewManagerServices::FadeBottomHud(bool fade) {
    if (auto* hud = Hud()) fade ? hud->FadeBottomHud() : hud->UnFadeBottomHud();
}
void IViewManagerServices::SuspendLeftHand(bool suspend) {
    if (auto* hud = Hud()) hud->SuspendLeftHand(suspend);
}
bool IViewManagerServices::CheckCompleteChallenges(const std::string& date) {
    auto* hud = Hud();
    // Without a HUD the challenge counts as not completed.
    return hud && hud->CheckCompleteChallenges(date);
}
void IViewManagerServices::CheckDailyChallengeAvailable() {
    if (auto* hud = Hud()) hud->CheckDailyChallengeAvailable();
}
void IViewManagerServices::HudDailyChallengePressed() {
    if (auto* hud = Hud()) hud->OnDailyChallengePressed();
}

// Finds the clip by comparing the name with each member of SoundSettings in turn, and stops at the
// first match. A name that matches none plays nothing and reports no error, so a misspelt name
// shows up only as silence.
void IViewManagerServices::PlaySound(const std::string& clip, float delay) {
    auto* sounds = SoundsManger::instance();
    if (!sounds) return;
    for (auto& [name, member] : Utilites::SoundSettings::Instance().Members())
        if (name == clip) {
            // The member points to the clip's slot, which may be unset. A known name with an unset
            // clip stays silent, and the search still ends.
            if (*member) sounds->PlaySound(*member, delay);
            return;
        }
}

void IViewManagerServices::StopAllOneShotAudio() {
    if (auto* sounds = SoundsManger::instance()) sounds->StopAllOneShotAudio();
}
void IViewManagerServices::StopLoopingSound() {
    if (auto* sounds = SoundsManger::instance()) sounds->StopLoopingSound();
}
void IViewManagerServices::resetConsecutiveFoundationDrop() {
    if (auto* sounds = SoundsManger::instance()) sounds->resetConsecutiveFoundationDrop();
}

// Without a UtilityCanvas the request is dropped, so input stays open.
void IViewManagerServices::BlockAllInputs() {
    if (auto* lock = UtilityCanvas::instance()) lock->BlockAllInputs();
}
void IViewManagerServices::UnBlockAllInputs() {
    if (auto* lock = UtilityCanvas::instance()) lock->UnBlockAllInputs();
}
void IViewManagerServices::ShowWinAnimSkipScreen() {
    if (auto* lock = UtilityCanvas::instance()) lock->ShowWinAnimSkipScreen();
}
void IViewManagerServices::CloseWinAnimSkipScreen() {
    if (auto* lock = UtilityCanvas::instance()) lock->CloseWinAnimSkipScreen();
}

// The object is created on the first call and lives until the program ends. Callers share it and
// must not delete it.
IViewManagerServices& DefaultViewManagerServices() {
    static IViewManagerServices services;
    return services;
}

}  // namespace Quenbrook::Managers
