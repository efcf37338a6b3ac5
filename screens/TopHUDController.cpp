/*
 * Keeps one registered controller and switches bar objects on request. No method touches a bar
 * other than its own, so a caller swapping bars must disable the old one itself. A bar whose
 * handle is empty is skipped.
 */
#include "screens/TopHUDController.h"

#include "engine/core/GameObject.h"

namespace {

void SetShown(const engine::ObjectHandle<engine::GameObject>& bar, bool shown) {
    if (auto* g = bar.get()) g->SetActive(shown);
}

}  // namespace

// A controller already being destroyed counts as none, so callers don't start work on it.
TopHUDController* TopHUDController::Instance() {
    auto* live = _instance.get();
    return live && !live->IsDestroying() ? live : nullptr;
}

void TopHUDController::Awake() {
    // The experience bar reaches the bars through Instance, so it must name a live one.
    if (auto* old = Instance(); old && old != this) engine::Destroy(old);
    _instance = this;
}

void TopHUDController::EnablePopupTopHUD() {
    SetShown(PopupTopHUD, true);
}
void TopHUDController::DisablePopupTopHUD() {
    SetShown(PopupTopHUD, false);
}
void TopHUDController::EnablePopupTopHUDCoins() {
    SetShown(PopupTopHUDCoins, true);
}
void TopHUDController::DisablePopupTopHUDCoins() {
    SetShown(PopupTopHUDCoins, false);
}
void TopHUDController::EnablePopupTopHUDCoinsAndBack() {
    SetShown(PopupTopHUDCoinsAndBack, true);
}
void TopHUDController::DisablePopupTopHUDCoinsAndBack() {
    SetShown(PopupTopHUDCoinsAndBack, false);
}
