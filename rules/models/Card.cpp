/*
 * Rewrites a card's identity and prints it for logs, leaving both scored-for flags out of the
 * text.
 */
#include "rules/models/Card.h"

#include <fmt/format.h>

namespace Quenbrook::Models {

namespace {
// Spells the words out with a capital, since fmt prints a bool as lowercase true or false.
const char* Bool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void Card::SetCard(int newId, int newRank, int newSuit, bool opened) {
    id = newId;
    rank = newRank;
    suit = newSuit;
    isOpened = opened;
}

std::string Card::ToString() const {
    return fmt::format("[Card: Id={0}, Rank={1}, Suit={2}, IsOpened={3}, IsRed={4}, IsAce={5}, IsKing={6}]",
                       id, rank, suit, Bool(isOpened), Bool(IsRed()), Bool(IsAce()), Bool(IsKing()));
}

}  // namespace Quenbrook::Models
