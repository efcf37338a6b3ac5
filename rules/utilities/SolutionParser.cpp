/*
 * Turns deck and solution text into cards and moves. Split cuts the text at '*' and each piece at
 * ':', then ParsePieces reads the first three fields as integers and hands them to a callback that
 * builds the object. The first bad piece ends the parse, and the calling method drops the list
 * filled so far. DealParse builds on DeckParse and then checks the cards as a set.
 */
#include "rules/utilities/SolutionParser.h"

#include <charconv>

#include <spdlog/spdlog.h>

namespace Quenbrook::Utilites {

namespace {

// The parts are views into text, so they last only as long as the caller's buffer. Empty parts are
// kept: "" gives one empty part and "a*" gives "a" and "", which ParsePieces then rejects for
// having too few fields.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(sep, start);
        parts.push_back(
            text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos) return parts;
        start = pos + 1;
    }
}

// A decimal integer with optional surrounding blanks and sign.
std::optional<int> ParseInt(std::string_view field) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is taken off here.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty() || field.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both tests are needed: "12x" converts to 12 but stops before the end, while a number too
    // large for int sets ec.
    if (ec != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return value;
}

// The first three fields of every piece as integers, plus the remaining fields.
template <class Make>
bool ParsePieces(std::string_view text, size_t needed, Make make) {
    for (std::string_view piece : Split(text, '*')) {
        auto fields = Split(piece, ':');
        // needed must be at least 3, because the loop below reads fields 0 to 2 unchecked. Extra
        // fields are accepted and ignored.
        if (fields.size() < needed) {
            spdlog::error("Parse failed: \"{}\" has fewer than {} fields", piece, needed);
            return false;
        }
        int values[3];
        for (int i = 0; i < 3; ++i) {
            auto v = ParseInt(fields[i]);
            if (!v) {
                spdlog::error("Parse failed: \"{}\" is not a decimal integer", fields[i]);
                return false;
            }
            values[i] = *v;
        }
        make(values, fields);
    }
    return true;
}

}  // namespace

std::optional<std::vector<Models::Card>> SolutionParser::DeckParse(std::string_view deck) const {
    std::vector<Models::Card> cards;
    bool ok = ParsePieces(deck, 4, [&](const int* v, const std::vector<std::string_view>& fields) {
        cards.emplace_back(v[0], v[1], v[2], fields[3] == "1");
    });
    if (!ok) return std::nullopt;
    return cards;
}

std::optional<std::vector<Models::Card>> SolutionParser::DealParse(std::string_view deck) const {
    auto cards = DeckParse(deck);
    if (!cards) return std::nullopt;
    constexpr int kCards = 52;
    bool idSeen[kCards + 1] = {};
    bool faceSeen[4][14] = {};
    bool whole = cards->size() == kCards;
    for (const auto& c : *cards) {
        if (!whole) break;
        // The range tests come first because id, suit and rank then index the seen tables. With
        // exactly 52 cards, no repeat and no value out of range, every id and every face must be
        // present, so no second pass is needed.
        whole = c.id >= 1 && c.id <= kCards && !idSeen[c.id] && c.suit >= 0 && c.suit <= 3 &&
                c.rank >= Models::Card::ACE && c.rank <= Models::Card::KING && !faceSeen[c.suit][c.rank];
        if (whole) idSeen[c.id] = faceSeen[c.suit][c.rank] = true;
    }
    if (!whole) {
        spdlog::error("Deck line is not a whole deal ({} cards)", cards->size());
        return std::nullopt;
    }
    return cards;
}

std::optional<std::vector<Models::Contract>> SolutionParser::SolutionCommandsParse(
    std::string_view commands) const {
    std::vector<Models::Contract> moves;
    bool ok = ParsePieces(commands, 3, [&](const int* v, const std::vector<std::string_view>&) {
        moves.emplace_back(static_cast<Models::Contract::State>(v[0]), v[1], v[2]);
    });
    if (!ok) return std::nullopt;
    return moves;
}

}  // namespace Quenbrook::Utilites
