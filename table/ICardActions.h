#pragma once
// Touches on the table sent to the game controller (ViewManager).
#include <vector>

namespace Quenbrook::Models {
class CardItem;
}

namespace Quenbrook::Interfaces {

class ICardActions {
public:
    virtual ~ICardActions() = default;
    // A face-up card was tapped; parentId is the card or pile beneath it.
    virtual void OnClickCard(int id, int parentId, bool can_undo) = 0;
    // A dragged card was released; nearestCardsId holds the candidate places, nearest first.
    virtual void OnDropCard(int id, int parentId, const std::vector<int>& nearestCardsId,
                            Models::CardItem* cardItem) = 0;
    // The stock was tapped while it holds cards.
    virtual void OnClickDeck() = 0;
    // The empty stock was tapped (recycle).
    virtual void OnTurnDeck() = 0;
    // Any touch on the table.
    virtual void OnClickAnywhere() = 0;
};

}  // namespace Quenbrook::Interfaces
