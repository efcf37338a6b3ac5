/*
 * Turns the JSON deck list into Deck records and back. ParseList hands each entry of "decks" to
 * FromJson, which reads the fields through ReadPile and ReadInt: an absent or null field keeps its
 * default, while one of the wrong type rejects the record. Card codes are taken as they are; their
 * validity is left to DataUtils::ValidateDeck.
 */
#include "rules/json/Deck.h"

#include <spdlog/spdlog.h>

namespace Quenbrook::Models::JSON {

namespace {

using nlohmann::json;

// True means read or absent, false means a wrong type. A false return may leave the pile partly
// filled, so the caller must drop the deck.
bool ReadPile(const json& object, const char* key, Deck::Pile& pile) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    auto cards = it->find("cards");
    if (cards == it->end() || cards->is_null()) return true;
    if (!cards->is_array()) return false;
    for (const auto& code : *cards) {
        if (!code.is_string()) return false;
        pile.cards.push_back(code.get<std::string>());
    }
    return true;
}

// An absent or null number leaves `value` as it was. A number with a fraction part, even 2.0, is
// refused.
bool ReadInt(const json& object, const char* key, int& value) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    value = it->get<int>();
    return true;
}

}  // namespace

// ToJson pairs this order with its `names` array by index, and ConvertToList takes the card order
// from it, so the three must change together.
std::vector<const Deck::Pile*> Deck::PilesInOrder() const {
    return {&T1, &T2, &T3, &T4, &T5, &T6, &T7, &Waste};
}

std::optional<Deck> Deck::FromJson(const json& value) {
    if (!value.is_object()) return std::nullopt;
    Deck deck;
    bool ok =
        ReadPile(value, "T1", deck.T1) && ReadPile(value, "T2", deck.T2) && ReadPile(value, "T3", deck.T3) &&
        ReadPile(value, "T4", deck.T4) && ReadPile(value, "T5", deck.T5) && ReadPile(value, "T6", deck.T6) &&
        ReadPile(value, "T7", deck.T7) && ReadPile(value, "Waste", deck.Waste) &&
        ReadInt(value, "Hints", deck.Hints) && ReadInt(value, "Undo", deck.Undo) &&
        ReadInt(value, "Reward_Hints", deck.Reward_Hints) && ReadInt(value, "Reward_Undo", deck.Reward_Undo);
    if (!ok) return std::nullopt;
    if (auto it = value.find("Date"); it != value.end() && !it->is_null()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& date : *it) {
            if (!date.is_string()) return std::nullopt;
            deck.Date.push_back(date.get<std::string>());
        }
    }
    return deck;
}

json Deck::ToJson() const {
    json out = json::object();
    const char* names[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "Waste"};
    auto piles = PilesInOrder();
    for (size_t i = 0; i < piles.size(); ++i) out[names[i]] = json{{"cards", piles[i]->cards}};
    out["Hints"] = Hints;
    out["Undo"] = Undo;
    out["Reward_Hints"] = Reward_Hints;
    out["Reward_Undo"] = Reward_Undo;
    out["Date"] = Date;
    return out;
}

std::optional<std::vector<Deck>> Deck::ParseList(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        spdlog::error("Deck list is not a JSON object");
        return std::nullopt;
    }
    auto decks = document.find("decks");
    if (decks == document.end() || !decks->is_array()) {
        spdlog::error("Deck list has no \"decks\" array");
        return std::nullopt;
    }
    std::vector<Deck> list;
    for (size_t i = 0; i < decks->size(); ++i) {
        auto deck = FromJson((*decks)[i]);
        if (!deck) spdlog::warn("Deck {} of the list is not a deck record", i);
        // A bad record becomes an empty deck instead of being skipped, so later records keep their
        // index: with record 1 bad, record 2 is still reported as 2. ValidateDeck later refuses
        // the empty deck for its card count.
        list.push_back(deck.value_or(Deck{}));
    }
    return list;
}

std::string Deck::ListToJson(const std::vector<Deck>& decks) {
    json array = json::array();
    for (const auto& deck : decks) array.push_back(deck.ToJson());
    return json{{"decks", array}}.dump();
}

}  // namespace Quenbrook::Models::JSON
