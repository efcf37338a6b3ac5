/*
 * Keeps the one bound links pointer, and implements the three defaults that reach for the scene's
 * HUDController and cope when there is none.
 */
#include "screens/PopUpLinks.h"

#include "screens/HUDController.h"

namespace Quenbrook::Controllers {

namespace {
IPopUpLinks* bound = nullptr;
}

IPopUpLinks& PopUpLinks::Current() {
    // Built on first use and kept for the program's life, so the returned reference stays valid.
    static IPopUpLinks none;
    return bound ? *bound : none;
}

void PopUpLinks::Bind(IPopUpLinks* links) {
    bound = links;
}

void IPopUpLinks::SendIncompleteGameStats(Interfaces::GameType type) {
    if (auto* hud = HUDController::instance()) hud->SendIncompleteGameStats(type);
}

void IPopUpLinks::OnNextLevelPressed() {
    if (auto* hud = HUDController::instance()) hud->OnNextLevelPressed();
}

int IPopUpLinks::unskippableDecks() {
    auto* hud = HUDController::instance();
    return hud ? hud->unskippableDecks : 5;
}

}  // namespace Quenbrook::Controllers
