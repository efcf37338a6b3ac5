#pragma once
// Pointer events of one card view, reported by its CardTouchHandler to the table view.
#include "engine/core/Math.h"

namespace Quenbrook::Models {
class CardItem;
}

namespace Quenbrook::Interfaces {

class ICardItemActions {
public:
    virtual ~ICardItemActions() = default;
    virtual void pressByCard(Models::CardItem& targetCard) = 0;
    virtual void clickByCard(Models::CardItem& clicked, bool can_undo) = 0;
    virtual void startDragCard(Models::CardItem& clicked) = 0;
    // Pointer position in canvas units.
    virtual void dragCard(engine::Vector3 position) = 0;
    virtual void endDragCard(Models::CardItem& clicked) = 0;
};

}  // namespace Quenbrook::Interfaces
