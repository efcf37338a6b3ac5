/*
 * Turns downloaded JSON text into checked event records. Both parsers switch off the library's
 * exceptions, so malformed text comes back as a discarded value and ends in a log line and an
 * empty result. They differ in strictness: the list parser drops a bad entry and goes on, while
 * the definition parser gives up at the first missing piece.
 */
#include "progression/events/EventContent.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "progression/events/EventCalendar.h"
#include "progression/events/EventFiles.h"

namespace {

using nlohmann::json;

// Returns a pointer into the JSON document, so the text must be copied before the document goes
// away. A missing member and one of another type both give null.
const std::string* StringMember(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return nullptr;
    return it->get_ptr<const std::string*>();
}

}  // namespace

std::optional<Events> Events::Parse(std::string_view text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::warn("Event list is not a JSON object");
        return std::nullopt;
    }
    auto list = doc.find("events");
    if (list == doc.end() || !list->is_array()) {
        spdlog::warn("Event list has no \"events\" array");
        return std::nullopt;
    }
    Events out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        // An entry that is not an object leaves these pointers null and takes the same skip as an
        // object with a missing member.
        const std::string* title = entry.is_object() ? StringMember(entry, "Title") : nullptr;
        const std::string* start = entry.is_object() ? StringMember(entry, "Start_Date") : nullptr;
        const std::string* end = entry.is_object() ? StringMember(entry, "End_Date") : nullptr;
        if (!title || !start || !end) {
            spdlog::warn("Event list entry {} lacks Title, Start_Date or End_Date; skipped", i);
            continue;
        }
        Quenbrook::Utilites::EventDetails e{*title, *start, *end};
        // The title is checked before the dates, so the message below prints a title that has
        // passed.
        if (!EventFiles::CheckTitle(e.Title, "event list")) continue;
        if (!EventCalendar::IsValidEntry(e)) {
            spdlog::warn("Event list entry {} (\"{}\") has impossible dates {} - {}; skipped", i, e.Title,
                         e.Start_Date, e.End_Date);
            continue;
        }
        out.events.push_back(std::move(e));
    }
    return out;
}

std::optional<EventData> EventData::Parse(std::string_view text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::warn("Event definition is not a JSON object");
        return std::nullopt;
    }
    const std::string* title = StringMember(doc, "Title");
    auto levels = doc.find("Levels");
    if (!title || levels == doc.end() || !levels->is_number_integer()) {
        spdlog::warn("Event definition lacks Title or Levels");
        return std::nullopt;
    }
    EventData data;
    data.Title = *title;
    data.Levels = levels->get<int>();
    // Zero and negative counts stop here, so a returned definition has at least one level.
    if (data.Levels <= 0) {
        spdlog::warn("Event definition \"{}\" has no level", data.Title);
        return std::nullopt;
    }
    // The deck parser takes the original text, not the parsed document. If it fails, the whole
    // definition is dropped.
    auto decks = Quenbrook::Models::JSON::Deck::ParseList(text);
    if (!decks) return std::nullopt;
    data.decks = std::move(*decks);
    return data;
}
