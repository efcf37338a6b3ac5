/*
 * Describes a card by value, apart from the board, so a record stays as it was when later moves
 * change the piles.
 */
#pragma once
// Debug record of one card of the engine's dump.
#include <string>

namespace Quenbrook::Interfaces {

class IDebugCardInfo {
public:
    enum class Rank { Ace = 1, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Quen, King };
    enum class Suit { Diamonds = 0, Heart = 1, Clubs = 2, Spades = 3 };
    enum class Zone { Deck = 0, Foundation = 1, Tableu = 2 };

    int id = 0;
    bool isOpen = false;
    Rank rank = Rank::Ace;
    Suit suit = Suit::Diamonds;
    Zone zone = Zone::Deck;
    // For the deck, 0 is closed and 1 open; otherwise the pile's number within its zone.
    int zoneIndex = 0;
    int cardIndexInStack = 0;

    std::string ToString() const;
};

}  // namespace Quenbrook::Interfaces
