#include "engine/core/App.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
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
};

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
    Time::Advance(dt);
    MainThread::RunPending();
    RunHooks(H().input, "Input");
    World::RunStarts();
    World::RunUpdates();
    DelayedCalls::RunDue();
    Routines::ResumeAfterUpdate();
    if (Tweens::Step()) MarkDirty();
    World::RunLateUpdates();
    Routines::ResumeEndOfFrame();
    World::RunDestroys();
    SceneManager::ProcessSwitch();
    if (dirty_ && !H().draw.empty()) {
        RunHooks(H().draw, "Draw");
        dirty_ = false;
    }
}

int App::RunHeadless(int frames, double dt) {
    int ran = 0;
    for (; ran < frames && !quitRequested_; ++ran) HeadlessStep(dt);
    return ran;
}

int App::RunHeadlessFor(double seconds, double dt) {
    if (dt <= 0) return 0;
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    return RunHeadless(frames, dt);
}

bool App::RunHeadlessUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames && !quitRequested_; ++i) {
        if (done()) return true;
        HeadlessStep(dt);
    }
    return done();
}

void App::SetHeadlessPacer(std::function<void(double dt)> pacer) {
    HeadlessPacer() = std::move(pacer);
}

void App::RunRealtime(int targetFps) {
    using clock = std::chrono::steady_clock;
    auto frameLength = [targetFps] {
        int fps = std::max(1, targetFps > 0 ? targetFps : targetFrameRate);
        return std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    };
    auto last = clock::now();
    auto next = last + frameLength();
    while (!quitRequested_) {
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(std::min(dt, maxDeltaTime));
        std::this_thread::sleep_until(next);
        next += frameLength();
        // After a long stall, do not run a burst of frames to catch up.
        if (next < clock::now()) next = clock::now() + frameLength();
    }
}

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
}

}  // namespace engine
