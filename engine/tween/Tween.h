#pragma once
// A running tween, held by value: a cheap shared handle to the tween's state.
// Setters chain (Tweens::Move(t, to, 1).SetEase(Ease::OutQuad).OnComplete(f))
// and may be called until the tween first advances (the next tween phase);
// a handle of a killed tween does nothing.
//
// Timing: a tween's clock starts when it is created; its first advance is in
// the next frame's tween phase, so after n frames of dt it is n*dt in (a
// zero-length tween completes at that first advance). Delay is waited first,
// then OnStart runs and the start value is read. Loops: Restart jumps back,
// Yoyo plays the next leg backwards; loops = -1 is endless. At the end the
// exact end value is set, OnComplete runs and the tween is killed (OnKill).
// A tween whose target object is destroyed is killed silently, without
// OnComplete or OnKill.
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenCore;
struct SequenceCore;
}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Unique id (> 0) of this tween; 0 for an empty handle.
    int id() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // A name for KillById / IsTweening(id).
    Tween& SetId(std::string id);
    // Ties the tween to an object's life and adds it as a kill-by-target key.
    Tween& SetTarget(Object* target);
    // true: runs on unscaled time (ignores Time::timeScale).
    Tween& SetUpdate(bool ignoreTimeScale);
    // The end value is an offset from the start value read at start.
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Stops the tween; with `complete` it first jumps to its end and runs OnComplete
    // (an endless tween is just killed).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;                           // not killed
    bool IsPlaying() const;                          // active, not paused
    float Duration(bool includeLoops = true) const;  // without delay; -1 for endless
    float Elapsed() const;                           // seconds advanced, delay included
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks; itself a tween (delay, loops, ease of
// its own time, callbacks). Tweens added to a sequence are driven by it alone.
// Build it fully before its first advance.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // After everything added so far.
    Sequence& Append(const Tween& t);
    // Together with the last appended item.
    Sequence& Join(const Tween& t);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const Tween& t);
    // A hold of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    // Pushes everything already there `seconds` later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

private:
    detail::SequenceCore* seq() const;
};

}  // namespace engine
