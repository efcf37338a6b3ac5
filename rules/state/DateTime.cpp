/*
 * Implements a zone-less calendar time as one signed count of seconds, from which the calendar
 * fields are worked out afresh on each request. Floor division splits the count into a day number
 * and the seconds within that day, and the date library converts day numbers to year, month and
 * day. Adding seconds is range-checked, month arithmetic goes back through the calendar fields,
 * and ToString and ParseExact walk the same pattern language in opposite directions, the latter
 * ending in TryFromYmd.
 */
#include "rules/state/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <date/date.h>
#include <fmt/format.h>

#include "engine/core/Clock.h"

namespace Quenbrook::Utilites {
namespace {

// Each day has exactly this many seconds, without leap seconds or clock changes, which is what
// lets a plain division separate date from time.
constexpr std::int64_t kSecondsPerDay = 86400;

// Indexed by month minus one. The short forms are the first three letters, so those must stay
// distinct.
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
// The order must follow DayOfWeek(), where Sunday is 0.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Rounds towards minus infinity, where C++ division rounds towards zero. Times before 1970 need
// this: -1 / 86400 is 0, but second -1 belongs to day -1. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

date::year_month_day Ymd(std::int64_t secs) {
    return date::year_month_day(date::sys_days(date::days(FloorDiv(secs, kSecondsPerDay))));
}

// The result is 0..86399 for negative counts too: -1 gives -1 + 86400 = 86399, which is 23:59:59
// of the day before.
std::int64_t SecondsOfDay(std::int64_t secs) {
    return secs - FloorDiv(secs, kSecondsPerDay) * kSecondsPerDay;
}

// Counts how often the character at i repeats from there on; i must be inside f.
std::size_t RunLength(std::string_view f, std::size_t i) {
    std::size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

bool IsPatternLetter(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 't':
            return true;
        default:
            return false;
    }
}

// Reads `minDigits`..`maxDigits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    int value = 0;
    int count = 0;
    while (count < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    // On failure the digits read stay consumed and out keeps its old value. ParseExact gives up at
    // once, so the moved pos is not used again.
    if (count < minDigits) return false;
    out = value;
    return true;
}

// Compares without regard to ASCII case. pos moves only on a full match, so a caller can try one
// candidate after another at the same place. pos must not exceed text.size(), or the unsigned
// subtraction would wrap.
bool ReadWord(std::string_view text, std::size_t& pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        char a = text[pos + k];
        char b = word[k];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    pos += word.size();
    return true;
}

}  // namespace

DateTime DateTime::MaxValue() {
    return DateTime(kMaxSeconds);
}

// The gate for counts that come from outside or from a sum; the private constructor itself checks
// nothing.
DateTime DateTime::Checked(std::int64_t secs) {
    if (secs < kMinSeconds || secs > kMaxSeconds) throw std::out_of_range("DateTime outside years 1..9999");
    return DateTime(secs);
}

std::optional<DateTime> DateTime::TryFromYmd(int year, int month, int day, int hour, int minute, int second) {
    // The month has to be checked before the day, because DaysInMonth throws on a bad month and
    // this method must answer with nullopt instead.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const date::sys_days days =
        date::year(year) / date::month(static_cast<unsigned>(month)) / date::day(static_cast<unsigned>(day));
    // For example, 1970-01-02 01:00:00 is 1 * 86400 + 3600 = 90000. The field checks above already
    // keep the sum within the allowed years, so Checked is not needed.
    const std::int64_t secs = static_cast<std::int64_t>(days.time_since_epoch().count()) * kSecondsPerDay +
                              hour * 3600 + minute * 60 + second;
    return DateTime(secs);
}

DateTime DateTime::FromYmd(int year, int month, int day, int hour, int minute, int second) {
    auto d = TryFromYmd(year, month, day, hour, minute, second);
    if (!d) {
        throw std::out_of_range(fmt::format("Impossible date {:04}-{:02}-{:02} {:02}:{:02}:{:02}", year,
                                            month, day, hour, minute, second));
    }
    return *d;
}

DateTime DateTime::FromSysSeconds(std::chrono::sys_seconds t) {
    return Checked(t.time_since_epoch().count());
}

DateTime DateTime::Now() {
    // Flooring drops the fraction towards the earlier second, also for times before 1970.
    return FromSysSeconds(std::chrono::floor<std::chrono::seconds>(engine::Clock::LocalNow()));
}

DateTime DateTime::UtcNow() {
    return FromSysSeconds(std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()));
}

DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return static_cast<int>(Ymd(secs_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Ymd(secs_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Ymd(secs_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(SecondsOfDay(secs_) / 3600);
}
int DateTime::Minute() const {
    // For 01:02:05 the day has run 3725 seconds, which is 62 full minutes, and 62 % 60 leaves 2.
    return static_cast<int>(SecondsOfDay(secs_) / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondsOfDay(secs_) % 60);
}

int DateTime::DayOfWeek() const {
    const date::weekday wd(date::sys_days(date::days(FloorDiv(secs_, kSecondsPerDay))));
    return static_cast<int>(wd.c_encoding());
}

int DateTime::DayOfYear() const {
    const auto ymd = Ymd(secs_);
    // The distance from 1 January is zero-based, hence the + 1 below: 1 February is 31 days on and
    // gives 32.
    const date::sys_days first = ymd.year() / date::January / 1;
    return static_cast<int>((date::sys_days(ymd) - first).count()) + 1;
}

DateTime DateTime::Date() const {
    // This cannot fall below the minimum, because the minimum is itself a midnight.
    return DateTime(secs_ - SecondsOfDay(secs_));
}

std::chrono::seconds DateTime::TimeOfDay() const {
    return std::chrono::seconds(SecondsOfDay(secs_));
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // The limits are compared before adding, since the sum of a huge argument and secs_ could
    // overflow a signed integer, which is undefined. Moving the argument to the other side of the
    // comparison cannot overflow.
    if ((seconds > 0 && secs_ > kMaxSeconds - seconds) || (seconds < 0 && secs_ < kMinSeconds - seconds)) {
        throw std::out_of_range("DateTime outside years 1..9999");
    }
    return Checked(secs_ + seconds);
}

namespace {
std::int64_t RoundedSeconds(double amount, double unit) {
    // Rounds to the nearest whole second, halves away from zero, so 0.1 days gives 8640 although
    // 0.1 has no exact binary form. The check below also stops NaN and infinity.
    const double s = std::round(amount * unit);
    // Anything this large is out of range anyway; keep the cast defined.
    if (!std::isfinite(s) || std::fabs(s) > 1e15) throw std::out_of_range("DateTime outside years 1..9999");
    return static_cast<std::int64_t>(s);
}
}  // namespace

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(RoundedSeconds(days, 86400.0));
}
DateTime DateTime::AddHours(double hours) const {
    return AddSeconds(RoundedSeconds(hours, 3600.0));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddSeconds(RoundedSeconds(minutes, 60.0));
}

DateTime DateTime::AddMonths(int months) const {
    // The bound spans 10000 years, more than the whole calendar, and keeps the int sum below far
    // from overflow.
    if (months < -120000 || months > 120000) throw std::out_of_range("AddMonths out of range");
    // Counts months from year 0 with January as 0, so carrying into the year is one division.
    // November 2023 plus 3 is 2023 * 12 + 10 + 3 = 24289, which splits into year 2024 and
    // remainder 1, February.
    const int total = Year() * 12 + (Month() - 1) + months;
    const int year = static_cast<int>(FloorDiv(total, 12));
    const int month = total - year * 12 + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime outside years 1..9999");
    // 31 January 2024 plus one month becomes 29 February. The lost days do not come back: going
    // one month back from there gives 29 January.
    const int day = std::min(Day(), DaysInMonth(year, month));
    return FromYmd(year, month, day, Hour(), Minute(), Second());
}

DateTime DateTime::AddYears(int years) const {
    // Checked before multiplying so that years * 12 cannot overflow; 10000 years is exactly the
    // 120000 months AddMonths accepts. 29 February 2024 plus one year lands on 28 February 2025.
    if (years < -10000 || years > 10000) throw std::out_of_range("AddYears out of range");
    return AddMonths(years * 12);
}

bool DateTime::IsLeapYear(int year) {
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which has no bounds check of its own.
    if (month < 1 || month > 12) throw std::out_of_range("Month must be 1..12");
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[static_cast<std::size_t>(month - 1)];
}

std::string DateTime::ToString(std::string_view f) const {
    std::string out;
    const int hour = Hour();
    // Midnight and noon both show as 12, and 13 shows as 1.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            while (j < f.size() && f[j] != c) out += f[j++];
            // Skips the closing quote. Without one, the rest of the pattern has been copied as
            // literal text and the loop ends.
            i = j < f.size() ? j + 1 : j;
            continue;
        }
        // A backslash at the very end escapes nothing and is printed as itself further down.
        if (c == '\\' && i + 1 < f.size()) {
            out += f[i + 1];
            i += 2;
            continue;
        }
        if (!IsPatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t n = RunLength(f, i);
        // Runs longer than two add no more zeros, so "HHH" prints like "HH".
        const int width = static_cast<int>(std::min<std::size_t>(n, 2));
        switch (c) {
            case 'y':
                // Year 2005 gives "5" for y, "05" for yy and "2005" for yyyy. From three letters
                // on, the run length is the minimum width, so year 5 prints as "0005" with yyyy.
                if (n == 2)
                    out += fmt::format("{:02}", Year() % 100);
                else if (n == 1)
                    out += fmt::format("{}", Year() % 100);
                else
                    out += fmt::format("{:0{}}", Year(), n);
                break;
            case 'M':
                if (n >= 4)
                    out += kMonthNames[static_cast<std::size_t>(Month() - 1)];
                else if (n == 3)
                    out += std::string(kMonthNames[static_cast<std::size_t>(Month() - 1)]).substr(0, 3);
                else
                    out += fmt::format("{:0{}}", Month(), width);
                break;
            case 'd':
                if (n >= 4)
                    out += kDayNames[static_cast<std::size_t>(DayOfWeek())];
                else if (n == 3)
                    out += std::string(kDayNames[static_cast<std::size_t>(DayOfWeek())]).substr(0, 3);
                else
                    out += fmt::format("{:0{}}", Day(), width);
                break;
            case 'H':
                out += fmt::format("{:0{}}", hour, width);
                break;
            case 'h':
                out += fmt::format("{:0{}}", hour12, width);
                break;
            case 'm':
                out += fmt::format("{:0{}}", Minute(), width);
                break;
            case 's':
                out += fmt::format("{:0{}}", Second(), width);
                break;
            case 't':
                // Depends on the hour alone, not on which hour field the pattern has, so the
                // default form prints 15:04:05 as "15:04:05 PM".
                out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
                break;
            default:
                break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view f) {
    // Fields the pattern leaves out keep these values, so parsing "08:30" with "HH:mm" gives that
    // time on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool twelveHour = false;
    int pm = -1;  // -1 no designator, 0 AM, 1 PM
    std::size_t pos = 0;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            std::size_t j = i + 1;
            while (j < f.size() && f[j] != c) {
                if (pos >= text.size() || text[pos] != f[j]) return std::nullopt;
                ++pos;
                ++j;
            }
            i = j < f.size() ? j + 1 : j;
            continue;
        }
        if (c == '\\' && i + 1 < f.size()) {
            if (pos >= text.size() || text[pos] != f[i + 1]) return std::nullopt;
            ++pos;
            i += 2;
            continue;
        }
        if (!IsPatternLetter(c)) {
            if (pos >= text.size() || text[pos] != c) return std::nullopt;
            ++pos;
            ++i;
            continue;
        }
        const std::size_t n = RunLength(f, i);
        // A single letter still takes a second digit when one follows, so "dM" reads "112" as day
        // 11, month 2.
        const int minDigits = n == 1 ? 1 : 2;
        bool ok = true;
        switch (c) {
            case 'y':
                if (n <= 2) {
                    int yy = 0;
                    ok = ReadNumber(text, pos, minDigits, 2, yy);
                    // 29 becomes 2029 and 30 becomes 1930.
                    year = yy <= 29 ? 2000 + yy : 1900 + yy;  // the usual two-digit window
                } else {
                    // Three letters accept three or four digits; from four letters on, the count
                    // must match exactly.
                    ok = ReadNumber(text, pos, static_cast<int>(n), std::max<int>(static_cast<int>(n), 4),
                                    year);
                }
                break;
            case 'M':
                if (n >= 3) {
                    ok = false;
                    // Stops at the first match. No name here is the beginning of another, so the
                    // order of the table does not affect the result.
                    for (std::size_t k = 0; k < kMonthNames.size() && !ok; ++k) {
                        const std::string name =
                            n == 3 ? std::string(kMonthNames[k]).substr(0, 3) : kMonthNames[k];
                        if (ReadWord(text, pos, name)) {
                            month = static_cast<int>(k) + 1;
                            ok = true;
                        }
                    }
                } else {
                    ok = ReadNumber(text, pos, minDigits, 2, month);
                }
                break;
            case 'd':
                if (n >= 3) {
                    ok = false;
                    for (std::size_t k = 0; k < kDayNames.size() && !ok; ++k) {
                        // The weekday must be a known name, but it sets no field and is not
                        // compared with the parsed date.
                        const std::string name =
                            n == 3 ? std::string(kDayNames[k]).substr(0, 3) : kDayNames[k];
                        ok = ReadWord(text, pos, name);
                    }
                } else {
                    ok = ReadNumber(text, pos, minDigits, 2, day);
                }
                break;
            case 'H':
                ok = ReadNumber(text, pos, minDigits, 2, hour);
                break;
            case 'h':
                ok = ReadNumber(text, pos, minDigits, 2, hour);
                twelveHour = true;
                break;
            case 'm':
                ok = ReadNumber(text, pos, minDigits, 2, minute);
                break;
            case 's':
                ok = ReadNumber(text, pos, minDigits, 2, second);
                break;
            case 't':
                if (n == 1) {
                    if (ReadWord(text, pos, "A"))
                        pm = 0;
                    else if (ReadWord(text, pos, "P"))
                        pm = 1;
                    else
                        ok = false;
                } else {
                    if (ReadWord(text, pos, "AM"))
                        pm = 0;
                    else if (ReadWord(text, pos, "PM"))
                        pm = 1;
                    else
                        ok = false;
                }
                break;
            default:
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Text left over after the pattern is used up makes the parse fail.
    if (pos != text.size()) return std::nullopt;
    if (twelveHour) {
        // Runs before the shift, while the hour is still as written. Then 12 AM becomes 0, 12 PM
        // stays 12 and 3 PM becomes 15; without a designator the hour is kept.
        if (hour < 1 || hour > 12) return std::nullopt;
        if (pm == 1 && hour != 12) hour += 12;
        if (pm == 0 && hour == 12) hour = 0;
    }
    // The range checks happen here, so month 13, hour 24 or 30 February gives nothing although its
    // digits were read.
    return TryFromYmd(year, month, day, hour, minute, second);
}

}  // namespace Quenbrook::Utilites
