/*
 * Pulses its object's scale and can show a copy of an effect template from enable to disable. The
 * scalingAnimation flag marks the pulse as on and keeps OnEnable and ScalingAnimationOn from
 * starting another, while tweenID names the tween or sequence that StopPulse has to kill.
 * Switching by ScalingAnimationOn takes effect at the end of the frame.
 */
#include "screens/effects/UIEmphasizingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "rules/state/GameData.h"

void UIEmphasizingAnimation::Awake() {
    thisObject = &gameObject();
    // Recorded here as well: an enable before the first frame may already pulse.
    originalScale = transform().localScale();
}

void UIEmphasizingAnimation::Start() {
    // A pulse begun on enable is already changing the scale, so the value from Awake stands;
    // otherwise the scale is read again to pick up changes made since.
    if (!engine::Tweens::IsTweening(tweenID)) originalScale = transform().localScale();
    if (scalingAnimation) {
        scalingAnimation = false;
        StartPulse();
    }
}

void UIEmphasizingAnimation::OnEnable() {
    // While UpcomingEvent is set, enabling brings neither the effect copy nor a pulse.
    if (Quenbrook::Utilites::GameData::Instance().UpcomingEvent) return;
    if (auto* tpl = effectTemplate.get()) {
        engine::GameObject* parent = effectParent ? effectParent.get() : &gameObject();
        effectCopy_ = engine::Instantiate(*tpl, &parent->transform());
        effectCopy_->SetActive(true);
    }
    if (!scalingAnimation) StartPulse();
}

void UIEmphasizingAnimation::OnDisable() {
    if (auto* copy = effectCopy_.get()) engine::Destroy(copy);
    effectCopy_.reset();
}

void UIEmphasizingAnimation::ScalingAnimationOn(bool isOn) {
    StartCoroutine(SwitchAtEndOfFrame(isOn));
}

engine::Routine UIEmphasizingAnimation::SwitchAtEndOfFrame(bool isOn) {
    co_await engine::WaitForEndOfFrame{};
    // The flag is compared after the wait, so two calls with true in the same frame start one
    // pulse, not two.
    if (isOn && !scalingAnimation)
        StartPulse();
    else if (!isOn && scalingAnimation)
        StopPulse();
}

void UIEmphasizingAnimation::StartPulse() {
    const float s = scaleDirectionUp ? 1.1f : 0.9f;
    auto& t = transform();
    const engine::Vector3 peak{s, s, 1};
    const engine::Vector3 rest{1, 1, 1};
    if (isLooping) {
        tweenID = engine::Tweens::Scale(t, peak, 1)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .id();
    } else {
        // Three swings of 1 s out and 1 s back, 6 s in all, where the looping form goes on until
        // it is killed.
        auto seq = engine::Tweens::NewSequence();
        for (int i = 0; i < 3; ++i) {
            seq.Append(engine::Tweens::Scale(t, peak, 1).SetEase(engine::Ease::InOutSine));
            seq.Append(engine::Tweens::Scale(t, rest, 1).SetEase(engine::Ease::InOutSine));
        }
        engine::ObjectHandle<UIEmphasizingAnimation> self(this);
        seq.SetTarget(&gameObject()).OnComplete([self] {
            // Clearing the flag at the end lets a later ScalingAnimationOn(true) pulse again.
            if (auto* a = self.get()) a->scalingAnimation = false;
        });
        // The sequence stands for its pulses: stopping it stops them all.
        tweenID = seq.id();
    }
    scalingAnimation = true;
}

void UIEmphasizingAnimation::StopPulse() {
    if (engine::Tweens::IsTweening(tweenID)) engine::Tweens::KillTween(tweenID);
    // The kill can leave the object at any size between rest and peak, so the recorded scale is
    // written back after it.
    transform().SetLocalScale(originalScale);
    scalingAnimation = false;
}
