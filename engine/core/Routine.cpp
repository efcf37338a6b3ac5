/*
 * Runs coroutines in step with the frame loop. Start takes over a routine, lists its state and
 * runs it at once to its first wait. Park records the suspended handle and its wait, and the two
 * Resume passes continue it when that wait is met. Finish destroys the coroutine but leaves its
 * entry listed until the sweep after a pass, so indexes hold while routines start or stop others.
 */
#include "engine/core/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
struct RoutineState {
    // root is the outermost coroutine and the one destroyed at the end; leaf is the innermost one
    // waiting, and the one resumed.
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    ObjectHandle<Component> owner;
    // Tells a routine started without an owner from one whose owner is gone, as the handle reads
    // null in both cases.
    bool hasOwner = false;
    // A copy, so errors can still name the owner after its death.
    std::string ownerName;
    WaitSpec wait;
    double until = 0;
    int frame = 0;
    bool parkedInEndOfFrame = false;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};
}  // namespace detail

namespace {
using detail::RoutineState;
using detail::WaitKind;

struct State {
    std::vector<std::shared_ptr<RoutineState>> list;
    bool endOfFrame = false;
};

State& S() {
    static auto* s = new State;
    return *s;
}

// Slack in seconds, so that rounding does not put a deadline off by a frame.
constexpr double kTolerance = 1e-6;

void Finish(RoutineState& st) {
    if (st.finished) return;
    st.finished = true;
    st.wait = {};
    // Destroying the coroutine runs the destructors of its locals, which may call Stop again. The
    // finished flag and the emptied root make that harmless.
    if (auto h = std::exchange(st.root, {})) h.destroy();
}

void StopState(RoutineState& st) {
    if (st.finished) return;
    // A coroutine may only be destroyed while suspended, so one that stops itself is merely marked
    // until Resume gets control back.
    if (st.running)
        st.stopRequested = true;  // finished once its step returns
    else
        Finish(st);
}

void Resume(const std::shared_ptr<RoutineState>& st) {
    // The old wait is cleared first, because the step may park again and store a new one.
    st->wait.kind = WaitKind::None;
    st->wait.predicate = nullptr;
    st->running = true;
    st->leaf.resume();
    st->running = false;
    if (st->stopRequested || !st->root || st->root.done()) Finish(*st);
}

bool Check(const std::function<bool()>& pred, RoutineState& st) {
    try {
        // An empty predicate counts as false: Until keeps waiting, and While ends at the next
        // check.
        return pred && pred();
    } catch (const std::exception& e) {
        spdlog::error("A routine's wait condition on '{}' failed: {}", st.ownerName, e.what());
    } catch (...) {
        spdlog::error("A routine's wait condition on '{}' failed", st.ownerName);
    }
    Finish(st);
    return false;
}

void Sweep() {
    auto& v = S().list;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& s) { return s->finished; }), v.end());
}

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    error = std::current_exception();
    // The error stays stored for it; otherwise it is logged below and dropped.
    if (continuation) return;  // the awaiting routine rethrows it
    std::string owner = state ? state->ownerName : std::string("?");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        spdlog::error("A routine on '{}' failed: {}", owner, e.what());
    } catch (...) {
        spdlog::error("A routine on '{}' failed with an unknown exception", owner);
    }
    error = nullptr;
}

bool detail::Park(Routine::Handle h, WaitSpec waitOn) {
    RoutineState* st = h.promise().state;
    if (!st) {
        spdlog::error("A wait outside a started routine is ignored; start routines with StartCoroutine");
        return false;
    }
    st->leaf = h;
    // The frame number keeps a wait from ending in the pass that began it.
    st->frame = Time::frameCount;
    st->parkedInEndOfFrame = S().endOfFrame;
    // The deadline lies on the clock that the wait kind names, so it has to be compared with that
    // same clock later.
    st->until = (waitOn.kind == WaitKind::SecondsRealtime ? Time::unscaledTimeAsDouble : Time::timeAsDouble) +
                waitOn.seconds;
    st->wait = std::move(waitOn);
    return true;
}

bool Coroutine::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

