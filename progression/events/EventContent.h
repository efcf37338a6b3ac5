#pragma once
// The downloaded event documents:
//   event list  {"events": [{"Title": "...", "Start_Date": "yyyyMMdd", "End_Date": "yyyyMMdd"}, ...]}
//   definition  {"Title": "...", "Levels": n, "decks": [Deck, ...]}
// A list that is not JSON or has no "events" array is no list; an entry that
// lacks a member, has one of the wrong type, a refused title or dates that do
// not read (or end before they start) is skipped with a log line, the others
// are kept in file order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/json/Deck.h"
#include "rules/state/ProgressRecords.h"

struct Events {
    std::vector<Quenbrook::Utilites::EventDetails> events;

    static std::optional<Events> Parse(std::string_view text);
};

struct EventData {
    std::string Title;
    int Levels = 0;
    std::vector<Quenbrook::Models::JSON::Deck> decks;

    // Nothing when the text is not JSON, lacks a member, or has no level.
    static std::optional<EventData> Parse(std::string_view text);
};
