/*
 * Checks how keyframe curves drive an object's transform and alpha, and when clip events are
 * reported. The fixture builds one object with a Fader and an Animator holding the Bounce clip,
 * and collects events as "clip:event" strings. Tests move time by calling Advance directly or, in
 * the last one, through App::Step, then compare the pose and the event list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/AlphaTarget.h"

using engine::App;
using engine::GameObject;
using engine::Vector3;
using engine::render::AnimationClip;
using engine::render::AnimationCurve;
using engine::render::Animator;
using engine::render::AnimProperty;

namespace {

// Receives the Alpha curve: the Animator finds it on the same object through IAlphaTarget, and
// tests read the result from alpha.
struct Fader : engine::Component, engine::IAlphaTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

AnimationClip Bounce() {
    AnimationClip c;
    c.name = "Bounce1";
    // The curves run over one second, which keeps expected values easy: at 0.5 s y is 50, x scale
    // 1.5, rotation 45 and alpha 0.5.
    c.Curve(AnimProperty::PositionY, {{0, 0}, {1, 100}})
        .Curve(AnimProperty::ScaleX, {{0, 1}, {1, 2}})
        .Curve(AnimProperty::Rotation, {{0, 0}, {1, 90}})
        .Curve(AnimProperty::Alpha, {{0, 1}, {1, 0}})
        .Event(0.0f, "start")
        .Event(0.5f, "middle");
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::Reset();
        go = GameObject::Create("Card");
        // Nonzero x and y let tests tell an untouched axis, and the pose Rebind restores, from a
        // transform that was reset to zero.
        go->transform().SetLocalPosition({30, -10, 0});
        fader = &go->AddComponent<Fader>();
        anim = &go->AddComponent<Animator>();
        anim->AddClip(Bounce());
        anim->onEvent = [this](const std::string& clip, const std::string& e) {
            events.push_back(clip + ":" + e);
        };
    }
    void TearDown() override { App::Reset(); }

    GameObject* go = nullptr;
    Fader* fader = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsOutside) {
    AnimationCurve c;
    c.AddKey(3, -10);
    c.AddKey(0, 0);
    c.AddKey(1, 10);  // added out of order: kept sorted
    struct Case {
        float t, v;
    };
    // Between (1, 10) and (3, -10) the slope is -10 per second, so t = 2 gives 0 and t = 2.5 gives
    // -5. Outside the keys the nearest key's value holds.
    for (Case k :
         {Case{-1, 0}, Case{0, 0}, Case{0.5f, 5}, Case{1, 10}, Case{2, 0}, Case{2.5f, -5}, Case{9, -10}})
        EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.v) << "t=" << k.t;
    EXPECT_FLOAT_EQ(c.Length(), 3);
    // An empty curve evaluates to 0, and a single key gives its value at times before it too.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(1), 0);
    EXPECT_FLOAT_EQ((AnimationCurve{{2, 7}}.Evaluate(0)), 7);
    // Two keys at one time: a step.
    AnimationCurve step{{0, 0}, {1, 0}, {1, 5}, {2, 5}};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(step.Evaluate(1.01f), 5);
}

TEST_F(AnimatorTest, PlaysOnceInterpolatingEveryPropertyThenEnds) {
    ASSERT_TRUE(anim->Play("Bounce1"));
    anim->Advance(0.25f);
    // An event at time 0 is reported by the first Advance.
    EXPECT_EQ(events, (std::vector<std::string>{"Bounce1:start"}));
    anim->Advance(0.25f);
    Vector3 p = go->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 30);  // not animated: kept
    EXPECT_FLOAT_EQ(p.y, 50);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 1);
    EXPECT_FLOAT_EQ(go->transform().localRotation(), 45);
    EXPECT_FLOAT_EQ(fader->alpha, 0.5f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
    // The clock now stands exactly on 0.5, so an event at the new time belongs to the step that
    // reaches it.
    EXPECT_EQ(events.back(), "Bounce1:middle");

    anim->Advance(0.8f);  // past the end: clamps to the last pose
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 100);
    // The clip defines no "end" event; the Animator adds it when a clip that doesn't loop
    // finishes.
    EXPECT_EQ(events, (std::vector<std::string>{"Bounce1:start", "Bounce1:middle", "Bounce1:end"}));
    // Advancing a finished clip must not report "end" again.
    anim->Advance(1.0f);
    EXPECT_EQ(events.size(), 3u);

    // Rebind: the pose from before the first play.
    anim->Rebind();
    EXPECT_EQ(go->transform().localPosition(), (Vector3{30, -10, 0}));
    EXPECT_FLOAT_EQ(go->transform().localRotation(), 0);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    EXPECT_FALSE(anim->Play("NoSuchClip"));
}

TEST_F(AnimatorTest, LoopsWithEventsEveryPassAndSpeed) {
    AnimationClip spin;
    spin.name = "Spin";
    spin.loop = true;
    spin.Curve(AnimProperty::Rotation, {{0, 0}, {1, 360}}).Event(0.5f, "half");
    anim->AddClip(spin);
    anim->speed = 2.0f;
    anim->Play("Spin");
    for (int i = 0; i < 13; ++i) anim->Advance(0.1f);  // 1.3 s at speed 2: 2.6 passes
    EXPECT_TRUE(anim->isPlaying());
    // Playback time 2.6 has crossed 0.5, 1.5 and 2.5. A looping clip reports no "end" between
    // passes.
    EXPECT_EQ(events, (std::vector<std::string>{"Spin:half", "Spin:half", "Spin:half"}));
    // The 0.6 left of the third pass gives 216 degrees; the tolerance covers rounding from the 13
    // small steps.
    EXPECT_NEAR(go->transform().localRotation(), 0.6f * 360, 0.5f);
    // A step longer than several passes still reports each pass's event.
    events.clear();
    // 1.5 s at speed 2 moves playback from 2.6 to 5.6, past the event at 3.5, 4.5 and 5.5.
    anim->Advance(1.5f);  // 3 passes
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(AnimatorTest, RunsOnTheEngineClockAndStartsPartWay) {
    anim->Play("Bounce1", 0.5f);
    // Play applies the starting pose at once, before time moves.
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 50);
    App::Step(0.25);
    EXPECT_NEAR(go->transform().localPosition().y, 75, 1e-3);
    // Reaches 1.0, the clip's exact length, which already counts as finished.
    App::Step(0.25);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(events.back(), "Bounce1:end");
}
