/*
 * Moves the scaled and unscaled clocks together. Totals accumulate in doubles and the floats are
 * copied from them, so rounding does not build up over a long run.
 */
#include "engine/core/Time.h"

#include <limits>

namespace engine {

void Time::Advance(double dt) {
    // The negated test also turns NaN into 0.
    if (!(dt > 0)) dt = 0;
    double scaled = dt * (timeScale > 0 ? timeScale : 0.0);
    ++frameCount;
    unscaledTimeAsDouble += dt;
    timeAsDouble += scaled;
    deltaTimeAsDouble = scaled;
    unscaledDeltaTimeAsDouble = dt;
    unscaledDeltaTime = static_cast<float>(dt);
    deltaTime = static_cast<float>(scaled);
    unscaledTime = static_cast<float>(unscaledTimeAsDouble);
    time = static_cast<float>(timeAsDouble);
}

double Time::ToUnscaled(double scaledSeconds) {
    if (scaledSeconds <= 0) return 0;
    if (!(timeScale > 0)) return std::numeric_limits<double>::infinity();
    // At timeScale 0.5, 2 scaled seconds take 4 unscaled ones.
    return scaledSeconds / timeScale;
}

void Time::Reset() {
    deltaTime = time = unscaledDeltaTime = unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
    timeAsDouble = unscaledTimeAsDouble = 0;
    deltaTimeAsDouble = unscaledDeltaTimeAsDouble = 0;
}

}  // namespace engine
