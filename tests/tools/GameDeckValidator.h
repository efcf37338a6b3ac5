#pragma once
// A deck record as the game itself reads it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/deckgen/Cards.h"

namespace deckgen {

// Runs the record through the game's loader: its deck-record reader, the
// validator, the conversion to a deck line and the deck-line parser. The deal
// the game would lay out, or nothing when the game rejects the record.
std::optional<Deal> GameDeal(const nlohmann::json& deck, int index);

// How many deck records the game's list reader finds in a list document.
std::optional<std::size_t> GameListSize(const std::string& text);

}  // namespace deckgen
