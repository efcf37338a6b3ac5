#pragma once
// Reads deck lines ("id:rank:suit:open" joined by '*') and solution lines
// ("state:cardId:destId" joined by '*').
#include <optional>
#include <string_view>
#include <vector>

#include "rules/models/Card.h"
#include "rules/models/Contract.h"

namespace Quenbrook::Utilites {

class SolutionParser {
public:
    // Nothing (with a log line) when a piece lacks a field or a field is not a
    // decimal integer; no partial list. A card is face up only when its open field is "1".
    std::optional<std::vector<Models::Card>> DeckParse(std::string_view deck) const;
    // DeckParse, and nothing (with a log line) unless the line is a whole
    // deal: 52 cards with the ids 1..52, each rank 1..13 of each suit 0..3 once.
    std::optional<std::vector<Models::Card>> DealParse(std::string_view deck) const;
    std::optional<std::vector<Models::Contract>> SolutionCommandsParse(std::string_view commands) const;
};

}  // namespace Quenbrook::Utilites
