#pragma once
// Deals as the game's deck records: {"T1": {"cards": [...]}, ..., "Waste":
// {"cards": [...]}, "Hints", "Undo", "Reward_Hints", "Reward_Undo"[, "Date"]},
// collected in a deck-list document {"decks": [...]}.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/deckgen/Cards.h"

namespace deckgen {

struct Allowances {
    int hints;
    int undo;
    int rewardHints;
    int rewardUndo;
};
// What the deal sources fall back on when a list has no entry: regular deals
// (also the tutorial) and daily challenges.
constexpr Allowances kRegularAllowances{2, 2, 5, 5};
constexpr Allowances kDailyAllowances{1, 1, 2, 2};

// `date` ("yyyy-MM-dd") only for daily challenges.
nlohmann::ordered_json DeckRecord(const Deal& deal, const Allowances& allowances,
                                  const std::optional<std::string>& date = std::nullopt);

// The document text: one deck record per line, so lists diff by deal.
std::string DeckListText(const std::vector<nlohmann::ordered_json>& decks);

// The deal of a deck record: T1..T7 then Waste, each in its order, taken by
// position as the game does. Nothing unless those are 52 distinct valid codes.
std::optional<Deal> DealFromDeck(const nlohmann::json& deck);

}  // namespace deckgen
