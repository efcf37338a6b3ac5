/*
 * Checks work that spans frames: coroutines, delayed calls by name, and jobs on the worker thread.
 * Most tests create a Host, start something on it, step the virtual clock with Frame and compare
 * the frame number or count at which each step ran. The Host is the owner, so disabling or
 * destroying it must also end what it started. Worker results come back through a continuation on
 * the main thread during a later frame, which is why those tests first wait for the worker and
 * then step once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "EngineFixture.h"
#include "engine/core/Routine.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Log;
using Strings = std::vector<std::string>;

namespace {

// Tags the message with the current frame, so one comparison checks both the order of steps and
// the frame each ran in.
void Say(const std::string& s) {
    Log().push_back(s + "@" + std::to_string(Time::frameCount));
}

// Lets a test supply the frame callbacks as lambdas after the component exists. An empty
// std::function would throw when called, hence the checks.
struct Host : Component {
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

Host& MakeHost(const char* name = "Host") {
    return GameObject::Create(name)->AddComponent<Host>();
}

// Visits both wait points in turn. With a Host logging too, WaitForFrame resumes between Update
// and LateUpdate, and WaitForEndOfFrame after LateUpdate: b and c fall in frame 1, d at the end of
// frame 2, e in frame 3.
Routine FrameSteps() {
    Say("a");
    co_await WaitForFrame{};
    Say("b");
    co_await WaitForEndOfFrame{};
    Say("c");
    co_await WaitForEndOfFrame{};  // begun inside the end-of-frame phase: next frame's
    Say("d");
    co_await WaitForFrame{};
    Say("e");
}

}  // namespace

TEST_F(EngineTest, RoutinesStepAcrossFramesInPhaseOrder) {
    Host& h = MakeHost();
    h.onUpdate = [] { Say("update"); };
    h.onLateUpdate = [] { Say("late"); };
    h.StartCoroutine(FrameSteps());  // before frame 1: first step runs at once
    Frame(3);
    EXPECT_EQ(Log(), (Strings{"a@0", "update@1", "b@1", "late@1", "c@1", "update@2", "late@2", "d@2",
                              "update@3", "e@3", "late@3"}));
}

TEST_F(EngineTest, RoutineStartedInUpdateWaitsUntilNextFrame) {
    Host& h = MakeHost();
    h.onUpdate = [&h] {
        // Starts the pair once; without this guard frame 2 would start another pair and log a
        // second "eof". In frame 1 the end-of-frame phase is still ahead, so that wait ends in the
        // same frame, while the WaitForFrame has to sit out until frame 2.
        if (Time::frameCount != 1) return;
        h.StartCoroutine(LambdaRoutine([]() -> Routine {
            co_await WaitForFrame{};
            Say("frame");
        }));
        h.StartCoroutine(LambdaRoutine([]() -> Routine {
            co_await WaitForEndOfFrame{};
            Say("eof");
        }));
    };
    Frame(2);
    EXPECT_EQ(Log(), (Strings{"eof@1", "frame@2"}));
}

TEST_F(EngineTest, WaitsOnTheVirtualClock) {
    Host& h = MakeHost();
    bool scaled = false, realtime = false, until = false;
    bool flag = false;
    // A coroutine lambda's captures live in the closure object, not in the coroutine frame, so the
    // closure has to outlive every suspension. Calling such a temporary lambda directly would
    // leave the captures dangling at the first resume.
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitForSeconds{2.0f};
        scaled = true;
    }));
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        realtime = true;
    }));
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        until = true;
    }));

    Time::timeScale = 0.5f;  // the scaled wait takes twice as long
    // Sixty frames are 1 s of real time but 0.5 s of scaled time, so the realtime wait alone is
    // over.
    Frame(60);
    EXPECT_TRUE(realtime);
    EXPECT_FALSE(scaled);
    Time::timeScale = 1;
    Frame(59);  // scaled clock: 0.5 + 59/60 < 2
    EXPECT_FALSE(scaled);
    Frame(1);
    EXPECT_FALSE(scaled);  // 0.5 + 1.0 = 1.5 after 120 frames
    // Adds the last 0.5 s and brings the scaled clock to 2.0.
    Frame(30);
    EXPECT_TRUE(scaled);

    EXPECT_FALSE(until);
    flag = true;
    Frame();
    EXPECT_TRUE(until);
}

// A predicate that owns a resource (a shared_ptr capture) is released once.
// GCC 12 destroys the temporaries of a co_await expression twice, so the
// awaiters hold nothing with a destructor and owning lambdas are named first.
TEST_F(EngineTest, WaitPredicatesMayOwnTheirCaptures) {
    Host& h = MakeHost();
    auto ready = std::make_shared<bool>(false);
    bool until = false, whileDone = false;
    h.StartCoroutine(LambdaRoutine([&, ready]() -> Routine {
        auto isReady = [ready] { return *ready; };
        co_await WaitUntil{isReady};
        until = true;
        auto notReady = [ready] { return !*ready; };
        co_await WaitWhile{notReady};
        whileDone = true;
    }));
    Frame(3);
    EXPECT_FALSE(until);
    *ready = true;
    // Once the flag is true the first wait ends, and the second, which waits while the flag is
    // false, has nothing left to wait for.
    Frame(3);
    EXPECT_TRUE(until);
    EXPECT_TRUE(whileDone);
    Frame();
    // One owner remains, the local variable: the lambda's capture and the copies in both
    // predicates were released with the finished routine. A leak would give a higher count, a
    // double release a lower one or a crash.
    EXPECT_EQ(ready.use_count(), 1);
}

TEST_F(EngineTest, WaitForSecondsResumesOnTheExactFrame) {
    Host& h = MakeHost();
    int doneAt = -1;
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        doneAt = Time::frameCount;
    }));
    Frame(40);
    // Thirty steps of 1/60 s make 0.5 s. A clock that fell short by a rounding error would resume
    // at 31.
    EXPECT_EQ(doneAt, 30);
}

namespace {
Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner start");
    co_await WaitForFrame{};
    out.push_back("inner end");
}
Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer start");
    // The inner routine runs at once up to its own first wait, so "inner start" is logged before
    // StartCoroutine returns. Its end resumes this routine in the same frame, without an extra
    // frame between them.
    co_await Inner(out);
    out.push_back("outer end");
}
Routine InnerThrows() {
    co_await WaitForFrame{};
    throw std::runtime_error("inner failed");
}
}  // namespace

TEST_F(EngineTest, NestedRoutinesResumeTheirCaller) {
    Host& h = MakeHost();
    std::vector<std::string> out;
    Coroutine c = h.StartCoroutine(Outer(out));
    EXPECT_EQ(out, (Strings{"outer start", "inner start"}));
    Frame();
    EXPECT_EQ(out, (Strings{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(EngineTest, ExceptionsEndOnlyTheirRoutine) {
    Host& h = MakeHost();
    bool caught = false, other = false;
    // The exception is thrown after a suspension, so it travels through the co_await into this
    // handler and not through the StartCoroutine call, which returned long before.
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        try {
            co_await InnerThrows();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    }));
    Coroutine failing = h.StartCoroutine(LambdaRoutine([]() -> Routine {
        co_await WaitForFrame{};
        throw std::runtime_error("step failed");
    }));
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitForFrame{};
        co_await WaitForFrame{};
        other = true;
    }));
    Frame(3);
    EXPECT_TRUE(caught);  // a nested routine's exception reaches its caller
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other);
}

TEST_F(EngineTest, OwnedRoutinesDieWithDisableAndDestroy) {
    Host& a = MakeHost("A");
    Host& b = MakeHost("B");
    int ticksA = 0, ticksB = 0;
    // Has no captures, so it may be called directly; the reference parameter is kept in the
    // coroutine frame and the counters outlive the routines.
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await WaitForFrame{};
        }
    };
    Coroutine ca = a.StartCoroutine(ticker(ticksA));
    Coroutine cb = b.StartCoroutine(ticker(ticksB));
    Frame(2);
    a.gameObject().SetActive(false);
    Destroy(&b.gameObject());
    Frame(3);
    // One tick at the start and one in each of two frames make 3. Deactivation stops A at once,
    // while B gets one more tick before the deferred destroy.
    EXPECT_EQ(ticksA, 3);
    EXPECT_EQ(ticksB, 4);  // still ran in the frame of the Destroy call
    EXPECT_FALSE(ca.IsRunning());
    EXPECT_FALSE(cb.IsRunning());

    a.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(ticksA, 3);  // reactivation does not bring it back
    EXPECT_EQ(Routines::Count(), 0);

    a.gameObject().SetActive(false);
    // The returned handle tests false, and the unchanged count below shows that not even the first
    // step ran.
    EXPECT_FALSE(a.StartCoroutine(ticker(ticksA)));  // nothing starts on an inactive object
    EXPECT_EQ(ticksA, 3);
}

TEST_F(EngineTest, RoutineMayStopItselfOrDeactivateItsOwner) {
    Host& h = MakeHost();
    int steps = 0;
    // Declared before the routine because the lambda captures it by reference. The first wait
    // matters: StartCoroutine must return and assign self before the body passes it to
    // StopCoroutine.
    Coroutine self;
    self = h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitForFrame{};
        ++steps;
        h.StopCoroutine(self);
        co_await WaitForFrame{};
        ++steps;
    }));
    h.StartCoroutine(LambdaRoutine([&]() -> Routine {
        co_await WaitForFrame{};
        co_await WaitForFrame{};
        h.gameObject().SetActive(false);
        ++steps;
        co_await WaitForFrame{};
        ++steps;
    }));
    Frame(5);
    // Stopping does not cut a running step short: each routine still reaches the increment after
    // its own stop or deactivation, then never gets past its next wait. That gives one step from
    // each.
    EXPECT_EQ(steps, 2);
}

TEST_F(EngineTest, DelayedCallsByNameRunAndCancel) {
    Host& h = MakeHost();
    std::vector<int> fired;
    h.Invoke("Once", 0.5f, [&] { fired.push_back(Time::frameCount); });
    h.Invoke("Cancelled", 0.1f, [&] { fired.push_back(-1); });
    // The pushed numbers tell the calls apart: a plain frame for Once, 100 plus the frame for
    // Tick, negatives for calls that must not happen. Tick fires at 1.0, 1.5 and 2.0 s, frames 60,
    // 90 and 120, hence 160, 190 and 220.
    h.InvokeRepeating("Tick", 1.0f, 0.5f, [&] { fired.push_back(100 + Time::frameCount); });
    EXPECT_TRUE(h.IsInvoking("Cancelled"));
    h.CancelInvoke("Cancelled");
    EXPECT_FALSE(h.IsInvoking("Cancelled"));
    EXPECT_TRUE(h.IsInvoking());

    Frame(120);
    EXPECT_EQ(fired, (std::vector<int>{30, 160, 190, 220}));
    h.CancelInvoke();
    Frame(60);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_FALSE(h.IsInvoking());

    // Owned by the component: destroying it drops pending calls.
    h.Invoke("Gone", 0.1f, [&] { fired.push_back(-2); });
    Destroy(&h.gameObject());
    Frame(30);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(EngineTest, ThrowingDelayedCallKeepsRepeating) {
    Host& h = MakeHost();
    int calls = 0;
    h.InvokeRepeating("Flaky", 0, 0.1f, [&] {
        ++calls;
        throw std::runtime_error("flaky");
    });
    Frame(30);
    // Thirty frames cover 0.5 s, room for about five calls 0.1 s apart. The bound is loose because
    // the point is that a throw does not cancel the repetition.
    EXPECT_GE(calls, 4);
}

TEST_F(EngineTest, WorkerTaskContinuesOnMainThreadOrIsDropped) {
    Host& h = MakeHost("Keeper");
    Host& gone = MakeHost("Gone");
    std::thread::id mainId = std::this_thread::get_id(), workId;
    std::thread::id thenId;
    int result = 0;
    bool droppedRan = false;
    h.RunTask<int>(
        [&] {
            workId = std::this_thread::get_id();
            return 42;
        },
        [&](int r) {
            thenId = std::this_thread::get_id();
            result = r;
        });
    gone.RunTask([] {}, [&] { droppedRan = true; });
    // The owner goes before any frame has run, so its continuation is dropped even if the job
    // itself has already finished.
    DestroyImmediate(&gone.gameObject());
    // workId is a plain variable written on the worker thread, so it may be read only after this
    // wait.
    Tasks::WaitIdle();
    EXPECT_EQ(result, 0);  // continuations wait for the next frame
    Frame();
    EXPECT_EQ(result, 42);
    EXPECT_NE(workId, mainId);
    EXPECT_EQ(thenId, mainId);
    EXPECT_FALSE(droppedRan);
}

// Stopping the worker does not wait for a long job that polls Stopping(),
// while a job queued behind it still runs (a save is never dropped).
TEST_F(EngineTest, ShutdownMakesLongJobsGiveUp) {
    // Atomic because the worker writes these while the test thread polls or reads them.
    std::atomic<bool> started{false}, gaveUp{false}, queuedRan{false};
    Tasks::Run([&] {
        started = true;
        while (!Tasks::Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gaveUp = true;
    });
    // Queued while the first job may still be spinning, so it can run only after that job gives
    // up.
    Tasks::Run([&] { queuedRan = true; });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(Tasks::Stopping());
    // Both jobs refer to locals of this test, so they must have finished by the time this returns;
    // the two checks below rely on it as well.
    Tasks::Shutdown();
    EXPECT_TRUE(gaveUp);
    EXPECT_TRUE(queuedRan);
    EXPECT_FALSE(Tasks::Stopping()) << "a new worker starts afresh";
}
