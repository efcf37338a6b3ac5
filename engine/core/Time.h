#pragma once
// The engine clock, advanced once at the start of every frame by App::Step.
// Headless runs step it by a fixed dt (a virtual clock: a 2 s wait costs no
// real time). Scaled values follow timeScale; unscaled ones do not.
#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0;          // scaled seconds of this frame
    static inline float time = 0;               // scaled seconds since start
    static inline float unscaledDeltaTime = 0;  // real (or virtual) seconds of this frame
    static inline float unscaledTime = 0;
    static inline float timeScale = 1;
    static inline int frameCount = 0;  // 1 during the first frame
    // Double-precision totals; waits and tweens compare against these.
    static inline double timeAsDouble = 0;
    static inline double unscaledTimeAsDouble = 0;
    static inline double deltaTimeAsDouble = 0;
    static inline double unscaledDeltaTimeAsDouble = 0;

    // Advances the clock by dt unscaled seconds (negative dt counts as 0).
    static void Advance(double dt);
    static void Reset();
    // Real (unscaled) seconds until the scaled clock has run `scaledSeconds` more;
    // infinity while timeScale is 0.
    static double ToUnscaled(double scaledSeconds);
};

}  // namespace engine
