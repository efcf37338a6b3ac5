/*
 * Plays shine sweeps from a single coroutine, which TurnOnAnimator, PlayOnce and, if
 * turnOnAnimator is set, enabling start afresh. The loop reads isAnimationOn only at the end of a
 * cycle, so TurnOffAnimator does not cut a pair of sweeps short.
 */
#include "screens/effects/ShinyEffectAnimator.h"

#include "engine/core/GameObject.h"

void ShinyEffectAnimator::Awake() {
    shine_ = GetComponent<engine::ui::ShinyEffect>();
}

void ShinyEffectAnimator::OnEnable() {
    if (!turnOnAnimator) {
        isAnimationOn = false;
        return;
    }
    isAnimationOn = true;
    Restart(false);
}

void ShinyEffectAnimator::OnDisable() {
    isAnimationOn = false;
}

void ShinyEffectAnimator::TurnOnAnimator() {
    isAnimationOn = true;
    Restart(false);
}

void ShinyEffectAnimator::TurnOffAnimator() {
    isAnimationOn = false;
}

void ShinyEffectAnimator::PlayOnce() {
    isAnimationOn = false;
    Restart(true);
}

// One loop at a time: a second loop would double every sweep.
void ShinyEffectAnimator::Restart(bool once) {
    StopCoroutine(loop_);
    loop_ = StartCoroutine(Loop(once));
}

engine::Routine ShinyEffectAnimator::Loop(bool once) {
    do {
        Sweep();
        co_await engine::WaitForSeconds{kSweepSeconds};
        Sweep();
        // The remaining 3 - 1 = 2 s cover the second sweep and 1 s of rest before the next cycle.
        co_await engine::WaitForSeconds{kCycleSeconds - kSweepSeconds};
    } while (!once && isAnimationOn);
}

void ShinyEffectAnimator::Sweep() {
    ++sweeps_;
    if (auto* s = shine_.get()) s->Play(kSweepSeconds);
}
