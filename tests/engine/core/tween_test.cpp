/*
 * Checks easing curves, splines and the tweens built on them. Pure curve functions are tested
 * alone; the other tests start tweens on an object, step the virtual clock with Frame and compare
 * values at chosen frames. A frame is 1/60 s, so durations turn into exact frame counts, and the
 * tests look one frame before and at the expected end. Tweens are found or killed through their
 * target, its component or an id, and they end by themselves when the target is destroyed.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// A bare alpha holder that starts opaque, so fades can be tested without anything that draws.
struct Fader : Component, IAlphaTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Count is the end marker of the enum, so a curve added before it is covered without changing
    // this loop.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0), 0) << EaseName(e);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Worked values at t = 0.5: InQuad is 0.5 squared, 0.25; OutQuad is 1 - 0.25; OutCubic is 1 -
    // 0.125.
    for (Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::InQuad, 0.5f, 0.25f},
                   Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutSine, 0.5f, 0.5f},
                   Case{Ease::OutCubic, 0.5f, 0.875f}, Case{Ease::OutBounce, 0.5f, 0.765625f}}) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease);
    }
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0);  // overshoots below the start
    EXPECT_EQ(EaseFromName("easeOutQuart"), Ease::OutQuart);
    EXPECT_FALSE(EaseFromName("wobble"));
}

TEST(Spline, CatmullRomPassesThroughItsPointsAtEvenSpeed) {
    // A Catmull-Rom segment runs between the two inner points of four, so the end points are
    // doubled to make the curve reach them.
    Spline s({{0, 0, 0}, {0, 0, 0}, {50, 50, 0}, {100, 0, 0}, {100, 0, 0}}, PathType::CatmullRom);
    EXPECT_EQ(s.PointAt(0), Vector3(0, 0, 0));
    EXPECT_EQ(s.PointAt(1), Vector3(100, 0, 0));
    EXPECT_NEAR(s.PointAt(0.5f).x, 50, 0.5);  // symmetric path: the middle is the control point
    EXPECT_NEAR(s.PointAt(0.5f).y, 50, 0.5);
    Spline line({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}, PathType::Linear);
    // Half of the total length 30 is x = 15. Giving each segment an equal share of time would put
    // the middle at the control point, x = 10.
    EXPECT_NEAR(line.PointAt(0.5f).x, 15, 1e-4);
    EXPECT_EQ(Spline({}, PathType::Linear).PointAt(0.3f), Vector3::zero());
}

TEST_F(EngineTest, TweenTimingAndEasingOnTheVirtualClock) {
    GameObject* g = GameObject::Create("Card");
    int started = 0, completed = 0;
    // The delay takes frames 1 to 30 and the motion 31 to 90. At frame 60 the tween is at half
    // time, where InQuad gives 0.25 of 100.
    Tweens::LocalMove(g->transform(), {100, 0, 0}, 1.0f)
        .SetEase(Ease::InQuad)
        .SetDelay(0.5f)
        .OnStart([&] { ++started; })
        .OnComplete([&] { ++completed; });
    Frame(29);  // within the delay
    EXPECT_EQ(started, 0);
    Frame(1);
    EXPECT_EQ(started, 1);
    // OnStart has fired, but no motion time has passed yet.
    EXPECT_EQ(g->transform().localPosition().x, 0);
    Frame(30);
    EXPECT_NEAR(g->transform().localPosition().x, 25, 0.01);  // InQuad at half time
    Frame(29);
    EXPECT_EQ(completed, 0);
    Frame(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(g->transform().localPosition(), Vector3(100, 0, 0));  // the exact end value
    EXPECT_FALSE(Tweens::IsTweening(&g->transform()));
}

TEST_F(EngineTest, ZeroLengthTweenCompletesOnTheNextStep) {
    GameObject* g = GameObject::Create("Card");
    g->transform().SetLocalEulerAngles({0, 90, 7});
    bool done = false;
    Tweens::LocalRotate(g->transform(), {0, 0, 0}, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);  // never inside the call
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(g->transform().localEulerAngles(), Vector3(0, 0, 0));
}

TEST_F(EngineTest, UnscaledTweenIgnoresTimeScale) {
    Fader& scaled = GameObject::Create("A")->AddComponent<Fader>();
    Fader& unscaled = GameObject::Create("B")->AddComponent<Fader>();
    Tweens::Fade(scaled, 0, 1);
    Tweens::Fade(unscaled, 0, 1).SetUpdate(true);
    // Set after both tweens were created, so the scale has to be read at each step and not when
    // the tween starts.
    Time::timeScale = 0;
    Frame(30);
    EXPECT_FLOAT_EQ(scaled.alpha, 1);
    EXPECT_NEAR(unscaled.alpha, 0.5f, 1e-4);
}

TEST_F(EngineTest, YoyoLoopsEndWhereTheyBegan) {
    Fader& f = GameObject::Create("Glow")->AddComponent<Fader>();
    f.alpha = 0;
    bool done = false;
    // Four passes of 1 s take 240 frames: alpha is 1 at frame 60, 0.5 at 90, and back at 0 after
    // an even number of passes.
    Tweens::Fade(f, 1, 1).SetLoops(4, LoopType::Yoyo).OnComplete([&] { done = true; });
    Frame(60);
    EXPECT_NEAR(f.alpha, 1, 1e-4);
    Frame(30);
    EXPECT_NEAR(f.alpha, 0.5f, 1e-4);  // on the way back
    Frame(149);
    EXPECT_FALSE(done);
    Frame(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(f.alpha, 0);

    Tween endless = Tweens::Fade(f, 1, 0.5f).SetLoops(-1, LoopType::Restart);
    Frame(600);
    EXPECT_TRUE(endless.IsActive());
    // An endless tween has no total length, and -1 stands for that.
    EXPECT_FLOAT_EQ(endless.Duration(), -1);
}

TEST_F(EngineTest, KillByTargetAndDestroyedTargetsAreSilent) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int callbacks = 0;
    // Shared by the completion callbacks and one kill callback, so the final zero covers both ways
    // a tween can end here.
    auto count = [&] { ++callbacks; };
    Tweens::Move(a->transform(), {10, 0, 0}, 1).OnComplete(count);
    Tweens::Scale(a->transform(), 2, 1).OnComplete(count);
    Tween onB = Tweens::Move(b->transform(), {10, 0, 0}, 1).OnComplete(count).OnKill(count);
    Tweens::Float(0, 1, 1, [](float) {}).SetId("meter");

    EXPECT_EQ(Tweens::Kill(a), 2);  // by the object: both of its transform's tweens
    EXPECT_TRUE(Tweens::IsTweeningId("meter"));
    EXPECT_EQ(Tweens::KillById("meter"), 1);

    GameObject* c = GameObject::Create("C");
    Fader& f = c->AddComponent<Fader>();
    Tweens::LocalMoveX(c->transform(), 5, 1).OnComplete(count);
    Tweens::Fade(f, 0, 1).OnComplete(count);
    EXPECT_TRUE(Tweens::IsTweening(&f));
    EXPECT_EQ(Tweens::Kill(&f), 2);  // a component: its own fade and its object's move

    Frame(10);
    // Ten frames into a 60-frame move, so the target disappears while its tween is still running.
    Destroy(b);
    Frame(100);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(onB.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(EngineTest, KillWithCompleteJumpsToTheEnd) {
    GameObject* g = GameObject::Create("G");
    bool done = false;
    Tween t = Tweens::LocalMoveY(g->transform(), -90, 2).OnComplete([&] { done = true; });
    Frame(10);
    // Only 10 of 120 frames have passed. The end value and the callback must both arrive inside
    // this call, since no frame follows.
    t.Complete();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(g->transform().localPosition().y, -90);
}

TEST_F(EngineTest, SequenceRunsItsItemsOnOneTimeline) {
    GameObject* g = GameObject::Create("Plate");
    Fader& f = g->AddComponent<Fader>();
    f.alpha = 0;
    std::vector<int> events;
    Sequence s = Tweens::NewSequence();
    // Appended items follow one another: fade in to 0.4 s, hold to 1.4 s, callback, fade out to
    // 1.6 s. The move is inserted at 0 and ends at 0.6 s, so it runs beside them and adds nothing
    // to the length.
    s.Append(Tweens::Fade(f, 1, 0.4f))
        .AppendInterval(1.0f)
        .AppendCallback([&] { events.push_back(Time::frameCount); })
        .Append(Tweens::Fade(f, 0, 0.2f))
        .Insert(0, Tweens::LocalMoveX(g->transform(), 30, 0.6f));
    // Stored as a negative frame to tell completion from the callback in the middle: 1.4 s is
    // frame 84 and 1.6 s is frame 96.
    s.OnComplete([&] { events.push_back(-Time::frameCount); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.6f);

    Frame(24);  // 0.4 s
    EXPECT_NEAR(f.alpha, 1, 1e-4);
    // The move has done 0.4 of its 0.6 s, two thirds of 30.
    EXPECT_NEAR(g->transform().localPosition().x, 20, 1e-3);
    Frame(60);  // 1.4 s: the hold is over
    EXPECT_EQ(events, (std::vector<int>{84}));
    EXPECT_NEAR(f.alpha, 1, 1e-4);
    EXPECT_FLOAT_EQ(g->transform().localPosition().x, 30);
    Frame(6);
    EXPECT_NEAR(f.alpha, 0.5f, 1e-3);
    Frame(6);
    EXPECT_EQ(events, (std::vector<int>{84, -96}));
    EXPECT_FLOAT_EQ(f.alpha, 0);
}

TEST_F(EngineTest, SequenceReadsStartValuesWhenEachItemStarts) {
    GameObject* g = GameObject::Create("Button");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(g->transform(), 1.1f, 0.25f)).Append(Tweens::Scale(g->transform(), 1.0f, 0.25f));
    s.SetLoops(2);
    Frame(15);
    EXPECT_NEAR(g->transform().localScale().x, 1.1f, 1e-4);
    Frame(8);
    // Had the second item read its start value when it was built, it would go from 1 to 1 and show
    // no motion here.
    EXPECT_NEAR(g->transform().localScale().x, 1.1f - 0.1f * 8 / 15, 1e-3);  // from 1.1, not from 1
    // Seven frames finish the first loop and thirty run the second.
    Frame(7 + 30);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(g->transform().localScale().x, 1.0f, 1e-5);
}

TEST_F(EngineTest, PathTweenFollowsTheSpline) {
    GameObject* pointer = GameObject::Create("Pointer");
    Tweens::Path(pointer->transform(), {{0, 0, 0}, {0, 0, 0}, {50, 50, 0}, {100, 0, 0}, {100, 0, 0}}, 1.2f);
    // Half of the 72 frames that 1.2 s takes, so the pointer should be at the peak of the
    // symmetric path.
    Frame(36);
    EXPECT_NEAR(pointer->transform().position().x, 50, 0.5);
    EXPECT_NEAR(pointer->transform().position().y, 50, 0.5);
    Frame(36);
    EXPECT_EQ(pointer->transform().position(), Vector3(100, 0, 0));
}

TEST_F(EngineTest, ThrowingTweenCallbackIsContained) {
    GameObject* g = GameObject::Create("G");
    bool next = false;
    Tweens::LocalMoveX(g->transform(), 1, 0.1f).OnComplete([] {
        throw std::runtime_error("callback failed");
    });
    // Ends in the same step as the throwing tween and was created after it, so it would be lost if
    // the exception broke off the step.
    Tweens::LocalMoveY(g->transform(), 1, 0.1f).OnComplete([&] { next = true; });
    Frame(10);
    EXPECT_TRUE(next);
    EXPECT_FALSE(Tweens::IsTweening(g));
}

TEST_F(EngineTest, TweenStepMarksTheAppDirty) {
    GameObject* g = GameObject::Create("G");
    int draws = 0;
    App::OnDraw([&] { ++draws; });
    Frame();
    EXPECT_EQ(draws, 1);  // the first frame draws
    Frame(3);
    EXPECT_EQ(draws, 1);  // a still scene does not
    Tweens::LocalMoveX(g->transform(), 10, 0.05f);
    Frame(5);
    // The tween lasts 0.05 s, or three frames, which adds three draws to the first one. The last
    // two of the five frames are still again and draw nothing.
    EXPECT_EQ(draws, 4);  // three frames of motion
}
