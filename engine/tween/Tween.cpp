/*
 * Advances tweens and sequences in time and implements the chaining handles over them. A
 * standalone tween goes through Advance, which waits out the delay, calls Begin, maps time to
 * progress in RenderAt and then runs the callbacks. A sequence is itself a tween: its Apply turns
 * eased progress into a timeline position and drives the children through Begin and RenderAt,
 * bypassing their Advance. A callback may kill the tween that runs it, so Advance tests killed
 * again after each one.
 */
#include "engine/tween/Tween.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace detail {

namespace {
// In seconds. Summed frame times can fall a hair short: ten steps of 0.1 add up to
// 0.9999999999999999, which must still end a one-second tween.
constexpr double kTolerance = 1e-6;
}

// Because a throwing OnComplete stops here, Advance and Kill still go on to mark the tween killed.
void CallTweenCallback(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("Tween {} failed: {}", what, e.what());
    } catch (...) {
        spdlog::error("Tween {} failed with an unknown exception", what);
    }
}

void TweenCore::Begin() {
    if (started) return;
    // Set before OnStart, so a Kill(true) made inside that callback finds Begin already done.
    started = true;
    Capture();
    CallTweenCallback(onStart, "OnStart");
}

void TweenCore::RenderAt(double t) {
    double d = LoopDuration();
    int loop = 0;
    double p = 1;
    if (d > 0) {
        double total = Total();
        // The end is handled apart because floor would open one leg too many. With d = 2 and 3
        // loops, t = 5 gives loop 2 at p 0.5, but t = 6 would give loop 3 at p 0 instead of loop 2
        // at p 1.
        if (loops >= 0 && t >= total - kTolerance) {
            loop = std::max(1, loops) - 1;
            p = 1;
        } else {
            t = std::max(0.0, t);
            loop = static_cast<int>(std::floor(t / d));
            p = (t - loop * d) / d;
        }
    }
    if (loop != lastLoop) {
        if (lastLoop >= 0) OnLoopChanged();
        lastLoop = loop;
    }
    // Reversed before easing, so the way back retraces the same curve. Two Yoyo loops end on leg 1
    // with p 0, which is the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    Apply(EvaluateEase(ease, static_cast<float>(p)));
}

bool TweenCore::Advance(double dt) {
    if (killed || paused) return false;
    elapsed += dt;
    if (elapsed + kTolerance < delay) return false;
    Begin();
    if (killed || !TargetAlive()) return false;
    double t = elapsed - delay;
    double total = Total();
    bool done = loops >= 0 && t >= total - kTolerance;
    RenderAt(done ? total : t);
    CallTweenCallback(onUpdate, "OnUpdate");
    if (done && !killed) {
        // Marked first, so a Kill(true) from OnComplete cannot run OnComplete a second time; the
        // killed test below likewise keeps OnKill to one run.
        completed = true;
        CallTweenCallback(onComplete, "OnComplete");
        if (!killed) {
            killed = true;
            CallTweenCallback(onKill, "OnKill");
        }
    }
    return true;
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    // An endless tween has no end to jump to. One still in its delay goes through Begin first, so
    // its start values exist before the end is rendered.
    if (complete && loops >= 0 && TargetAlive() && !completed) {
        Begin();
        if (!killed && TargetAlive()) {
            RenderAt(Total());
            completed = true;
            CallTweenCallback(onComplete, "OnComplete");
        }
    }
    if (killed) return;
    killed = true;
    CallTweenCallback(onKill, "OnKill");
}

// Visits items in the order they were added, not by time. A child at 1 with delay 0.5 has local
// time 0.5 when pos is 2. Finished children are marked completed but not killed, so a later leg
// can drive them again.
void SequenceCore::Apply(float eased) {
    double pos = static_cast<double>(eased) * length;
    bool forward = pos + kTolerance >= lastPos;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (killed) return;
        if (!item.tween) {
            if (forward && !item.fired && pos + kTolerance >= item.at) {
                item.fired = true;
                CallTweenCallback(item.callback, "sequence callback");
            }
            continue;
        }
        TweenCore& c = *item.tween;
        if (c.killed || !c.TargetAlive()) continue;
        double local = pos - item.at - c.delay;
        if (local < -kTolerance) {
            // Moving back past a child's start restores its start value; a child that never
            // started has captured none.
            if (c.started && !forward) c.RenderAt(0);
            continue;
        }
        c.Begin();
        if (c.killed || !c.TargetAlive()) continue;
        double total = c.Total();
        bool done = local >= total - kTolerance;
        c.RenderAt(done ? total : std::max(0.0, local));
        CallTweenCallback(c.onUpdate, "OnUpdate");
        if (done && !c.completed && forward) {
            c.completed = true;
            CallTweenCallback(c.onComplete, "OnComplete");
        }
    }
    lastPos = pos;
}

