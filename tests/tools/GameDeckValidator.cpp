/*
 * Puts one JSON deck record through the game's own reading steps and hands the cards back as a
 * Deal. A refusal by the reader, the validator or the parser ends the chain with nullopt. A second
 * function counts the records in a list document.
 */
#include "tests/tools/GameDeckValidator.h"

#include "rules/json/DataUtils.h"
#include "rules/json/Deck.h"
#include "rules/utilities/SolutionParser.h"

namespace deckgen {

std::optional<Deal> GameDeal(const nlohmann::json& record, int index) {
    using Quenbrook::Models::JSON::Deck;
    using Quenbrook::Utilites::JSON::DataUtils;
    const auto deck = Deck::FromJson(record);
    if (!deck) return std::nullopt;
    DataUtils utils;
    if (!utils.ValidateDeck(DataUtils::CreateUniqueId(*deck), index)) return std::nullopt;
    const std::string line = DataUtils::ConvertDeck(DataUtils::ConvertToList(*deck));
    const auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(line);
    if (!cards || cards->size() != kDeckSize) return std::nullopt;
    Deal deal{};
    // Ids must run from 1 to kDeckSize in parse order: the card at i = 0 needs id 1, so the Deal
    // keeps the parser's order.
    for (int i = 0; i < kDeckSize; ++i) {
        const auto& card = (*cards)[i];
        if (card.Id() != i + 1 || card.Rank() < 1 || card.Rank() > 13 || card.Suit() < 0 || card.Suit() > 3)
            return std::nullopt;
        deal[i] = MakeCard(card.Rank(), card.Suit());
    }
    return deal;
}

std::optional<std::size_t> GameListSize(const std::string& text) {
    const auto decks = Quenbrook::Models::JSON::Deck::ParseList(text);
    if (!decks) return std::nullopt;
    return decks->size();
}

}  // namespace deckgen
