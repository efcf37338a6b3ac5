/*
 * Works out event dates and clock texts and keeps no state: the moment and the local offset are
 * passed in, so the functions can run on a worker. Date texts are eight digits, and year 0000
 * stands for every year and is resolved to the local year of the given moment. SearchActiveEvents
 * gives the running event or else the nearest coming one, and the text functions format the time
 * left as Split cuts it up.
 */
#include "progression/events/EventCalendar.h"

#include <fmt/format.h>

#include "progression/events/EventFiles.h"
#include "rules/state/DateTime.h"

namespace EventCalendar {
namespace {

using Quenbrook::Utilites::DateTime;
using std::chrono::seconds;

bool Digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// Expects digits only. ParseDate has checked them and passes at most four at a time, so the int
// can't overflow.
int ToInt(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// The calendar day of a date text, "0000" resolved to `year`.
std::optional<DateTime> Day(std::string_view text, int year) {
    auto ymd = ParseDate(text);
    if (!ymd) return std::nullopt;
    // An every-year 29 February passes ParseDate but gives no day here in a common year.
    return DateTime::TryFromYmd(ymd->year == 0 ? year : ymd->year, ymd->month, ymd->day);
}

}  // namespace

std::optional<Ymd> ParseDate(std::string_view text) {
    if (text.size() != 8 || !Digits(text)) return std::nullopt;
    // \"20240315\" gives 2024, 3 and 15.
    Ymd d{ToInt(text.substr(0, 4)), ToInt(text.substr(4, 2)), ToInt(text.substr(6, 2))};
    // 2000 is a leap year, so an every-year 29 February passes here.
    if (!DateTime::TryFromYmd(d.year == 0 ? 2000 : d.year, d.month, d.day)) return std::nullopt;
    return d;
}

int LocalYear(Instant now, seconds localOffset) {
    return DateTime::FromSysSeconds(now + localOffset).Year();
}

std::optional<Instant> LocalMidnight(std::string_view text, Instant now, seconds localOffset) {
    auto day = Day(text, LocalYear(now, localOffset));
    if (!day) return std::nullopt;
    // The offset is taken away to get from local time to UTC: at two hours ahead, midnight of 15
    // March is 22:00 UTC on 14 March.
    return day->ToSysSeconds() - localOffset;
}

// The offset serves only to pick the year of an every-year date; the result is 23:59:59 of that
// day in UTC.
std::optional<Instant> EndOfDayUtc(std::string_view text, Instant now, seconds localOffset) {
    auto day = Day(text, LocalYear(now, localOffset));
    if (!day) return std::nullopt;
    return day->ToSysSeconds() + seconds(23 * 3600 + 59 * 60 + 59);
}

bool CheckDate(const EventDetails& e, Instant now, seconds localOffset) {
    auto start = LocalMidnight(e.Start_Date, now, localOffset);
    auto end = LocalMidnight(e.End_Date, now, localOffset);
    return start && end && *start <= now && *end >= now;
}

bool IsValidEntry(const EventDetails& e) {
    if (!EventFiles::IsSafeTitle(e.Title)) return false;
    auto start = ParseDate(e.Start_Date);
    auto end = ParseDate(e.End_Date);
    if (!start || !end) return false;
    // Every-year dates compare by month and day; a fixed year against an
    // every-year one can't be ordered and passes.
    if ((start->year == 0) != (end->year == 0)) return true;
    // Puts the parts in separate decimal places so that a plain compare orders the dates: 15 March
    // 2024 is 20240315, and the every-year 15 March is 315.
    auto key = [](const Ymd& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    return key(*start) <= key(*end);
}

Upcoming SearchUpcomingEvents(const std::vector<EventDetails>& list, Instant now, seconds localOffset) {
    Upcoming best;
    for (const auto& e : list) {
        auto start = LocalMidnight(e.Start_Date, now, localOffset);
        if (!start) continue;
        const double hours = std::chrono::duration<double, std::ratio<3600>>(*start - now).count();
        // Both compares are strict: an event starting at this very moment is not upcoming, and of
        // two with the same start the earlier in the list stays.
        if (hours > 0 && hours < best.hours) {
            best.event = e;
            best.hours = hours;
        }
    }
    return best;
}

SearchResult SearchActiveEvents(const std::vector<EventDetails>& list, const std::string& lastTitle,
                                Instant now, seconds localOffset, int allowHours) {
    SearchResult r;
    // The last chosen title is returned without a look at its dates. If it is no longer in the
    // list, the search goes on by date.
    if (!lastTitle.empty()) {
        for (const auto& e : list) {
            if (e.Title == lastTitle) {
                r.active = e;
                return r;
            }
        }
    }
    for (const auto& e : list) {
        // When several events cover the moment, the first in list order is taken.
        if (CheckDate(e, now, localOffset)) {
            r.active = e;
            return r;
        }
    }
    r.upcoming = SearchUpcomingEvents(list, now, localOffset);
    // With 24 hours allowed, a start 23.5 hours ahead allows the timer and one 24.5 hours ahead
    // doesn't.
    r.allowUpcomingTimer = r.upcoming.event && r.upcoming.hours <= allowHours;
    return r;
}

// A negative time counts as zero. 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds.
Parts Split(seconds left) {
    long long s = left.count() < 0 ? 0 : left.count();
    Parts p;
    p.days = s / 86400;
    p.hours = static_cast<int>(s / 3600 % 24);
    p.minutes = static_cast<int>(s / 60 % 60);
    p.seconds = static_cast<int>(s % 60);
    return p;
}

EventTick EventClockText(seconds left) {
    const Parts p = Split(left);
    if (left.count() <= 0) return {"00m:00s", 1000, false, false};
    // Exactly 24 hours still reads \"01d:00h\"; one second less reads \"23h:59m\".
    if (left >= std::chrono::hours(24))
        return {fmt::format("{:02}d:{:02}h", p.days, p.hours), 900000, true, true};
    if (left >= std::chrono::hours(1))
        return {fmt::format("{:02}h:{:02}m", p.hours, p.minutes), 60000, false, true};
    return {fmt::format("{:02}m:{:02}s", p.minutes, p.seconds), 1000, false, false};
}

std::string MapClockText(seconds left) {
    if (left.count() <= 0) return "00d:00h:00m:00s";
    const Parts p = Split(left);
    return fmt::format("{:02}:{:02}:{:02}:{:02}", p.days, p.hours, p.minutes, p.seconds);
}

std::string UpcomingPopupText(seconds left) {
    const Parts p = Split(left);
    if (p.days >= 1) return fmt::format("{:02}d:{:02}h:{:02}m", p.days, p.hours, p.minutes);
    return fmt::format("{:02}h:{:02}m:{:02}s", p.hours, p.minutes, p.seconds);
}

// Smaller units are cut off, not rounded: 3599 seconds read \"00h:59m\".
std::string UpcomingBadgeText(seconds left) {
    const Parts p = Split(left);
    if (p.days >= 1) return fmt::format("{:02}d:{:02}h", p.days, p.hours);
    return fmt::format("{:02}h:{:02}m", p.hours, p.minutes);
}

}  // namespace EventCalendar
