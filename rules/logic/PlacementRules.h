#pragma once
// The Klondike placement tests as small functions over the table model.
// Pile bases carry rank and suit -1, so no rank or colour test matches a base.
#include "rules/view/CardItem.h"

namespace Quenbrook::logic::PlacementRules {

using Models::CardItem;

inline bool IsTableauBaseId(int id) {
    return id <= -105 && id >= -111;
}
// -101 is foundation 1, ..., -104 foundation 4.
inline int FoundationNumber(int baseId) {
    return -100 - baseId;
}

// One red and one black.
inline bool DifferentColour(const CardItem& a, const CardItem& b) {
    return (a.isRedSuit() && b.isBlackSuit()) || (a.isBlackSuit() && b.isRedSuit());
}
inline bool SameColour(const CardItem& a, const CardItem& b) {
    return (a.isRedSuit() && b.isRedSuit()) || (a.isBlackSuit() && b.isBlackSuit());
}
// `card` may lie on `target` in a column: one rank lower, other colour.
inline bool FitsOnTableau(const CardItem& card, const CardItem& target) {
    return target.Rank == card.Rank + 1 && DifferentColour(card, target);
}
// `card` may follow `top` on a foundation: same suit, one rank higher, nothing on it.
inline bool FollowsOnFoundation(const CardItem& card, const CardItem& top) {
    return !card.hasChildCard() && card.Suit == top.Suit && card.Rank == top.Rank + 1;
}
// `below` is the foundation card that `card` would follow (same suit, one lower).
inline bool IsFoundationPredecessor(const CardItem& below, const CardItem& card) {
    return below.Suit == card.Suit && below.Rank == card.Rank - 1;
}

// The four drop rules, tried in this order by CanAttach.
inline bool CanPutCardToTableauBase(const CardItem& card, const CardItem& target) {
    return IsTableauBaseId(target.Id) && !target.hasChildCard() && card.King();
}
inline bool CanPutCardToFoundationBase(const CardItem& card, CardItem& target) {
    return card.Ace() && !target.hasChildCard() && !target.getRootCard()->hasChildCard() && !target.isTableu;
}
inline bool CanPutCardToTableauCards(const CardItem& card, CardItem& target) {
    return !target.CardInFoundationStack() && FitsOnTableau(card, target);
}
inline bool CanPutCardToFoundationCards(const CardItem& card, CardItem& target) {
    return target.CardInFoundationStack() && FollowsOnFoundation(card, target);
}

}  // namespace Quenbrook::logic::PlacementRules
