/*
 * Pins how the DateTime value type behaves at its range limits, as text in both directions, under
 * calendar arithmetic and when it reads the engine clock. The format and parse tests run over
 * tables in which a row holds an input, a pattern and the expected text or refusal. Arithmetic and
 * clock results are mostly compared as formatted text, so those tests lean on ToString being
 * right. The clock test changes process-wide state and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "rules/state/DateTime.h"

namespace {

using Quenbrook::Utilites::DateTime;

TEST(StateDateTime, MinimumDateIsTheDefaultAndFormats) {
    const DateTime min;
    EXPECT_EQ(min, DateTime::MinValue());
    EXPECT_EQ(min.Year(), 1);
    EXPECT_EQ(min.Month(), 1);
    EXPECT_EQ(min.Day(), 1);
    EXPECT_EQ(min.ToString("yyyyMMdd"), "00010101");
    EXPECT_LT(min, DateTime::FromYmd(1, 1, 1, 0, 0, 1));
    EXPECT_EQ(DateTime::MaxValue().ToString("yyyy-MM-dd HH:mm:ss"), "9999-12-31 23:59:59");
    // Stepping outside the range throws instead of wrapping, whether by one second below the first
    // moment or one day above the last.
    EXPECT_THROW(min.AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddDays(1), std::out_of_range);
}

TEST(StateDateTime, FormatsTheStoredPatterns) {
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    // HH stays on the 24-hour clock even beside tt, so 15:04 prints as 15 with PM, while hh and h
    // show both midnight and noon as 12. A single letter drops the zero padding, and quotes or a
    // backslash make pattern letters literal: 'day' d \y on the first of the month gives day 1 y.
    const Case cases[] = {
        {DateTime::FromYmd(2024, 2, 29, 15, 4, 5), "dd/MM/yyyy HH:mm:ss tt", "29/02/2024 15:04:05 PM"},
        {DateTime::FromYmd(2024, 2, 29, 0, 0, 0), "dd/MM/yyyy HH:mm:ss tt", "29/02/2024 00:00:00 AM"},
        {DateTime::FromYmd(2024, 2, 29, 12, 0, 0), "hh:mm tt", "12:00 PM"},
        {DateTime::FromYmd(2024, 2, 29, 0, 7, 0), "h:m t", "12:7 A"},
        {DateTime::FromYmd(2026, 3, 1), "yyyyMMdd", "20260301"},
        {DateTime::FromYmd(2026, 3, 1), "yyyy-MM-dd", "2026-03-01"},
        {DateTime::FromYmd(2026, 3, 1), "d/M/yy", "1/3/26"},
        {DateTime::FromYmd(2026, 3, 1), "ddd, dd MMM yyyy", "Sun, 01 Mar 2026"},
        {DateTime::FromYmd(2026, 3, 1), "dddd MMMM", "Sunday March"},
        {DateTime::FromYmd(2026, 3, 1), "'day' d \\y", "day 1 y"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.text) << c.format;
    // Without an argument the pattern is the one in the first row, day first with seconds and the
    // AM or PM designator.
    EXPECT_EQ(DateTime::FromYmd(2024, 2, 29, 15, 4, 5).ToString(), "29/02/2024 15:04:05 PM");
}

TEST(StateDateTime, ParsesExactlyAndRefusesWhatIsNotADate) {
    struct Case {
        const char* text;
        const char* format;
        bool ok;
        const char* expect;  // "yyyy-MM-dd HH:mm:ss" when ok
    };
    // A pattern without date fields leaves the date at 0001-01-01, and 12:15 AM becomes hour 0.
    // Doubled letters demand two digits, so 2024-2-29 fails under yyyy-MM-dd, while d and M accept
    // the single digits of 1/3/2026.
    const Case cases[] = {
        {"29/02/2024 15:04:05 PM", "dd/MM/yyyy HH:mm:ss tt", true, "2024-02-29 15:04:05"},
        {"01/01/2025 09:00:00 AM", "dd/MM/yyyy HH:mm:ss tt", true, "2025-01-01 09:00:00"},
        {"07:15 PM", "hh:mm tt", true, "0001-01-01 19:15:00"},
        {"12:15 AM", "hh:mm tt", true, "0001-01-01 00:15:00"},
        {"20240229", "yyyyMMdd", true, "2024-02-29 00:00:00"},
        {"2026-12-31", "yyyy-MM-dd", true, "2026-12-31 00:00:00"},
        {"1/3/2026", "d/M/yyyy", true, "2026-03-01 00:00:00"},
        {"29/02/2023 10:00:00 AM", "dd/MM/yyyy HH:mm:ss tt", false, ""},  // not a leap year
        {"31/04/2024 10:00:00 AM", "dd/MM/yyyy HH:mm:ss tt", false, ""},
        {"29/02/2024 24:00:00 PM", "dd/MM/yyyy HH:mm:ss tt", false, ""},
        {"29/02/2024 10:00:00", "dd/MM/yyyy HH:mm:ss tt", false, ""},  // designator missing
        {"29/02/2024 10:00:00 XM", "dd/MM/yyyy HH:mm:ss tt", false, ""},
        {"2024022", "yyyyMMdd", false, ""},    // short
        {"202402290", "yyyyMMdd", false, ""},  // trailing text
        {"2024-2-29", "yyyy-MM-dd", false, ""},
        {"20241301", "yyyyMMdd", false, ""},
        {"", "yyyyMMdd", false, ""},
        {"00000101", "yyyyMMdd", false, ""},  // year 0
    };
    for (const auto& c : cases) {
        const auto parsed = DateTime::ParseExact(c.text, c.format);
        // A mismatch ends the test here, so the dereference below is reached only when there is a
        // value.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(parsed->ToString("yyyy-MM-dd HH:mm:ss"), c.expect) << c.text;
        }
    }
}

TEST(StateDateTime, CalendarArithmetic) {
    const auto d = DateTime::FromYmd(2024, 2, 28, 23, 30, 0);
    EXPECT_EQ(d.AddDays(1).ToString("yyyy-MM-dd HH:mm"), "2024-02-29 23:30");
    EXPECT_EQ(d.AddDays(2).ToString("yyyy-MM-dd"), "2024-03-01");
    // 28 February is day 59 of the year (31 + 28), so going back 59 days lands on the last day of
    // 2023.
    EXPECT_EQ(d.AddDays(-59).ToString("yyyy-MM-dd"), "2023-12-31");
    EXPECT_EQ(d.AddHours(1).ToString("yyyy-MM-dd HH:mm"), "2024-02-29 00:30");
    EXPECT_EQ(d.AddMinutes(-31).ToString("HH:mm"), "22:59");
    EXPECT_EQ(d.Date().ToString("yyyy-MM-dd HH:mm:ss"), "2024-02-28 00:00:00");
    EXPECT_EQ(d.TimeOfDay(), std::chrono::seconds(23 * 3600 + 1800));
    EXPECT_EQ(d.AddDays(1) - d, std::chrono::hours(24));

    // When the target month is shorter, the day is cut back to its last day. 31 March 2024 minus
    // 13 months falls in February 2023, which gives the 28th.
    EXPECT_EQ(DateTime::FromYmd(2024, 1, 31).AddMonths(1).ToString("yyyy-MM-dd"), "2024-02-29");
    EXPECT_EQ(DateTime::FromYmd(2024, 3, 31).AddMonths(-13).ToString("yyyy-MM-dd"), "2023-02-28");
    EXPECT_EQ(DateTime::FromYmd(2024, 2, 29).AddYears(1).ToString("yyyy-MM-dd"), "2025-02-28");

    EXPECT_EQ(DateTime::FromYmd(2026, 3, 15).DayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(DateTime::FromYmd(2024, 12, 31).DayOfYear(), 366);
    // FromYmd throws on a date that does not exist; TryFromYmd reports the same kind of input with
    // an empty result.
    EXPECT_THROW(DateTime::FromYmd(2023, 2, 29), std::out_of_range);
    EXPECT_FALSE(DateTime::TryFromYmd(2024, 0, 1).has_value());
}

TEST(StateDateTime, DaysInMonth) {
    // 1900 and 2000 cover the century rule: a century year is a leap year only if 400 divides it.
    const struct {
        int year, month, days;
    } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2026, 4, 30}, {2026, 12, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_THROW(DateTime::DaysInMonth(2026, 13), std::out_of_range);
}

TEST(StateDateTime, NowReadsTheInjectedClock) {
    // 23:30 UTC on New Year's Eve; local time is already the next year.
    engine::Clock::SetNow(std::chrono::sys_days(std::chrono::year(2025) / 12 / 31) + std::chrono::hours(23) +
                          std::chrono::minutes(30));
    engine::Clock::SetLocalOffset(std::chrono::hours(1));
    EXPECT_EQ(DateTime::UtcNow().ToString("yyyy-MM-dd HH:mm"), "2025-12-31 23:30");
    EXPECT_EQ(DateTime::Now().ToString("yyyy-MM-dd HH:mm"), "2026-01-01 00:30");
    // Today is cut from local time, not from UTC, so it already gives 1 January here.
    EXPECT_EQ(DateTime::Today().ToString("yyyy-MM-dd HH:mm:ss"), "2026-01-01 00:00:00");
    // The clock is shared by the whole process, so a time left set here would leak into later
    // tests.
    engine::Clock::Reset();
}

}  // namespace
