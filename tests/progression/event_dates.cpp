// The event calendar: which event runs and which comes next on a given day,
// the countdown texts, the titles refused as file names and the list and
// definition entries skipped.
#include <gtest/gtest.h>

#include <chrono>

#include "progression/events/EventCalendar.h"
#include "progression/events/EventContent.h"
#include "progression/events/EventFiles.h"
#include "rules/state/DateTime.h"

namespace {

using namespace std::chrono;
using EventCalendar::EventDetails;
using Quenbrook::Utilites::DateTime;

// A local wall time as a UTC instant, for a given local offset.
EventCalendar::Instant At(int y, int m, int d, int hh, int mm, seconds offset) {
    // The wall time is first read as if it were UTC, then moved by the offset: midnight on 1 July
    // at +5 hours becomes 19:00 UTC on 30 June.
    return DateTime::FromYmd(y, m, d, hh, mm).ToSysSeconds() - offset;
}

// One moment on the local clock and what the search must answer for it.
struct DayCase {
    const char* what;
    int y, m, d, hh, mm;
    int offsetHours;
    // The title chosen earlier, or "" for none. While it is still in the list it wins over the
    // dates: Spring ends on 20 April, yet it stays active on 2 June.
    const char* lastTitle;
    const char* active;    // "" for none
    const char* upcoming;  // "" for none (searched only without an active one)
    // True when the next event starts within the allowance passed to the search, 24 hours in this
    // table.
    bool announced;
};

// The order matters, because the first entry wins both among running events and among equal
// starts. A date beginning with 0000 recurs every year and takes its year from the day being
// searched.
const std::vector<EventDetails> kList = {
    {"March", "00000301", "00000331"},   // every year, all of March
    {"Spring", "20260315", "20260420"},  // overlaps March: later in the list
    {"Leap", "00000229", "00000301"},    // every year, from 29 February
    {"Summer", "20260701", "20260731"}, {"SummerTwin", "20260701", "20260705"},  // same start as Summer
    {"Winter", "20261201", "20261231"},
};

TEST(EventDates, RunningAndUpcomingEventByDay) {
    const DayCase cases[] = {
        {"first moment of an every-year start", 2026, 3, 1, 0, 0, 0, "", "March", "", false},
        {"two running: the first in the list wins", 2026, 3, 20, 12, 0, 0, "", "March", "", false},
        {"end day itself is past the dates (end read at midnight)", 2026, 3, 31, 0, 1, 0, "", "Spring", "",
         false},
        {"every-year event also runs the next year", 2027, 3, 10, 9, 0, 0, "", "March", "", false},
        {"chosen title kept after its end", 2026, 6, 2, 0, 0, 0, "Spring", "Spring", "", false},
        {"unknown chosen title: by dates", 2026, 6, 2, 0, 0, 0, "Gone", "", "Summer", false},
        {"equal starts: the first is next", 2026, 6, 30, 1, 0, 0, "", "", "Summer", true},
        {"25 hours ahead: not announced", 2026, 6, 29, 23, 0, 0, "", "", "Summer", false},
        {"23.5 hours ahead: announced", 2026, 6, 30, 0, 30, 0, "", "", "Summer", true},
        {"start exactly now is running, not upcoming", 2026, 7, 1, 0, 0, 0, "", "Summer", "", false},
        {"local midnight east of UTC", 2026, 7, 1, 0, 0, 5, "", "Summer", "", false},
        {"28 Feb of a leap year: the leap event is next", 2028, 2, 28, 12, 0, 0, "", "", "Leap", true},
        {"29 Feb of a leap year runs", 2028, 2, 29, 12, 0, 0, "", "Leap", "", false},
        {"no 29 Feb in 2027: the entry is skipped, March is next", 2027, 2, 28, 12, 0, 0, "", "", "March",
         true},
        {"after the last event of the year: next year's every-year one is not searched", 2026, 12, 31, 12, 0,
         0, "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same offset is used to place the moment and to run the search, so the dates are
        // compared on the local clock. In the +5 case it is still 30 June in UTC, but Summer
        // already runs.
        const seconds offset = hours(c.offsetHours);
        auto r = EventCalendar::SearchActiveEvents(kList, c.lastTitle, At(c.y, c.m, c.d, c.hh, c.mm, offset),
                                                   offset, 24);
        // No event is turned into "", so one comparison catches a missing event, an unexpected one
        // and a wrong one.
        EXPECT_EQ(r.active ? r.active->Title : "", c.active);
        EXPECT_EQ(r.upcoming.event ? r.upcoming.event->Title : "", c.upcoming);
        EXPECT_EQ(r.allowUpcomingTimer, c.announced);
    }
}

TEST(EventDates, AllowanceOfZeroAnnouncesNothing) {
    // One hour before Summer starts. The allowance governs only the announcement; the upcoming
    // event itself is still found.
    auto r = EventCalendar::SearchActiveEvents(kList, "", At(2026, 6, 30, 23, 0, seconds(0)), seconds(0), 0);
    ASSERT_TRUE(r.upcoming.event);
    EXPECT_FALSE(r.allowUpcomingTimer);
}

TEST(EventDates, EndIsTheLastSecondOfTheEndDayInUtc) {
    const auto now = At(2026, 3, 31, 12, 0, hours(0));
    // The year 0000 is filled in from now, giving 31 March 2026 at 23:59:59; from noon that leaves
    // 11:59:59.
    auto end = EventCalendar::EndOfDayUtc("00000331", now, hours(0));
    ASSERT_TRUE(end);
    EXPECT_EQ(*end - now, hours(11) + minutes(59) + seconds(59));
    // East of UTC the same instant is later on the local clock; the end stays put.
    EXPECT_EQ(*EventCalendar::EndOfDayUtc("20260331", now, hours(3)), *end);
    // Seven digits are not a date, so there is no value to dereference.
    EXPECT_FALSE(EventCalendar::EndOfDayUtc("2026033", now, hours(0)));
}

// Covers how each text picks its units as time runs out, and how the wait between updates shortens
// as the event text gets finer.
TEST(EventDates, CountdownTexts) {
    struct Case {
        seconds left;
        const char* event;
        int wait;
        const char* map;
        const char* badge;
    };
    // In the first row the event text stops at hours, so the 20 minutes and 5 seconds appear only
    // in the map text. The badge drops seconds even in the last hour, turning 59:07 into
    // "00h:59m". At zero the map text changes form and gains unit letters.
    const Case cases[] = {
        {days(3) + minutes(20) + seconds(5), "03d:00h", 900000, "03:00:20:05", "03d:00h"},
        {hours(23) + minutes(59), "23h:59m", 60000, "00:23:59:00", "23h:59m"},
        {minutes(59) + seconds(7), "59m:07s", 1000, "00:00:59:07", "00h:59m"},
        {seconds(0), "00m:00s", 1000, "00d:00h:00m:00s", "00h:00m"},
    };
    for (const auto& c : cases) {
        auto tick = EventCalendar::EventClockText(c.left);
        EXPECT_EQ(tick.text, c.event);
        EXPECT_EQ(tick.waitMs, c.wait);
        EXPECT_EQ(EventCalendar::MapClockText(c.left), c.map);
        EXPECT_EQ(EventCalendar::UpcomingBadgeText(c.left), c.badge);
    }
    // The popup shows three units, starting at days when at least one is left and at hours
    // otherwise.
    EXPECT_EQ(EventCalendar::UpcomingPopupText(days(1) + hours(2) + minutes(3)), "01d:02h:03m");
    EXPECT_EQ(EventCalendar::UpcomingPopupText(hours(2) + minutes(3) + seconds(4)), "02h:03m:04s");
}

TEST(EventFiles, RefusedTitles) {
    const struct {
        // A std::string, not a char pointer, so that the title with a zero byte keeps its full
        // length of 5; as a plain literal it would end after "nul" and no longer test the embedded
        // byte.
        std::string title;
        bool safe;
    } cases[] = {
        {"MeadowTrail", true},
        {"Harvest Moon 2", true},
        {"", false},
        {".", false},
        {"..", false},
        {"Awards", false},
        {"awards", false},
        {"g_config", false},
        {"dc_config.txt", false},
        {"a/b", false},
        {"..\\up", false},
        {"tab\there", false},
        {std::string("nul\0x", 5), false},
        {"del\x7f", false},
        {std::string(65, 'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(EventFiles::IsSafeTitle(c.title), c.safe);
        // The three functions must agree on every title: a refused one gets no folder and an empty
        // deck name, so a caller that skips IsSafeTitle still receives no usable path.
        EXPECT_EQ(EventFiles::CacheFolder(c.title).has_value(), c.safe);
        EXPECT_EQ(EventFiles::DeckFileName(c.title).empty(), !c.safe);
    }
}

// Separates two outcomes: a text without a usable list gives no value at all, while a bad entry in
// a good list is dropped and its neighbours are kept.
TEST(EventContent, BadListEntriesAreSkippedOnly) {
    EXPECT_FALSE(Events::Parse("not json"));
    EXPECT_FALSE(Events::Parse(R"({"event": []})"));
    EXPECT_FALSE(Events::Parse(R"([1, 2])"));
    // Three of the twelve entries survive. 29 February is accepted under the year 0000, since some
    // years have that day, while 30 February is refused in any year.
    auto list = Events::Parse(R"({"events": [
        {"Title": "Good", "Start_Date": "20260101", "End_Date": "20260131"},
        {"Title": "NoEnd", "Start_Date": "20260101"},
        {"Title": 5, "Start_Date": "20260101", "End_Date": "20260131"},
        "text",
        {"Title": "Feb30", "Start_Date": "20260230", "End_Date": "20260301"},
        {"Title": "Month13", "Start_Date": "20261301", "End_Date": "20261302"},
        {"Title": "Backwards", "Start_Date": "20260301", "End_Date": "20260201"},
        {"Title": "..", "Start_Date": "20260101", "End_Date": "20260131"},
        {"Title": "Awards", "Start_Date": "20260101", "End_Date": "20260131"},
        {"Title": "Short", "Start_Date": "2026011", "End_Date": "20260131"},
        {"Title": "EveryLeapDay", "Start_Date": "00000229", "End_Date": "00000229"},
        {"Title": "Last", "Start_Date": "00001201", "End_Date": "00001231"}
    ]})");
    ASSERT_TRUE(list);
    std::vector<std::string> titles;
    for (const auto& e : list->events) titles.push_back(e.Title);
    // Also fixes the order: the survivors stay as listed, which matters because the search prefers
    // earlier entries.
    EXPECT_EQ(titles, (std::vector<std::string>{"Good", "EveryLeapDay", "Last"}));
}

// Unlike the event list, a definition is taken whole or not at all: a single unusable field leaves
// no value.
TEST(EventContent, DefinitionNeedsTitleLevelsAndDecks) {
    EXPECT_FALSE(EventData::Parse("{"));
    EXPECT_FALSE(EventData::Parse(R"({"Levels": 2, "decks": []})"));
    EXPECT_FALSE(EventData::Parse(R"({"Title": "T", "Levels": "2", "decks": []})"));
    EXPECT_FALSE(EventData::Parse(R"({"Title": "T", "Levels": 0, "decks": []})"));
    EXPECT_FALSE(EventData::Parse(R"({"Title": "T", "Levels": 2})"));
    // The smallest accepted form: Levels is a positive number with as many decks, and the decks
    // may be empty objects at this stage.
    auto ok = EventData::Parse(R"({"Title": "T", "Levels": 2, "decks": [{}, {}]})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Title, "T");
    EXPECT_EQ(ok->Levels, 2);
    EXPECT_EQ(ok->decks.size(), 2u);
}

}  // namespace
