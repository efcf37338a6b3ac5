/*
 * Runs the frame phases in a fixed order and decides how long the window loop may rest between
 * frames. The headless runs and RunRealtime both end in StepFrame, the first with a given dt, the
 * second with a measured one. Phases report work through static flags, which StepFrame clears at
 * its start and IdleSeconds reads afterwards. Hooks, the pacer and the idle waiter live in
 * function-local statics and are used from the main thread; only a waiter's interrupt may come
 * from another.
 */
#include "engine/core/App.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/DelayedCalls.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

struct Hook {
    int id;
    std::function<void()> fn;
};
struct Hooks {
    std::vector<Hook> input, draw;
    int nextId = 1;
    App::IdleWaiter waiter;
};

// Allocated once and not freed, so the hooks outlast every static destructor that might still call
// RemoveHook.
Hooks& H() {
    static auto* h = new Hooks;
    return *h;
}

std::function<void(double)>& HeadlessPacer() {
    static auto* pacer = new std::function<void(double)>;
    return *pacer;
}

void HeadlessStep(double dt) {
    if (auto& pace = HeadlessPacer()) pace(dt);
    App::Step(dt);
}

// The sleep of a loop without an input layer: only an interrupt ends it early.
struct QuietWait {
    std::mutex mutex;
    std::condition_variable cv;
    bool woken = false;

    // The woken flag keeps an interrupt that arrives before the wait: the predicate holds at once
    // and the call returns without sleeping. It is cleared on the way out, so one interrupt ends
    // one wait.
    void Wait(double seconds) {
        std::unique_lock lock(mutex);
        cv.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return woken; });
        woken = false;
    }
    void Interrupt() {
        {
            std::lock_guard lock(mutex);
            woken = true;
        }
        cv.notify_one();
    }
};

QuietWait& Quiet() {
    static auto* q = new QuietWait;
    return *q;
}

// Returns a copy, which RunRealtime takes once before its loop; a waiter set while the loop runs
// counts from the next RunRealtime.
App::IdleWaiter CurrentWaiter() {
    if (H().waiter.wait) return H().waiter;
    return {[](double s) { Quiet().Wait(s); }, [] { Quiet().Interrupt(); }};
}

// Because the copy is walked, a hook removed by an earlier one still runs in this pass, and an
// added one waits for the next. A throwing hook does not stop those after it.
void RunHooks(const std::vector<Hook>& hooks, const char* what) {
    auto copy = hooks;  // a hook may add or remove hooks
    for (auto& h : copy) {
        try {
            h.fn();
        } catch (const std::exception& e) {
            spdlog::error("{} hook failed: {}", what, e.what());
        } catch (...) {
            spdlog::error("{} hook failed with an unknown exception", what);
        }
    }
}

}  // namespace

void App::Step(double dt) {
    StepFrame(dt, true);
}

// With input false only the input hooks are left out; every other phase runs.
void App::StepFrame(double dt, bool input) {
    ++steps_;
    // Cleared before any phase runs, so that what is set during this frame survives for
    // IdleSeconds.
    changed_ = false;
    frameRequested_ = false;
    Time::Advance(dt);
    // An expired wake-up is dropped before the updates, so a countdown can call WakeIn again in
    // this frame. The tolerance absorbs rounding in the summed clock.
    if (wakeAt_ >= 0 && Time::unscaledTimeAsDouble + 1e-6 >= wakeAt_) wakeAt_ = -1;
    MainThread::RunPending();
    if (input) RunHooks(H().input, "Input");
    World::RunStarts();
    World::RunUpdates();
    DelayedCalls::RunDue();
    Routines::ResumeAfterUpdate();
    if (Tweens::Step()) MarkDirty();
    World::RunLateUpdates();
    Routines::ResumeEndOfFrame();
    World::RunDestroys();
    SceneManager::ProcessSwitch();
    changedLastFrame_ = changed_;  // what the draw hooks change (layout) is drawn in this frame
    // Without draw hooks dirty_ stays set, and the first hook added later gets a frame to draw.
    if (dirty_ && !H().draw.empty()) {
        RunHooks(H().draw, "Draw");
        dirty_ = false;
        changed_ = false;
    }
}

int App::RunHeadless(int frames, double dt) {
    int ran = 0;
    for (; ran < frames && !quitRequested_; ++ran) HeadlessStep(dt);
    return ran;
}

int App::RunHeadlessFor(double seconds, double dt) {
    if (dt <= 0) return 0;
    // The small subtraction stops rounding from adding a frame: a quotient a hair above 60 still
    // gives 60. A real remainder rounds up, so 0.11 s at 1/60 is 6.6 and runs 7 frames.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    return RunHeadless(frames, dt);
}

bool App::RunHeadlessUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames && !quitRequested_; ++i) {
        if (done()) return true;
        HeadlessStep(dt);
    }
    // Checked once more, since the last frame, or the one that quit, may have fulfilled the
    // condition.
    return done();
}

