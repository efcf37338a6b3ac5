/*
 * Plays keyframed clips on a game object. Play selects a clip and applies its first pose; after
 * that Update passes the frame time to Advance, which moves the clock, samples the curves through
 * Apply and reports the events crossed. Handlers run inside Advance and may stop or switch the
 * clip, so it checks the current state again after firing. The pose captured before the first Play
 * is what Rebind restores.
 */
#include "engine/render/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/AlphaTarget.h"

namespace engine::render {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> k) {
    // Goes through AddKey, so the list may come in any order.
    for (const Keyframe& key : k) AddKey(key.time, key.value);
}

void AnimationCurve::AddKey(float time, float value) {
    // Keeps keys sorted, which Evaluate's search needs. Equal times keep their insertion order and
    // form a step: with (0,0), (1,0), (1,5), (2,5) the curve jumps to 5 at time 1.
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    keys.insert(at, {time, value});
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // Valid because `t` lies strictly between the first and last times here, so `hi` is never the
    // first key.
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    if (span <= 0.0f) return hi->value;
    return Mathf::LerpUnclamped(lo->value, hi->value, (t - lo->time) / span);
}

float AnimationClip::Duration() const {
    // A length of zero or more overrides what the content needs, so it can cut a clip short or
    // hold its end.
    if (length >= 0.0f) return length;
    float d = 0.0f;
    for (const auto& [p, c] : curves) d = std::max(d, c.Length());
    for (const auto& e : events) d = std::max(d, e.time);
    return d;
}

void Animator::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    // A clip with the same name is replaced.
    clips_[name] = std::move(clip);
}

Component* Animator::CloneTo(GameObject& target) const {
    return &target.AddComponent<Animator>(*this);
}

Animator::Pose Animator::Capture() const {
    Pose p;
    const Transform& t = transform();
    p.position = t.localPosition();
    p.scale = t.localScale();
    p.rotation = t.localRotation();
    if (auto* a = gameObject().GetComponent<IAlphaTarget>()) p.alpha = a->GetAlpha();
    return p;
}

bool Animator::Play(const std::string& clip, float normalizedTime) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        spdlog::warn("animator on '{}': no clip '{}'", name(), clip);
        return false;
    }
    // Captured once, before any clip has changed the object; a later Play must not take an
    // animated pose for the rest pose.
    if (!rest_) rest_ = Capture();
    current_ = clip;
    time_ = Mathf::Clamp01(normalizedTime) * it->second.Duration();
    playing_ = true;
    startPending_ = true;
    // Shows the starting pose now, without waiting for the next Update.
    Apply(it->second, time_);
    return true;
}

void Animator::Stop() {
    playing_ = false;
}

void Animator::Rebind() {
    playing_ = false;
    current_.clear();
    time_ = 0;
    // Without a Play there is no rest pose, and nothing was changed.
    if (!rest_) return;
    Transform& t = transform();
    t.SetLocalPosition(rest_->position);
    t.SetLocalScale(rest_->scale);
    t.SetLocalRotation(rest_->rotation);
    if (rest_->alpha)
        if (auto* a = gameObject().GetComponent<IAlphaTarget>()) a->SetAlpha(*rest_->alpha);
    App::MarkDirty();
}

float Animator::normalizedTime() const {
    auto it = clips_.find(current_);
    if (it == clips_.end()) return 0.0f;
    float d = it->second.Duration();
    // A clip without duration counts as finished.
    return d > 0.0f ? time_ / d : 1.0f;
}

void Animator::Apply(const AnimationClip& clip, float t) {
    Transform& tr = transform();
    // Starts from the current values, so a clip that animates only X leaves Y alone; both axes are
    // then written in one call.
    Vector3 pos = tr.localPosition(), scale = tr.localScale();
    bool moved = false, scaled = false;
    for (const auto& [prop, curve] : clip.curves) {
        float v = curve.Evaluate(t);
        switch (prop) {
            case AnimProperty::PositionX:
                pos.x = v, moved = true;
                break;
            case AnimProperty::PositionY:
                pos.y = v, moved = true;
                break;
            case AnimProperty::ScaleX:
                scale.x = v, scaled = true;
                break;
            case AnimProperty::ScaleY:
                scale.y = v, scaled = true;
                break;
            case AnimProperty::Rotation:
                tr.SetLocalRotation(v);
                break;
            case AnimProperty::Alpha:
                if (auto* a = gameObject().GetComponent<IAlphaTarget>()) a->SetAlpha(v);
                break;
        }
    }
    if (moved) tr.SetLocalPosition(pos);
    if (scaled) tr.SetLocalScale(scale);
    App::MarkDirty();
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    if (!onEvent) return;
    for (const AnimationEvent& e : clip.events)
        if (e.time > from && e.time <= to) onEvent(clip.name, e.name);
}

void Animator::Advance(float dt) {
    if (!playing_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        playing_ = false;
        return;
    }
    // Copy: an event handler may add clips or play another one.
    const AnimationClip clip = it->second;
    float duration = clip.Duration();
    // Negative speed or time holds the clip still instead of running it backwards.
    float step = std::max(0.0f, dt * speed);
    if (duration <= 0.0f) {
        Apply(clip, 0.0f);
        if (!clip.loop) {
            playing_ = false;
            if (onEvent) onEvent(clip.name, "end");
        }
        return;
    }
    // Events at the very start of a play fire with its first step.
    float from = startPending_ ? time_ - 1e-6f : time_;
    startPending_ = false;
    float to = time_ + step;
    if (clip.loop) {
        // Events of every pass crossed in this step, in order.
        while (to > duration) {
            FireEvents(clip, from, duration);
            // A handler stopped the animator or played another clip, so the remaining passes no
            // longer apply.
            if (!playing_ || current_ != clip.name) return;
            to -= duration;
            from = -1e-6f;  // an event at 0 belongs to the new pass
        }
        FireEvents(clip, from, to);
        if (!playing_ || current_ != clip.name) return;
        time_ = to;
        Apply(clip, time_);
        return;
    }
    to = std::min(to, duration);
    // Time and pose are set before the events fire, so handlers see the state of this step.
    time_ = to;
    Apply(clip, time_);
    FireEvents(clip, from, to);
    if (!playing_ || current_ != clip.name) return;
    if (time_ >= duration) {
        // Cleared before "end" is reported, so a handler that calls Play starts a clip that keeps
        // running.
        playing_ = false;
        if (onEvent) onEvent(clip.name, "end");
    }
}

void Animator::Update() {
    if (!playing_) return;
    Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

}  // namespace engine::render
