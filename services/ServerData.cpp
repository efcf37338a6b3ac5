/*
 * Passes the decks from Deck::ParseList on as one record, and its failure as nullopt.
 */
#include "services/ServerData.h"

namespace Quenbrook::Models::JSON {

std::optional<ServerData> ServerData::Parse(std::string_view text) {
    auto decks = Deck::ParseList(text);
    if (!decks) return std::nullopt;
    return ServerData{std::move(*decks)};
}

}  // namespace Quenbrook::Models::JSON
