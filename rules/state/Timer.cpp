/*
 * Accumulates elapsed time against an alarm, and passes delayed calls on to a scene host.
 */
#include "rules/state/Timer.h"

#include <utility>

namespace Quenbrook::Utilites {

bool Timer::Tick(float time) {
    currentTime += time;
    if (currentTime > alarmTime) {
        currentTime = 0.0f;
        return true;
    }
    return false;
}

void Timer::Schedule(ITimerHost* _behaviour, float delay, Task task) {
    // Recorded before the checks, so a null or inactive host also replaces the previous one.
    behaviour = _behaviour;
    // An empty task is dropped too, since calling an empty std::function throws.
    if (!behaviour || !behaviour->IsActiveForRoutines() || !task) return;
    behaviour->StartDelayedRoutine(delay, std::move(task));
}

void Timer::StopSchedule(ITimerHost* _behaviour) {
    behaviour = _behaviour;
    if (!behaviour || !behaviour->IsActiveForRoutines()) return;
    behaviour->StopAllRoutines();
}

}  // namespace Quenbrook::Utilites
