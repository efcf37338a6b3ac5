/*
 * Keeps one list of named calls and runs those due once per frame through RunDue. Cancelling only
 * marks an entry; RunDue skips marked entries and erases them after its pass, which lets a
 * callback cancel or add calls while the list is being walked. SecondsToNextDue reads the same
 * list to tell the window loop how long it may sleep.
 */
#include "engine/core/DelayedCalls.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Call {
    ObjectHandle<Component> owner;
    // Used for comparison only, never dereferenced; whether the component still exists is asked of
    // `owner`.
    const Component* key = nullptr;
    std::string name;
    double due = 0;
    double rate = 0;
    bool repeating = false;
    int frame = 0;  // frame it was set up or last ran
    bool cancelled = false;
    std::function<void()> fn;
};

std::vector<std::shared_ptr<Call>>& Calls() {
    static auto* calls = new std::vector<std::shared_ptr<Call>>;
    return *calls;
}

// Seconds of slack, so a call is not put off a frame by rounding in the summed clock.
constexpr double kTolerance = 1e-6;

}  // namespace

void DelayedCalls::Add(Component* owner, const std::string& name, double delay, double rate, bool repeating,
                       std::function<void()> fn) {
    auto c = std::make_shared<Call>();
    c->owner = owner;
    c->key = owner;
    c->name = name;
    // A negative delay counts as zero, which still means the next frame because of the frame check
    // in RunDue.
    c->due = Time::timeAsDouble + std::max(0.0, delay);
    c->rate = std::max(0.0, rate);
    c->repeating = repeating;
    c->frame = Time::frameCount;
    c->fn = std::move(fn);
    Calls().push_back(std::move(c));
}

void DelayedCalls::Cancel(const Component* owner, const std::string& name) {
    for (auto& c : Calls())
        if (c->key == owner && c->name == name) c->cancelled = true;
}

void DelayedCalls::CancelAll(const Component* owner) {
    for (auto& c : Calls())
        if (c->key == owner) c->cancelled = true;
}

// An entry whose owner is gone counts as not pending, even before RunDue has erased it.
bool DelayedCalls::IsPending(const Component* owner, const std::string& name) {
    for (auto& c : Calls())
        if (!c->cancelled && c->key == owner && c->name == name && c->owner) return true;
    return false;
}

bool DelayedCalls::IsPending(const Component* owner) {
    for (auto& c : Calls())
        if (!c->cancelled && c->key == owner && c->owner) return true;
    return false;
}

void DelayedCalls::RunDue() {
    auto& calls = Calls();
    // The count is fixed up front, so calls added by callbacks wait for a later frame. The shared
    // pointer copied below keeps the entry valid when such an addition reallocates the vector.
    size_t n = calls.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Call> c = calls[i];
        if (c->cancelled) continue;
        if (!c->owner) {
            c->cancelled = true;
            continue;
        }
        // The frame check also limits a repeating call with rate 0 to one run per frame.
        if (c->frame >= Time::frameCount || Time::timeAsDouble + kTolerance < c->due) continue;
        // Rescheduling or retiring comes before the callback, so it may cancel itself or set up
        // the same name again, and an exception leaves the entry consistent. With rate 1 and due
        // 5, running at 5.02 sets 6, without drift; running at 8.5 finds 6 already past and sets
        // 9.5.
        if (c->repeating) {
            c->due += c->rate;
            // A long stall does not replay every missed call.
            if (c->due + kTolerance < Time::timeAsDouble) c->due = Time::timeAsDouble + c->rate;
            c->frame = Time::frameCount;
        } else {
            c->cancelled = true;
        }
        try {
            c->fn();
        } catch (const std::exception& e) {
            spdlog::error("Delayed call '{}' failed: {}", c->name, e.what());
        } catch (...) {
            spdlog::error("Delayed call '{}' failed with an unknown exception", c->name);
        }
    }
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](auto& c) { return c->cancelled; }),
                calls.end());
}

void DelayedCalls::Clear() {
    Calls().clear();
}

int DelayedCalls::Count() {
    int n = 0;
    for (auto& c : Calls()) n += !c->cancelled;
    return n;
}

// Due times are scaled, so the gap is converted to real seconds. An entry whose owner is gone
// gives 0, so that a frame comes to discard it. An overdue call can give a negative value, which
// App::IdleSeconds raises to 0.
double DelayedCalls::SecondsToNextDue() {
    double next = std::numeric_limits<double>::infinity();
    for (auto& c : Calls()) {
        if (c->cancelled) continue;
        // A call set up in this frame runs in the next one at the earliest.
        if (!c->owner || c->frame >= Time::frameCount) return 0;
        next = std::min(next, Time::ToUnscaled(c->due - Time::timeAsDouble));
    }
    return next;
}

}  // namespace engine