// Clears fired and completed so the next leg can run those callbacks anew. Restart also puts
// started children back to their beginning, while Yoyo leaves them where the backward leg picks
// them up.
void SequenceCore::OnLoopChanged() {
    // Rewind: latest items first, so the earliest start values win.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        it->fired = false;
        if (!it->tween) continue;
        TweenCore& c = *it->tween;
        c.completed = false;
        c.lastLoop = -1;
        if (loopType == LoopType::Restart && c.started && !c.killed && c.TargetAlive()) c.RenderAt(0);
    }
    // lastLoop is still the leg that ended: after an even Yoyo leg comes a backward one.
    lastPos = (loopType == LoopType::Yoyo && lastLoop % 2 == 0) ? length : 0;
}

bool SequenceCore::Adopt(const Tween& t) {
    auto& c = t.core();
    if (!c || c.get() == this) return false;
    if (c->inSequence || c->killed || c->started) {
        spdlog::warn("A tween that is running, killed or already in a sequence cannot join a sequence");
        return false;
    }
    c->inSequence = true;
    if (c->loops < 0) c->loops = 1;  // an endless tween would make the sequence endless
    return true;
}

// The child's delay and loops enter length here, once, so set them before adding. Added at 1 with
// delay 0.5 and two loops of one second, it makes length at least 3.5.
void SequenceCore::Add(double at, const Tween& t) {
    if (!Adopt(t)) return;
    auto c = t.core();
    items.push_back({at, c, {}, false});
    length = std::max(length, at + c->delay + c->Total());
}

}  // namespace detail

using detail::TweenCore;

int Tween::id() const {
    return core_ ? core_->uid : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (core_ && target) {
        core_->life = target;
        core_->hasLife = true;
        core_->targetKey = target;
        // The Component address can differ from the Object address, so both are kept as keys.
        if (auto* c = dynamic_cast<Component*>(target)) {
            core_->ownerKey = &c->gameObject();
            core_->altKey = c;
        }
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}
bool Tween::IsActive() const {
    return core_ && !core_->killed && core_->TargetAlive();
}
bool Tween::IsPlaying() const {
    return IsActive() && !core_->paused;
}
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->LoopDuration());
    return core_->loops < 0 ? -1.0f : static_cast<float>(core_->Total());
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->elapsed) : 0.0f;
}

// The cast is unchecked: a Sequence must be constructed from a SequenceCore, although its
// constructor accepts a pointer to the base.
detail::SequenceCore* Sequence::seq() const {
    return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence& Sequence::Append(const Tween& t) {
    if (auto* s = seq()) {
        // Read before Add extends length, so that Join starts where this tween starts. Callbacks
        // and appended intervals do not move it: after Append(A) and AppendCallback(f), a Join
        // still starts with A.
        s->lastAppendAt = s->length;
        s->Add(s->length, t);
    }
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (auto* s = seq()) s->Add(s->lastAppendAt, t);
    return *this;
}
Sequence& Sequence::Insert(float time, const Tween& t) {
    if (auto* s = seq()) s->Add(std::max(0.0f, time), t);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = seq()) s->length += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = seq()) {
        double d = std::max(0.0f, seconds);
        for (auto& item : s->items) item.at += d;
        s->lastAppendAt += d;
        s->length += d;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->items.push_back({s->length, nullptr, std::move(fn), false});
    return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (auto* s = seq()) {
        double at = std::max(0.0f, time);
        s->items.push_back({at, nullptr, std::move(fn), false});
        s->length = std::max(s->length, at);
    }
    return *this;
}

}  // namespace engine
