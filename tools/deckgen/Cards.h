#pragma once
// The deal generator's own compact card encoding: one byte per card,
// suit * 13 + (rank - 1), suits as the game numbers them (0 diamonds,
// 1 hearts, 2 clubs, 3 spades). Kept apart from the game's Card record so
// the solver stays small and fast.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deckgen {

using CardCode = std::uint8_t;
constexpr int kDeckSize = 52;
constexpr int kColumns = 7;
constexpr int kFoundations = 4;
constexpr int kTableauCards = 28;  // 1 + 2 + ... + 7
constexpr int kStockCards = kDeckSize - kTableauCards;

constexpr CardCode MakeCard(int rank, int suit) {
    return static_cast<CardCode>(suit * 13 + rank - 1);
}
constexpr int RankOf(CardCode c) {
    return c % 13 + 1;
}
constexpr int SuitOf(CardCode c) {
    return c / 13;
}
constexpr bool IsRed(CardCode c) {
    return SuitOf(c) < 2;
}

// A deal in deck-line order: columns 1..7 bottom first (1 + 2 + ... + 7
// cards), then the stock in drawing order.
using Deal = std::array<CardCode, kDeckSize>;

// "a".."10", "j", "q", "k" followed by "d", "h", "c" or "s" (lower case).
std::string CardText(CardCode c);
// Case-insensitive inverse of CardText; nothing for anything else.
std::optional<CardCode> ParseCardText(std::string_view text);

}  // namespace deckgen
