/*
 * Turns a debug record into one line of text, using name tables for rank, suit and zone.
 */
#include "rules/models/IDebugCardInfo.h"

#include <array>

#include <fmt/format.h>

namespace Quenbrook::Interfaces {

namespace {

// Subtracting first maps a value to its table slot: rank 13 with first 1 is slot 12, King. A value
// outside the table is printed as its number, so rank 0 shows as 0.
template <size_t N>
std::string Name(const std::array<const char*, N>& names, int first, int value) {
    int i = value - first;
    if (i >= 0 && i < static_cast<int>(N)) return names[i];
    return std::to_string(value);
}

}  // namespace

std::string IDebugCardInfo::ToString() const {
    // Entries must stay in enum order, as they are picked by position.
    static const std::array<const char*, 13> ranks{"Ace",   "Two",  "Three", "Four", "Five", "Six", "Seven",
                                                   "Eight", "Nine", "Ten",   "Jack", "Quen", "King"};
    static const std::array<const char*, 4> suits{"Diamonds", "Heart", "Clubs", "Spades"};
    static const std::array<const char*, 3> zones{"Deck", "Foundation", "Tableu"};
    return fmt::format(
        "Card Id: {0} Open: {1} Rank: {2} Suit: {3} Zone: {4} ZoneIndex: {5} InStackIndex: {6}", id,
        isOpen ? "True" : "False", Name(ranks, 1, static_cast<int>(rank)),
        Name(suits, 0, static_cast<int>(suit)), Name(zones, 0, static_cast<int>(zone)), zoneIndex,
        cardIndexInStack);
}

}  // namespace Quenbrook::Interfaces
