#pragma once
// The stock (-100) and waste (-300) side of the table model: draws one card
// between them and turns the whole waste over, as the visual commands ask.
#include "rules/view/CardItem.h"

namespace Quenbrook::Utilites {
class ViewHelper;
}

namespace Quenbrook::Models {

class CardItemsDeck {
public:
    CardItemsDeck(Utilites::ViewHelper& viewHelper, CardItem& stock, CardItem& waste)
        : viewHelper(viewHelper), deckHiddenContainer(&stock), deckOpenedContainer(&waste) {}

    CardItem& initDeck(int containerId);
    CardItem& initDeckFaceUp(int containerId);

    // forward: stock top to waste top; else back. The moved card's id, the
    // container's id for an empty pile, 0 while the stock lock refuses.
    int ShiftDeck(bool direction_forward);
    // forward: the waste onto the stock face down (recycle); else back, face up.
    void TurnDeck(bool forward);
    void MoveDeckCard(CardItem& CardFrom, CardItem& cardTo, bool openCard);
    // Waste fan (draw three: the top three side by side) and touch flags.
    void updateDeckOffsets(bool anim);
    void enableOnlyLast();

    CardItem& Stock() const { return *deckHiddenContainer; }
    CardItem& Waste() const { return *deckOpenedContainer; }

private:
    bool Refused() const;

    Utilites::ViewHelper& viewHelper;
    CardItem* deckHiddenContainer;
    CardItem* deckOpenedContainer;
};

}  // namespace Quenbrook::Models
