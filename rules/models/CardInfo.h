#pragma once
// Result of a lookup on the logical board.
#include "rules/models/Card.h"

namespace Quenbrook::Models {

class CardInfo {
public:
    int id = -1;
    bool isFind = false;
    bool isBase = false;
    bool isInFoundationBase = false;
    bool isInTableauBase = false;
    bool isCard = false;
    bool isInDeck = false;
    bool isInFoundation = false;
    bool isInTableau = false;
    int containerIndex = -1;
    int elementIndex = -1;
    bool isFirst = false;
    bool isLast = false;
    int parentId = -1;

    // The card on the board when found (valid until the board changes), else the placeholder.
    Card& card() { return cardPtr ? *cardPtr : placeholder; }
    const Card& card() const { return cardPtr ? *cardPtr : placeholder; }
    void SetCard(Card* found) { cardPtr = found; }

private:
    Card placeholder{-1, -1, -1};
    Card* cardPtr = nullptr;
};

}  // namespace Quenbrook::Models
