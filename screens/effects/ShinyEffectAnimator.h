#pragma once
// Repeats a pair of shine sweeps over its element: sweeps at 0 s and 1 s of
// each 3 s cycle while isAnimationOn. Turning it off lets the running cycle end.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/ShinyEffect.h"

class ShinyEffectAnimator : public engine::Component {
public:
    static constexpr float kSweepSeconds = 1.0f;
    static constexpr float kCycleSeconds = 3.0f;

    bool turnOnAnimator = true;
    bool isAnimationOn = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TurnOnAnimator();
    void TurnOffAnimator();
    // One cycle (two sweeps), then off.
    void PlayOnce();

    // Sweeps started so far (diagnostics and tests).
    int sweeps() const { return sweeps_; }

private:
    engine::Routine Loop(bool once);
    void Restart(bool once);
    void Sweep();

    engine::ObjectHandle<engine::ui::ShinyEffect> shine_;
    engine::Coroutine loop_;
    int sweeps_ = 0;
};