Coroutine Routines::Start(Routine routine, Component* owner) {
    if (!routine.valid() || routine.done()) return {};
    auto st = std::make_shared<RoutineState>();
    st->root = routine.release();
    st->root.promise().state = st.get();
    st->leaf = st->root;
    if (owner) {
        st->owner = owner;
        st->hasOwner = true;
        st->ownerName = owner->name();
        auto& mine = owner->routines_;
        // Finished entries are dropped here, so an owner that keeps starting routines does not
        // pile them up.
        mine.erase(std::remove_if(mine.begin(), mine.end(), [](auto& s) { return s->finished; }), mine.end());
        mine.push_back(st);
    }
    S().list.push_back(st);
    // The first step runs before Start returns, so the handle may name a routine that is already
    // finished.
    Resume(st);
    return Coroutine(st);
}

void Routines::Stop(const Coroutine& c) {
    if (auto st = c.state_.lock()) StopState(*st);
}

void Routines::StopAll(Component* owner) {
    if (!owner) return;
    // Moved out first, since stopping a routine can run code that changes the owner's list.
    auto mine = std::move(owner->routines_);
    owner->routines_.clear();
    for (auto& st : mine) StopState(*st);
}

int Routines::Count() {
    int n = 0;
    for (auto& s : S().list) n += !s->finished;
    return n;
}

double Routines::SecondsToNextResume() {
    double next = std::numeric_limits<double>::infinity();
    for (auto& s : S().list) {
        if (s->finished || s->running) continue;
        switch (s->wait.kind) {
            case WaitKind::Seconds:
                // Scaled time left is converted, so that both kinds of deadline compare in real
                // seconds.
                next = std::min(next, Time::ToUnscaled(s->until - Time::timeAsDouble));
                break;
            case WaitKind::SecondsRealtime:
                next = std::min(next, std::max(0.0, s->until - Time::unscaledTimeAsDouble));
                break;
            case WaitKind::None:
                break;
            default:
                // Frame, end-of-frame and predicate waits need the very next frame, so no later
                // deadline matters. With nothing waiting the result is infinity.
                return 0;
        }
    }
    return next;
}

bool Routines::InEndOfFramePhase() {
    return S().endOfFrame;
}

void Routines::ResumeAfterUpdate() {
    auto& list = S().list;
    // Fixed before the loop, so routines started during the pass are not visited by it.
    size_t n = list.size();
    const int frame = Time::frameCount;
    for (size_t i = 0; i < n; ++i) {
        // Held by value: a resumed step may start a routine and make the vector reallocate.
        std::shared_ptr<RoutineState> st = list[i];
        if (st->finished || st->running) continue;
        if (st->hasOwner) {
            Component* c = st->owner.get();
            // A destroyed or disabled owner ends its routine for good; enabling it again does not
            // continue it.
            if (!c || !c->isActiveAndEnabled()) {
                Finish(*st);
                continue;
            }
        }
        if (st->frame >= frame) continue;  // never in the frame the wait began
        bool ready = false;
        switch (st->wait.kind) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = Time::timeAsDouble + kTolerance >= st->until;
                break;
            case WaitKind::SecondsRealtime:
                ready = Time::unscaledTimeAsDouble + kTolerance >= st->until;
                break;
            case WaitKind::Until:
                ready = Check(st->wait.predicate, *st);
                break;
            case WaitKind::While:
                ready = !Check(st->wait.predicate, *st);
                break;
            default:
                break;
        }
        // A predicate that threw has finished the routine and returned false, which While turns
        // into ready, hence the second test.
        if (ready && !st->finished) Resume(st);
    }
    Sweep();
}

void Routines::ResumeEndOfFrame() {
    // Lets Park mark the waits that begin during this phase.
    S().endOfFrame = true;
    auto& list = S().list;
    size_t n = list.size();
    const int frame = Time::frameCount;
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> st = list[i];
        if (st->finished || st->running || st->wait.kind != WaitKind::EndOfFrame) continue;
        // A wait parked earlier in this frame runs now. One parked in this phase is put off, so a
        // loop of end-of-frame waits turns once a frame.
        if (st->frame == frame && st->parkedInEndOfFrame) continue;  // begun in this phase: next frame
        if (st->hasOwner) {
            Component* c = st->owner.get();
            if (!c || !c->isActiveAndEnabled()) {
                Finish(*st);
                continue;
            }
        }
        Resume(st);
    }
    S().endOfFrame = false;
    Sweep();
}

void Routines::Clear() {
    // Moved out first, since destructors run by Finish may reach back into the list.
    auto list = std::move(S().list);
    S().list.clear();
    for (auto& st : list) Finish(*st);
}

}  // namespace engine
