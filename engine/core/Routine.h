#pragma once
// Waiting routines: C++20 coroutines owned by a component and resumed by the
// frame loop.
//
//   Routine Blink(Image* img) {
//       co_await WaitForSeconds{0.5f};
//       co_await WaitUntil{[] { return ready; }};
//   GCC 12 destroys the temporaries of a co_await expression twice: a lambda
//   that owns something (a shared_ptr, a string) must be named before the
//   co_await (`auto done = [p] {...}; co_await WaitUntil{done};`).
//       co_await FadeOut();                 // nested routine: runs at once, resumes us when it ends
//   }
//   Coroutine c = StartCoroutine(Blink(img));   // first step runs inside StartCoroutine
//
// Resumption (see App::Step for the whole frame):
// - WaitForFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile
//   are checked in the routine phase after Update, never in the frame the wait
//   began: WaitForFrame resumes next frame, WaitForSeconds{s} in the first frame
//   whose Time::timeAsDouble reaches start + s (scaled), the realtime one on the
//   unscaled clock, WaitUntil once its predicate holds.
// - WaitForEndOfFrame resumes in this frame's end-of-frame phase; one begun
//   during the end-of-frame phase resumes in the next frame's.
// A routine ends when its body returns, when stopped, when its owner is
// destroyed or disabled. An exception escaping a routine is logged and ends
// that routine only; a nested routine's exception passes to its caller first.
// Waits only work inside a routine started through StartCoroutine.
//
// A lambda coroutine keeps its captures in the lambda object, which dies at
// the end of the statement that called it; wrap capturing lambdas in
// LambdaRoutine, which keeps the lambda alive as long as the routine:
//   StartCoroutine(LambdaRoutine([this]() -> Routine { co_await WaitForFrame{}; Step(); }));
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            child.promise().state = parent.promise().state;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    // Runs the nested routine; the caller resumes when it has finished.
    Awaiter operator co_await() & noexcept { return {h_}; }
    Awaiter operator co_await() && noexcept { return {h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Runs `fn()` (a lambda returning Routine) as a nested routine while owning `fn`.
template <class F>
Routine LambdaRoutine(F fn) {
    co_await fn();
}

namespace detail {
enum class WaitKind { None, Frame, EndOfFrame, Seconds, SecondsRealtime, Until, While };
struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
};
// Parks the routine of `h` on `waitOn`; false when `h` is not a started routine.
bool Park(Routine::Handle h, WaitSpec waitOn);

template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) { return Park(h, {K, 0, {}}); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForFrame : detail::SimpleWait<detail::WaitKind::Frame> {};
struct WaitForEndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};

struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        return detail::Park(h, {detail::WaitKind::Seconds, seconds, {}});
    }
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        return detail::Park(h, {detail::WaitKind::SecondsRealtime, seconds, {}});
    }
    void await_resume() const noexcept {}
};
// The predicate waits on the heap until the routine parks on it: GCC 12 can
// destroy the operand of a co_await twice, so these awaiters hold nothing
// with a destructor (a predicate owning a shared_ptr would be released twice).
template <detail::WaitKind K>
struct PredicateWait {
    template <class F>
    PredicateWait(F&& f) : predicate(new std::function<bool()>(std::forward<F>(f))) {}  // NOLINT: implicit by design
    std::function<bool()>* predicate;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        std::unique_ptr<std::function<bool()>> owned(predicate);
        predicate = nullptr;
        return detail::Park(h, {K, 0, owned ? std::move(*owned) : std::function<bool()>{}});
    }
    void await_resume() const noexcept {}
};
using WaitUntil = PredicateWait<detail::WaitKind::Until>;
using WaitWhile = PredicateWait<detail::WaitKind::While>;

// Handle of a started routine (what StartCoroutine returns).
class Coroutine {
public:
    Coroutine() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class Routines;
    explicit Coroutine(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::RoutineState> state_;
};

// The scheduler of all routines. Game code starts routines through
// Component::StartCoroutine; an owner of nullptr runs until the routine ends.
class Routines {
public:
    static Coroutine Start(Routine routine, Component* owner);
    static void Stop(const Coroutine& c);
    static void StopAll(Component* owner);
    static int Count();
    // Real seconds until a waiting routine may resume: 0 for frame, end-of-frame
    // and condition waits, infinity when none waits.
    static double SecondsToNextResume();

    // Frame phases (called by App::Step).
    static void ResumeAfterUpdate();
    static void ResumeEndOfFrame();
    static void Clear();
    static bool InEndOfFramePhase();
};

}  // namespace engine
