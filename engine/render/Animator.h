#pragma once
// Keyframe animation of an object's local position, scale, rotation and
// alpha. A clip holds one curve per animated property (keys interpolated
// linearly, held before the first and after the last key), plays once or
// looping at a speed, and can carry events at given times; the end of a
// non-looping clip is an event too. Runs on the engine clock in Update.
//
// Alpha goes to the first IAlphaTarget component of the object (a canvas
// group, an image). Properties a clip does not animate keep their values.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

enum class AnimProperty { PositionX, PositionY, ScaleX, ScaleY, Rotation, Alpha };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    std::vector<Keyframe> keys;  // kept sorted by time

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    float Length() const { return keys.empty() ? 0.0f : keys.back().time; }
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    float length = -1;  // seconds; negative: the last key of any curve
    std::map<AnimProperty, AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    float Duration() const;
    AnimationClip& Curve(AnimProperty p, AnimationCurve c) {
        curves[p] = std::move(c);
        return *this;
    }
    AnimationClip& Event(float time, std::string eventName) {
        events.push_back({time, std::move(eventName)});
        return *this;
    }
};

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& o) : Component(o), speed(o.speed), clips_(o.clips_) {}

    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // Starts the clip from `normalizedTime` (0..1 of its length); false when unknown.
    bool Play(const std::string& clip, float normalizedTime = 0.0f);
    // Stops where it is (the pose stays).
    void Stop();
    // Stops and puts the object back in the pose it had before the first Play.
    void Rebind();
    // Advances by dt seconds (scaled by speed); Update calls it with the frame delta.
    void Advance(float dt);

    bool isPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    float normalizedTime() const;

    float speed = 1.0f;
    bool useUnscaledTime = false;
    // Clip events and "end" (a non-looping clip reaching its end): (clip, event name).
    std::function<void(const std::string& clip, const std::string& event)> onEvent;

    void Update() override;
    Component* CloneTo(GameObject& target) const override;

private:
    struct Pose {
        Vector3 position, scale;
        float rotation = 0;
        std::optional<float> alpha;
    };
    Pose Capture() const;
    void Apply(const AnimationClip& clip, float t);
    void FireEvents(const AnimationClip& clip, float from, float to);

    std::map<std::string, AnimationClip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool startPending_ = false;
    std::optional<Pose> rest_;
};

}  // namespace engine::render
