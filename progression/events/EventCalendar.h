#pragma once
// Date rules of the live events, free of any scene: "yyyyMMdd" texts (a year
// "0000" means every year), the running and the next event of a list, the
// time left and the countdown texts. Everything takes "now" (a UTC instant)
// and the local offset, so the search can run on a worker over a copy of the
// list and tests can fix any moment.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/state/ProgressRecords.h"

namespace EventCalendar {

using Instant = std::chrono::sys_seconds;
using Quenbrook::Utilites::EventDetails;

struct Ymd {
    int year = 0;  // 0: every year
    int month = 0;
    int day = 0;
};

// Eight digits with a possible month and day; "0000" years accept 29 February.
// Nothing for any other text.
std::optional<Ymd> ParseDate(std::string_view text);

// The local year of `now`, for "0000" dates.
int LocalYear(Instant now, std::chrono::seconds localOffset);

// 00:00 local time of the day (every-year dates in the local year of `now`);
// nothing for a bad text or a 29 February outside a leap year.
std::optional<Instant> LocalMidnight(std::string_view text, Instant now, std::chrono::seconds localOffset);
// 23:59:59 UTC of the day (an event's end).
std::optional<Instant> EndOfDayUtc(std::string_view text, Instant now, std::chrono::seconds localOffset);

// Start not later than now and end (at its midnight) not earlier than now.
// False for an entry whose dates do not read.
bool CheckDate(const EventDetails& e, Instant now, std::chrono::seconds localOffset);

// An entry fit to enter the list: a safe title and dates that read, with the
// end not before the start.
bool IsValidEntry(const EventDetails& e);

struct Upcoming {
    std::optional<EventDetails> event;
    double hours = 9999999999.0;  // until its start; the sentinel when none
};
// The entry with the nearest start still ahead (the first of equal starts).
Upcoming SearchUpcomingEvents(const std::vector<EventDetails>& list, Instant now,
                              std::chrono::seconds localOffset);

struct SearchResult {
    std::optional<EventDetails> active;
    Upcoming upcoming;  // searched only when no event is active
    bool allowUpcomingTimer = false;
};
// The chosen event: the entry titled `lastTitle` whatever its dates, else the
// first entry running by dates; else the next one to start, announced when it
// lies within `allowHours`.
SearchResult SearchActiveEvents(const std::vector<EventDetails>& list, const std::string& lastTitle,
                                Instant now, std::chrono::seconds localOffset, int allowHours);

// --- countdown texts (two digits at least for every number) ---
struct Parts {
    long long days = 0;
    int hours = 0, minutes = 0, seconds = 0;
};
Parts Split(std::chrono::seconds left);
// The event countdown: its text and the wait until the next tick (ms).
struct EventTick {
    std::string text;
    int waitMs = 0;
    bool showsLongForm = false;  // the popup copy follows (a day or more left)
    bool ongoing = false;        // the running-game copy follows (an hour or more left)
};
EventTick EventClockText(std::chrono::seconds left);
std::string MapClockText(std::chrono::seconds left);
std::string UpcomingPopupText(std::chrono::seconds left);
std::string UpcomingBadgeText(std::chrono::seconds left);

}  // namespace EventCalendar
