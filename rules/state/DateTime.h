#pragma once
// A calendar date-time of whole seconds, years 1..9999, with the semantics the
// game's date rules rely on: a minimum value, day arithmetic, the date part,
// days in a month, comparisons, and fixed-pattern text forms such as
// "dd/MM/yyyy HH:mm:ss tt", "yyyyMMdd" and "yyyy-MM-dd". It carries no time
// zone: Now() is local wall time and UtcNow() is UTC, both read through
// engine::Clock so tests can fix them.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quenbrook::Utilites {

class DateTime {
public:
    // 0001-01-01 00:00:00, the minimum value.
    constexpr DateTime() = default;

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();  // 9999-12-31 23:59:59

    // Throws std::out_of_range for an impossible date or time.
    static DateTime FromYmd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static std::optional<DateTime> TryFromYmd(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    // Throws std::out_of_range outside years 1..9999.
    static DateTime FromSysSeconds(std::chrono::sys_seconds t);

    static DateTime Now();     // local wall time
    static DateTime UtcNow();  // UTC
    static DateTime Today();   // local date at midnight

    std::chrono::sys_seconds ToSysSeconds() const {
        return std::chrono::sys_seconds(std::chrono::seconds(secs_));
    }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;  // 1..366
    DateTime Date() const;  // same day at midnight
    std::chrono::seconds TimeOfDay() const;

    // Arithmetic throws std::out_of_range when the result leaves years 1..9999.
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    // Keeps the day, clamped to the last day of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // throws std::out_of_range for a bad month

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend std::chrono::seconds operator-(const DateTime& a, const DateTime& b) {
        return std::chrono::seconds(a.secs_ - b.secs_);
    }

    // Custom patterns: yyyy yy MM M dd d HH H hh h mm m ss s tt t, text in
    // single or double quotes and backslash escapes are literal, every other
    // character stands for itself.
    std::string ToString(std::string_view format) const;
    // Default form "dd/MM/yyyy HH:mm:ss tt".
    std::string ToString() const { return ToString(kStampFormat); }

    // Exact parse of a pattern as above: doubled fields need exactly their
    // width of digits ("yyyy" four), single ones one or two; the whole text
    // must be used. An impossible date gives nothing. With "tt" and a 12-hour
    // field the hour is shifted by AM/PM; with a 24-hour field "tt" is read
    // and checked to be "AM" or "PM" but the hour stands.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

    static constexpr std::string_view kStampFormat = "dd/MM/yyyy HH:mm:ss tt";

private:
    explicit constexpr DateTime(std::int64_t secs) : secs_(secs) {}
    static DateTime Checked(std::int64_t secs);

    // Seconds since 1970-01-01 00:00:00 of the (zone-less) wall time.
    std::int64_t secs_ = kMinSeconds;
    static constexpr std::int64_t kMinSeconds = -62135596800;  // 0001-01-01
    static constexpr std::int64_t kMaxSeconds = 253402300799;  // 9999-12-31 23:59:59
};

}  // namespace Quenbrook::Utilites
