/*
 * Turns the kind of move into the one smoothing time shared by the table's glides, and keeps track
 * of the scene's live instance.
 */
#include "table/MovementManager.h"

namespace Quenbrook::Table {

void MovementManager::Awake() {
    instance_ = this;
}

void MovementManager::OnDestroy() {
    // If a newer instance has woken in the meantime, it stays registered.
    if (instance_.get() == this) instance_.reset();
}

void MovementManager::SetMovingSpeed(Speed speed) {
    currentSpeedType = speed;
    // Until the first call smoothTimeMove holds its initial 10, far above the 0.05 to 0.1 set
    // here.
    switch (speed) {
        case Speed::Deal:
            smoothTimeMove = speedDeal;
            break;
        case Speed::Deck:
            smoothTimeMove = speedDeck;
            break;
        case Speed::Move:
            smoothTimeMove = speedMove;
            break;
        case Speed::Undo:
            smoothTimeMove = speedUndo;
            break;
        case Speed::Hint:
            smoothTimeMove = speedHint;
            break;
        case Speed::AutoComplete:
            smoothTimeMove = speedAutoComplete;
            break;
    }
}

}  // namespace Quenbrook::Table
