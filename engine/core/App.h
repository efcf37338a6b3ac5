#pragma once
// The frame loop. App::Step(dt) runs one frame in this fixed order:
//   1. clock: Time advances by dt (scaled by Time::timeScale)
//   2. main-thread posts (MainThread::RunPending: worker continuations)
//   3. input hooks (OnInput)
//   4. Start of components due to start, then Update of every enabled one
//   5. delayed calls (Invoke) that are due, then routines waiting on a frame,
//      seconds or a condition
//   6. tweens
//   7. LateUpdate
//   8. end-of-frame phase: routines waiting for the end of the frame (a wait
//      begun in this phase resumes in the next frame's)
//   9. deferred destroys
//  10. scene switch (SceneManager)
//  11. draw hooks (OnDraw), only when something marked the app dirty
// Everything runs on the calling (main) thread.
//
// The window loop sleeps while nothing needs a frame: no tween, no routine
// waiting on a frame or a condition, no delayed call or timed wait due, no
// main-thread post, no scene load, nothing changed in the last frame and no
// RequestFrame/WakeIn. It then waits for input or the next due time (at most
// maxIdleWait) and the next frame advances the clock by the real time slept.
#include <cstdint>
#include <functional>

namespace engine {

class App {
public:
    static void Step(double dt);

    // Steps `frames` frames of fixed dt on the virtual clock, without sleeping.
    // Stops early after Quit(). Returns the number of frames run.
    static int RunHeadless(int frames, double dt = 1.0 / 60.0);
    // As many fixed frames as cover `seconds` (rounded up).
    static int RunHeadlessFor(double seconds, double dt = 1.0 / 60.0);
    // Steps until `done()` holds (checked before each frame) or maxFrames ran;
    // true when `done()` held.
    static bool RunHeadlessUntil(const std::function<bool()>& done, int maxFrames, double dt = 1.0 / 60.0);
    // Called by the headless runs above before each frame with its dt, e.g.
    // to hold the virtual clock to real time while a request is in flight.
    // Empty: no pacing. Reset clears it.
    static void SetHeadlessPacer(std::function<void(double dt)> pacer);
    // Window loop: steps with the measured frame time (capped at maxDeltaTime)
    // and sleeps to the next frame of the target rate (targetFps, or
    // targetFrameRate when 0, read each frame), until Quit().
    static void RunRealtime(int targetFps = 0);

    // Seconds the window loop may sleep before the next frame, at most `limit`:
    // 0 when the next frame is needed at once.
    static double IdleSeconds(double limit);
    // Something polls per frame: the next frame runs.
    static void RequestFrame() { frameRequested_ = true; }
    // A frame is needed after `seconds` of real time at the latest (a countdown
    // kept in Update).
    static void WakeIn(double seconds);
    // How the window loop sleeps: `wait` blocks up to the given seconds or until
    // an input event; `interrupt` (any thread) ends a wait early. Unset, the loop
    // waits on a condition variable that only posts and WakeIn interrupt.
    struct IdleWaiter {
        std::function<void(double)> wait;
        std::function<void()> interrupt;
    };
    static void SetIdleWaiter(IdleWaiter waiter);
    // Frames stepped and frames that ran the draw hooks, since start.
    static std::uint64_t StepCount() { return steps_; }
    // Longest sleep without a due time (a heartbeat for per-frame countdowns).
    static inline double maxIdleWait = 1.0;

    static void Quit() { quitRequested_ = true; }
    static bool IsQuitting() { return quitRequested_; }

    // Redraw flag: transforms, tweens and widgets set it; draw hooks run at the
    // end of a frame that has it set, and it is cleared after them.
    static void MarkDirty() {
        dirty_ = true;
        changed_ = true;
    }
    static bool IsDirty() { return dirty_; }
    static void ClearDirty() { dirty_ = false; }

    // Hooks of other layers. Each returns an id for RemoveHook.
    static int OnInput(std::function<void()> fn);
    static int OnDraw(std::function<void()> fn);
    static void RemoveHook(int id);

    // Longest frame time RunRealtime feeds to Step (a stall does not jump the clock).
    static inline double maxDeltaTime = 0.1;
    // Frame-rate target of the window loop; game code may change it.
    static inline int targetFrameRate = 60;

    // Back to a clean state: every scene torn down, routines, delayed calls,
    // tweens, hooks, posts and the clock cleared. Registered scenes stay. For
    // tests and for shutdown.
    static void Reset();

private:
    static void StepFrame(double dt, bool input);

    static inline bool quitRequested_ = false;
    static inline bool dirty_ = true;
    // Something changed in the frame being stepped / in the last one stepped.
    static inline bool changed_ = true;
    static inline bool changedLastFrame_ = true;
    static inline bool frameRequested_ = false;
    static inline double wakeAt_ = -1;  // unscaled time of a WakeIn, -1 for none
    static inline std::uint64_t steps_ = 0;
};

}  // namespace engine
