/*
 * Writes deals as deck records and list text, and reads a record back into a deal. Both directions
 * walk kPiles in the same order and take cards by position, which is what makes a written deal
 * read back unchanged.
 */
#include "tools/deckgen/DeckJson.h"

#include <bitset>

namespace deckgen {

namespace {
// The first seven entries must stay the columns in order: DeckRecord uses the index as the column
// number.
const char* const kPiles[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "Waste"};
}

nlohmann::ordered_json DeckRecord(const Deal& deal, const Allowances& allowances,
                                  const std::optional<std::string>& date) {
    nlohmann::ordered_json deck;
    int next = 0;
    for (int pile = 0; pile < 8; ++pile) {
        // T1 gets 1 card, T7 gets 7, and Waste the remaining 24.
        const int size = pile < kColumns ? pile + 1 : kStockCards;
        auto cards = nlohmann::ordered_json::array();
        for (int k = 0; k < size; ++k) cards.push_back(CardText(deal[next++]));
        deck[kPiles[pile]] = {{"cards", cards}};
    }
    deck["Hints"] = allowances.hints;
    deck["Undo"] = allowances.undo;
    deck["Reward_Hints"] = allowances.rewardHints;
    deck["Reward_Undo"] = allowances.rewardUndo;
    if (date) deck["Date"] = nlohmann::ordered_json::array({*date});
    return deck;
}

std::string DeckListText(const std::vector<nlohmann::ordered_json>& decks) {
    std::string text = "{\"decks\": [";
    for (std::size_t i = 0; i < decks.size(); ++i) {
        text += i == 0 ? "\n" : ",\n";
        text += decks[i].dump();
    }
    text += "\n]}\n";
    return text;
}

std::optional<Deal> DealFromDeck(const nlohmann::json& deck) {
    if (!deck.is_object()) return std::nullopt;
    Deal deal{};
    std::bitset<kDeckSize> seen;
    std::size_t n = 0;
    for (const char* pile : kPiles) {
        const auto it = deck.find(pile);
        if (it == deck.end() || !it->is_object() || !it->contains("cards") || !(*it)["cards"].is_array())
            return std::nullopt;
        for (const auto& code : (*it)["cards"]) {
            // The count is checked before the write below, so a 53rd card is refused instead of
            // running past the array.
            if (!code.is_string() || n >= deal.size()) return std::nullopt;
            const auto card = ParseCardText(code.get<std::string>());
            if (!card || seen[*card]) return std::nullopt;
            seen.set(*card);
            deal[n++] = *card;
        }
    }
    // Only the total is checked, not each pile's size: two cards in T1 and one in T2 still pass,
    // and the second T1 card becomes the first of column 2.
    if (n != deal.size()) return std::nullopt;
    return deal;
}

}  // namespace deckgen
