#pragma once
// An interval timer for the score keeper's clocks, plus a static scheduler of
// delayed calls on a scene component.
#include <functional>

namespace Quenbrook::Utilites {

// What Timer::Schedule needs of a scene component: whether its object is
// active, a routine that waits and then calls, and a way to stop every
// routine running on it. The scene layer implements it on its components, so
// the rules stay free of the engine's object model.
class ITimerHost {
public:
    virtual ~ITimerHost() = default;
    virtual bool IsActiveForRoutines() const = 0;
    virtual void StartDelayedRoutine(float delaySeconds, std::function<void()> task) = 0;
    virtual void StopAllRoutines() = 0;
};

class Timer {
public:
    using Task = std::function<void()>;

    Timer() = default;
    explicit Timer(float time) : alarmTime(time) {}

    // Adds `time`; true, and currentTime back at 0, once the sum is strictly
    // greater than alarmTime.
    bool Tick(float time);
    void Clear() { currentTime = 0.0f; }

    // Runs `task` after `delay` seconds on the host's routine when the host is
    // active; on an inactive host the task is dropped.
    static void Schedule(ITimerHost* _behaviour, float delay, Task task);
    // Stops every routine on the host (not only scheduled calls) when active.
    static void StopSchedule(ITimerHost* _behaviour);

    float alarmTime = 0.0f;
    float currentTime = 0.0f;
    // The host of the last Schedule or StopSchedule call; shared by all timers.
    static inline ITimerHost* behaviour = nullptr;
};

}  // namespace Quenbrook::Utilites
