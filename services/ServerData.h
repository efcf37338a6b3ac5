#pragma once
// The root record of every deck list, built in or downloaded:
// {"decks": [Deck, ...]}. Read only; the game never writes one.
#include <optional>
#include <string_view>
#include <vector>

#include "rules/json/Deck.h"

namespace Quenbrook::Models::JSON {

class ServerData {
public:
    std::vector<Deck> decks;

    // Nothing when the text is not JSON or has no "decks" array (an HTML
    // page, "{}"); an empty array is a valid, empty list.
    static std::optional<ServerData> Parse(std::string_view text);
};

}  // namespace Quenbrook::Models::JSON
