/*
 * Answers from the system clock unless a fixed instant or offset is stored; the two overrides are
 * independent and last until Reset.
 */
#include "engine/core/Clock.h"

#include <ctime>

namespace engine {

std::optional<Clock::TimePoint>& Clock::Fixed() {
    static std::optional<TimePoint> fixed;
    return fixed;
}

std::optional<std::chrono::seconds>& Clock::FixedOffset() {
    static std::optional<std::chrono::seconds> offset;
    return offset;
}

Clock::TimePoint Clock::UtcNow() {
    return Fixed() ? *Fixed() : std::chrono::system_clock::now();
}

// Without a fixed offset the zone is evaluated at UtcNow(), so a fixed summer date gets the summer
// offset even in winter.
std::chrono::seconds Clock::LocalOffset() {
    if (FixedOffset()) return *FixedOffset();
    std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

Clock::TimePoint Clock::LocalNow() {
    return UtcNow() + LocalOffset();
}

void Clock::SetNow(TimePoint utc) {
    Fixed() = utc;
}

// The first call freezes a running clock at the present; from then on it moves only through
// Advance and SetNow.
void Clock::Advance(std::chrono::system_clock::duration d) {
    if (!Fixed()) Fixed() = std::chrono::system_clock::now();
    *Fixed() += d;
}

void Clock::SetLocalOffset(std::chrono::seconds offset) {
    FixedOffset() = offset;
}

void Clock::Reset() {
    Fixed().reset();
    FixedOffset().reset();
}

}  // namespace engine
