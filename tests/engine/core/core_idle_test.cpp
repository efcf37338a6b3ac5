// How long the window loop may sleep: App::IdleSeconds after a quiet frame.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The longest sleep the tests allow, and the answer expected when nothing is due sooner.
constexpr double kLimit = 1.0;

struct Idler : Component {
    std::function<void()> onUpdate;
    void Update() override {
        // The exchange empties onUpdate before calling it, so the action runs in one frame only
        // and may itself set a new one.
        if (onUpdate) std::exchange(onUpdate, {})();
    }
};

// The object belongs to the engine, so the reference is good only until the next App::Reset.
Idler& MakeIdler() {
    return GameObject::Create("Idler")->AddComponent<Idler>();
}

// Two frames: the set-up's own changes settle, then a frame in which nothing changed.
void Settle() {
    App::RunHeadless(2);
}

// One way of waiting: setUp starts it on a fresh Idler, and Settle() then uses up two frames
// before the sleep is measured.
struct WaitCase {
    std::string name;
    std::function<void(Idler&)> setUp;
    double expected;  // seconds of sleep allowed after Settle()
};

}  // namespace

TEST_F(EngineTest, IdleSleepLastsUntilTheNextDueTimeOrNotAtAll) {
    // A headless frame advances 1/60 s, so Settle() consumes 2/60 s. Most delays add that amount
    // up front to leave a round remainder: 0.5 + 2/60 - 2/60 = 0.5.
    const std::vector<WaitCase> cases = {
        {"nothing waits: the limit", [](Idler&) {}, kLimit},
        {"delayed call due in 0.5 s", [](Idler& h) { h.Invoke("Later", 0.5f + 2 / 60.0f, [] {}); }, 0.5},
        {"delayed call on a half-speed clock takes twice as long",
         [](Idler& h) {
             Time::timeScale = 0.5f;
             // At half speed the two frames use only 1/60 s of game time. The 0.25 s left then
             // takes 0.25 / 0.5 = 0.5 s of real time, which is what the loop sleeps.
             h.Invoke("Later", 0.25f + 1 / 60.0f, [] {});
         },
         0.5},
        {"repeating call that ran: its next due time",
         [](Idler& h) { h.InvokeRepeating("Tick", 0, 0.5f, [] {}); }, 0.5 - 2 / 60.0},
        {"routine waiting 0.75 s",
         [](Idler& h) {
             h.StartCoroutine(LambdaRoutine([]() -> Routine { co_await WaitForSeconds{0.75f + 2 / 60.0f}; }));
         },
         0.75},
        {"realtime wait ignores a stopped clock",
         [](Idler& h) {
             Time::timeScale = 0;
             h.StartCoroutine(
                 LambdaRoutine([]() -> Routine { co_await WaitForSecondsRealtime{0.3f + 2 / 60.0f}; }));
         },
         0.3},
        {"routine polling a condition: at once",
         [](Idler& h) {
             // A condition has no due time and could turn true in any frame, so the loop may not
             // sleep at all.
             h.StartCoroutine(LambdaRoutine([]() -> Routine { co_await WaitUntil{[] { return false; }}; }));
         },
         0},
        {"routine waiting for frames: at once",
         [](Idler& h) {
             h.StartCoroutine(LambdaRoutine([]() -> Routine {
                 for (;;) co_await WaitForFrame{};
             }));
         },
         0},
        {"running tween: at once", [](Idler&) { Tweens::Float(0, 1, 5, [](float) {}); }, 0},
        {"WakeIn before the limit", [](Idler&) { App::WakeIn(0.4 + 2 / 60.0); }, 0.4},
        {"the earliest of several",
         [](Idler& h) {
             // After two frames the call has about 0.87 s left, the routine about 0.77 s and
             // WakeIn 0.6 s, so the smallest wins.
             h.Invoke("Late", 0.9f, [] {});
             App::WakeIn(0.6 + 2 / 60.0);
             h.StartCoroutine(LambdaRoutine([]() -> Routine { co_await WaitForSeconds{0.8f}; }));
         },
         0.6},
    };
    for (const auto& c : cases) {
        // Without a reset, waits left over from the previous case could shorten this one's sleep.
        App::Reset();
        Idler& h = MakeIdler();
        c.setUp(h);
        Settle();
        EXPECT_NEAR(App::IdleSeconds(kLimit), c.expected, 1e-4) << c.name;
    }
}

TEST_F(EngineTest, AnyChangeOrPendingWorkKeepsTheNextFrameComing) {
    Idler& h = MakeIdler();
    Settle();
    // The baseline: from here on, a zero can only come from the step just taken.
    ASSERT_DOUBLE_EQ(App::IdleSeconds(kLimit), kLimit);

    h.transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(App::IdleSeconds(kLimit), 0) << "a change between frames";
    // This frame shows the new position. It moves nothing itself, so the loop may sleep again
    // afterwards.
    App::RunHeadless(1);
    EXPECT_DOUBLE_EQ(App::IdleSeconds(kLimit), kLimit) << "the frame that showed it changed nothing";

    // A frame that moved something is followed by another; a quiet one lets the loop sleep.
    h.onUpdate = [&h] { h.transform().SetLocalPosition({9, 0, 0}); };
    App::RunHeadless(1);
    EXPECT_EQ(App::IdleSeconds(kLimit), 0) << "a frame that moved something";
    App::RunHeadless(1);
    EXPECT_DOUBLE_EQ(App::IdleSeconds(kLimit), kLimit);

    App::RequestFrame();
    EXPECT_EQ(App::IdleSeconds(kLimit), 0) << "a requested frame";
    App::RunHeadless(1);
    EXPECT_DOUBLE_EQ(App::IdleSeconds(kLimit), kLimit) << "a request holds for one frame";

    MainThread::Post([] {});
    EXPECT_EQ(App::IdleSeconds(kLimit), 0) << "a worker's result waits";
    // Runs the posted call, so that the zero checked below comes from the scene load alone.
    App::RunHeadless(1);

    SceneManager::RegisterScene("Idle", [](Scene&) {});
    // With activation disallowed the load can't finish, however many frames pass, and it keeps the
    // loop awake throughout.
    SceneManager::LoadSceneAsync("Idle")->allowSceneActivation = false;
    App::RunHeadless(5);
    EXPECT_EQ(App::IdleSeconds(kLimit), 0) << "a held scene load";
}

TEST_F(EngineTest, PostsFromWorkersInterruptTheSleep) {
    // Atomic because the wake-up runs on the thread that posts.
    std::atomic<int> wakes{0};
    MainThread::SetWakeUp([&] { ++wakes; });
    std::thread worker([] { MainThread::Post([] {}); });
    worker.join();
    // The callback refers to the local counter, so it must be removed before the test returns.
    MainThread::SetWakeUp({});
    MainThread::Post([] {});  // no wake-up set: nothing to call
    EXPECT_EQ(wakes.load(), 1);
    // Both posts were queued; the wake-up only interrupts the sleep and doesn't decide whether a
    // call is kept.
    EXPECT_EQ(MainThread::RunPending(), 2);
}
