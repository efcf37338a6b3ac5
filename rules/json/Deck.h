#pragma once
// The JSON deck record of deck lists and event files: the 52 cards of a deal
// by short codes ("ah", "10s", ...) in piles T1..T7 and Waste, its hint and
// undo allowances and, for daily challenges, its calendar dates. Stored names
// are the field names. A list document is {"decks": [Deck, ...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook::Models::JSON {

class Deck {
public:
    // One pile record: {"cards": [code, ...]}.
    struct Pile {
        std::vector<std::string> cards;
        bool operator==(const Pile&) const = default;
    };

    Pile T1, T2, T3, T4, T5, T6, T7, Waste;
    int Hints = 0;
    int Undo = 0;
    int Reward_Hints = 0;
    int Reward_Undo = 0;
    std::vector<std::string> Date;

    bool operator==(const Deck&) const = default;

    // The piles in deal order: T1..T7, then Waste.
    std::vector<const Pile*> PilesInOrder() const;

    // One deck from JSON: absent members keep their defaults; a member of
    // the wrong type makes the whole record unreadable (nothing).
    static std::optional<Deck> FromJson(const nlohmann::json& value);
    nlohmann::json ToJson() const;

    // The "decks" member of a list document. Nothing when the text is not
    // JSON or has no "decks" array; an unreadable entry becomes a deck with no
    // cards, so the validator rejects and reports it at its own position.
    static std::optional<std::vector<Deck>> ParseList(std::string_view text);
    static std::string ListToJson(const std::vector<Deck>& decks);
};

}  // namespace Quenbrook::Models::JSON
