/*
 * Turns card codes into their short text and back by position in two tables, so the order of the
 * tables must match the rank and suit numbers MakeCard uses.
 */
#include "tools/deckgen/Cards.h"

#include <cctype>

namespace deckgen {

namespace {
constexpr std::string_view kRanks[] = {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};
constexpr std::string_view kSuits = "dhcs";
}  // namespace

std::string CardText(CardCode c) {
    std::string text(kRanks[RankOf(c) - 1]);
    text += kSuits[SuitOf(c)];
    return text;
}

std::optional<CardCode> ParseCardText(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    std::string lower;
    for (char ch : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const auto suit = kSuits.find(lower.back());
    if (suit == std::string_view::npos) return std::nullopt;
    // "10H" is lowered to "10h": suit 1, then rank "10" is found at r = 9, so MakeCard(10, 1)
    // gives 22.
    const std::string_view rank = std::string_view(lower).substr(0, lower.size() - 1);
    for (int r = 0; r < 13; ++r)
        if (kRanks[r] == rank) return MakeCard(r + 1, static_cast<int>(suit));
    return std::nullopt;
}

}  // namespace deckgen
