#pragma once
// Wall clock for the date-driven rules. Tests inject a fixed instant and a
// fixed local offset; the program reads the system clock and time zone.
#include <chrono>
#include <optional>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Local wall time expressed as a time point (UTC instant + local offset).
    static TimePoint LocalNow();
    static std::chrono::seconds LocalOffset();

    // Test hooks: a fixed instant and offset, cleared with Reset().
    static void SetNow(TimePoint utc);
    static void Advance(std::chrono::system_clock::duration d);
    static void SetLocalOffset(std::chrono::seconds offset);
    static void Reset();

private:
    static std::optional<TimePoint>& Fixed();
    static std::optional<std::chrono::seconds>& FixedOffset();
};

}  // namespace engine