void App::SetHeadlessPacer(std::function<void(double dt)> pacer) {
    HeadlessPacer() = std::move(pacer);
}

void App::RunRealtime(int targetFps) {
    using clock = std::chrono::steady_clock;
    auto frameLength = [targetFps] {
        // At least 1, so a zero or negative targetFrameRate cannot divide by zero.
        int fps = std::max(1, targetFps > 0 ? targetFps : targetFrameRate);
        return std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    };
    auto seconds = [](clock::duration d) { return std::chrono::duration<double>(d).count(); };
    IdleWaiter waiter = CurrentWaiter();
    // Lets a main-thread post end the sleep early; taken back when the loop ends.
    MainThread::SetWakeUp(waiter.interrupt);
    auto last = clock::now();
    auto next = last + frameLength();
    double slept = 0;
    while (!quitRequested_) {
        auto now = clock::now();
        double elapsed = seconds(now - last);
        last = now;
        // A sleep counts in full; a stall beyond maxDeltaTime does not jump the clock.
        double dt = std::min(std::max(0.0, elapsed - slept), maxDeltaTime) + slept;
        double frame = seconds(frameLength());
        // For example, at 60 fps a frame that worked 0.004 s and then slept 0.5 s gives dt 0.504:
        // first a step of about 0.487 without input, then one of 0.0167 with it.
        if (slept > frame) {
            // The time slept goes first, without input, so that the frame taking the
            // input (and starting moves from it) has an ordinary length.
            StepFrame(dt - frame, false);
            dt = frame;
        }
        slept = 0;
        StepFrame(dt, true);
        // Tested before idling, or a quit could be held up for as long as maxIdleWait.
        if (quitRequested_) break;
        double idle = IdleSeconds(maxIdleWait);
        if (idle > frame) {
            auto before = clock::now();
            waiter.wait(idle);
            // An event nobody takes off the queue must not turn the wait into a spin.
            std::this_thread::sleep_until(before + frameLength());
            slept = seconds(clock::now() - before);
            // The old deadline passed during the sleep, so pacing restarts from the wake-up.
            next = clock::now() + frameLength();
            continue;
        }
        std::this_thread::sleep_until(next);
        next += frameLength();
        // After a long stall, do not run a burst of frames to catch up.
        if (next < clock::now()) next = clock::now() + frameLength();
    }
    MainThread::SetWakeUp({});
}

// dirty_ counts only when a draw hook exists to clear it; otherwise it would keep the loop awake
// for good. With limit 1, a call due in 0.4 s and a wake-up in 0.25 s, the result is 0.25. Overdue
// times come out as 0.
double App::IdleSeconds(double limit) {
    if ((dirty_ && !H().draw.empty()) || changed_ || changedLastFrame_ || frameRequested_ ||
        Tweens::ActiveCount() > 0 || MainThread::HasPending() || SceneManager::HasPendingLoad())
        return 0;
    double t = std::min({limit, DelayedCalls::SecondsToNextDue(), Routines::SecondsToNextResume()});
    if (wakeAt_ >= 0) t = std::min(t, wakeAt_ - Time::unscaledTimeAsDouble);
    return std::max(0.0, t);
}

// One slot holds the earliest request: asking for 3 s and then 1 s keeps the 1 s. The later
// request is forgotten, so its caller must ask again after the wake-up.
void App::WakeIn(double seconds) {
    double at = Time::unscaledTimeAsDouble + std::max(0.0, seconds);
    wakeAt_ = wakeAt_ < 0 ? at : std::min(wakeAt_, at);
}

void App::SetIdleWaiter(IdleWaiter waiter) {
    H().waiter = std::move(waiter);
}

// Input and draw hooks share one id sequence, which lets RemoveHook search both lists. Reset does
// not restart it, so a stale id cannot remove a newer hook.
int App::OnInput(std::function<void()> fn) {
    int id = H().nextId++;
    H().input.push_back({id, std::move(fn)});
    return id;
}

int App::OnDraw(std::function<void()> fn) {
    int id = H().nextId++;
    H().draw.push_back({id, std::move(fn)});
    return id;
}

void App::RemoveHook(int id) {
    for (auto* v : {&H().input, &H().draw})
        v->erase(std::remove_if(v->begin(), v->end(), [id](const Hook& h) { return h.id == id; }), v->end());
}

// The order matters: workers finish first so their continuations are already posted, and the posts
// run only after World::Clear, when their components are gone. The idle waiter and the step count
// are kept.
void App::Reset() {
    Tasks::WaitIdle();
    Tweens::KillAll();
    SceneManager::Reset();
    Routines::Clear();
    DelayedCalls::Clear();
    World::Clear();
    MainThread::RunPending();  // drop late continuations: their owners are gone
    H().input.clear();
    H().draw.clear();
    HeadlessPacer() = nullptr;
    Time::Reset();
    quitRequested_ = false;
    dirty_ = true;
    changed_ = changedLastFrame_ = true;
    frameRequested_ = false;
    wakeAt_ = -1;
}

}  // namespace engine
