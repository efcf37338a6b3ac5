/*
 * Reads stored date stamps by character position and turns the time left into short countdown
 * text.
 */
#include "progression/MetaCountdown.h"

#include <fmt/format.h>

#include <optional>

namespace Quenbrook::Utilites {

namespace {

// The caller must make sure that s holds at + count characters, as the index is not checked. A
// sign or space fails like a letter does.
std::optional<int> Digits(std::string_view s, std::size_t at, std::size_t count) {
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

DateTime MetaCountdown::Converter(std::string_view stamp) {
    // The last field read is the second at positions 17 and 18, hence 19 characters.
    if (stamp.size() < 19) return DateTime::MinValue();
    const auto day = Digits(stamp, 0, 2), month = Digits(stamp, 3, 2), year = Digits(stamp, 6, 4);
    const auto hour = Digits(stamp, 11, 2), minute = Digits(stamp, 14, 2), second = Digits(stamp, 17, 2);
    if (!day || !month || !year || !hour || !minute || !second) return DateTime::MinValue();
    return DateTime::TryFromYmd(*year, *month, *day, *hour, *minute, *second).value_or(DateTime::MinValue());
}

DateTime MetaCountdown::EndOfToday() {
    return DateTime::Today().AddSeconds(23 * 3600 + 59 * 60 + 59);
}

// For example, 90061 seconds give "25h:01m", and 59 seconds give "00m:59s".
std::string MetaCountdown::Text(std::chrono::seconds span) {
    const long long total = span.count() < 0 ? 0 : span.count();
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (hours > 0) return fmt::format("{:02}h:{:02}m", hours, minutes);
    return fmt::format("{:02}m:{:02}s", minutes, seconds);
}

}  // namespace Quenbrook::Utilites
