/*
 * Switches a popup's root object on or off, then stops the floating message in both cases. A
 * missing root or message manager is skipped.
 */
#include "screens/PopUpController.h"

#include "engine/core/GameObject.h"
#include "screens/FloatingGameMessageManager.h"

namespace Quenbrook::Controllers {

namespace {

void StopBubble() {
    if (auto* bubble = FloatingGameMessageManager::Instance()) bubble->StopFloatingGameMessage();
}

}  // namespace

void PopUpController::Open() {
    if (auto* p = _popup.get()) p->SetActive(true);
    StopBubble();
}

void PopUpController::Close() {
    if (auto* p = _popup.get()) p->SetActive(false);
    StopBubble();
}

bool PopUpController::IsOpen() const {
    auto* p = _popup.get();
    // Tests the whole hierarchy, so a popup under an inactive parent counts as closed.
    return p && p->activeInHierarchy();
}

}  // namespace Quenbrook::Controllers
