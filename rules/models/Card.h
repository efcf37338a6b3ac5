/*
 * Holds plain values with no link to a pile, so copying a card copies its whole state and the copy
 * then changes independently. Colour, ace and king are worked out from suit and rank on each call
 * and cannot fall out of step with them.
 */
#pragma once
// A logical card: identity, face and its two scored-for flags.
#include <string>

namespace Quenbrook::Models {

class Card {
public:
    static constexpr int ACE = 1;
    static constexpr int KING = 13;
    static constexpr int RED_SUIT_RANGE = 1;

    int id = 0;
    int rank = 0;
    int suit = 0;
    bool isOpened = false;
    bool isMovedToTableau = false;
    bool isMovedToFoundation = false;

    Card() = default;
    Card(int id, int rank, int suit, bool isOpened = false, bool isMovedToTableau = false,
         bool isMovedToFoundation = false)
        : id(id),
          rank(rank),
          suit(suit),
          isOpened(isOpened),
          isMovedToTableau(isMovedToTableau),
          isMovedToFoundation(isMovedToFoundation) {}

    int Id() const { return id; }
    int Rank() const { return rank; }
    int Suit() const { return suit; }
    bool IsOpened() const { return isOpened; }
    bool IsPayedForTableau() const { return isMovedToTableau; }
    bool IsPayedForFoundation() const { return isMovedToFoundation; }
    // Suits 0 and 1 are red, 2 and 3 black. A placeholder card with suit -1 also counts as red, so
    // check that a card was found first.
    bool IsRed() const { return suit <= RED_SUIT_RANGE; }
    bool IsAce() const { return rank == ACE; }
    bool IsKing() const { return rank == KING; }

    Card Copy() const { return *this; }
    // Keeps both scored-for flags.
    void SetCard(int newId, int newRank, int newSuit, bool opened);
    std::string ToString() const;
};

}  // namespace Quenbrook::Models
