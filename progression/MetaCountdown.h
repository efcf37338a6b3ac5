#pragma once
// Time helpers shared by the daily bonus and the prize wheel: reading a stored
// stamp back by character positions, the end of the local day, and the
// countdown text ("03h:25m" while an hour or more remains, else "05m:09s").
#include <chrono>
#include <string>
#include <string_view>

#include "rules/state/DateTime.h"

namespace Quenbrook::Utilites {

class MetaCountdown {
public:
    // Milliseconds between two countdown steps.
    static constexpr int kStepMs = 1000;

    // A "dd/MM/yyyy HH:mm:ss tt" stamp read by fixed positions (day 0-1, month
    // 3-4, year 6-9, hour 11-12, minute 14-15, second 17-18; the designator is
    // ignored). An empty text, one too short to hold those fields, non-digits
    // or an impossible date all read as the minimum date, never a throw.
    static DateTime Converter(std::string_view stamp);
    // The stamp of a moment ("dd/MM/yyyy HH:mm:ss tt").
    static std::string Stamp(const DateTime& when) { return when.ToString(); }
    // Today (local) at 23:59:59.
    static DateTime EndOfToday();
    // Two-digit hours "h:" two-digit minutes "m" when the span holds a whole
    // hour or more (counted in total hours, so a span past a day stays readable),
    // else two-digit minutes "m:" two-digit seconds "s". A negative span shows
    // as zero.
    static std::string Text(std::chrono::seconds span);
};

}  // namespace Quenbrook::Utilites
