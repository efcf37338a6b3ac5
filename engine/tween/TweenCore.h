#pragma once
// Internal state of tweens and sequences, shared by Tween.cpp and Tweens.cpp.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

// Runs a tween callback, logging an exception instead of passing it on.
void CallTweenCallback(const std::function<void()>& fn, const char* what);

struct TweenCore {
    int uid = 0;
    std::string id;
    const void* targetKey = nullptr;  // what Kill(target) matches
    const void* ownerKey = nullptr;   // usually the target's GameObject
    const void* altKey = nullptr;     // the same target seen through another base (a component)
    ObjectHandle<Object> life;
    bool hasLife = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool relative = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    double elapsed = 0;  // delay included
    int bornFrame = 0;
    int lastLoop = -1;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool inSequence = false;

    virtual ~TweenCore() = default;
    virtual void Capture() {}
    virtual void Apply(float /*eased*/) {}
    virtual double LoopDuration() const { return duration; }
    virtual void OnLoopChanged() {}

    double Total() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : LoopDuration() * std::max(1, loops);
    }
    bool TargetAlive() const { return !hasLife || life.get() != nullptr; }
    void Begin();             // start values and OnStart, once
    void RenderAt(double t);  // t: seconds since the end of the delay, clamped to Total
    bool Advance(double dt);  // standalone step; true when it changed anything
    void Kill(bool complete);
    void KillSilently() { killed = true; }
};

struct SequenceCore : TweenCore {
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;
    double length = 0;
    double lastAppendAt = 0;
    double lastPos = 0;

    double LoopDuration() const override { return length; }
    void Capture() override {}
    void Apply(float eased) override;
    void OnLoopChanged() override;
    bool Adopt(const Tween& t);
    void Add(double at, const Tween& t);
};

// Registers a new tween with the running set and gives it its id.
void RegisterTween(const std::shared_ptr<TweenCore>& core);

}  // namespace engine::detail
