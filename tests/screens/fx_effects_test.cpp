// Timing of the UI effect behaviours on the virtual clock.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShinyEffect.h"
#include "screens/effects/ApplyPingpongFadeToImage.h"
#include "screens/effects/AspectRatioConditionalScaler.h"
#include "screens/effects/ButtonAnimation.h"
#include "screens/effects/DestroyObjectOnParticleSystemStop.h"
#include "screens/effects/DisabledOnParticleSystemStop.h"
#include "screens/effects/FadeInFadeOutDialogue.h"
#include "screens/effects/InGameFxManager.h"
#include "screens/effects/InstantiateBubbleDialogue.h"
#include "screens/effects/LightSpriteFlasher.h"
#include "screens/effects/RefreshSceneObject.h"
#include "screens/effects/ShinyEffectAnimator.h"
#include "screens/effects/UIAnimations.h"
#include "screens/effects/UIEmphasizingAnimation.h"

namespace {

using engine::GameObject;

class EffectsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        canvas = engine::ui::UICanvas::CreateRoot("Canvas", 0);
    }
    void TearDown() override {
        // The override is static and would otherwise carry its screen size into the next test.
        AspectRatioConditionalScaler::screenSizeOverride = {0, 0};
        ScreensTest::TearDown();
    }
    // Steps the clock until `t` seconds after `start` (App time).
    static void Until(double start, double t) {
        while (engine::Time::timeAsDouble < start + t - 1e-9) Frames(1);
    }
    static double Now() { return engine::Time::timeAsDouble; }
    GameObject* canvas = nullptr;
};

TEST_F(EffectsTest, JumpMovesTowardTheCentreLineAndBack) {
    auto* button = Element("Button", canvas, {120, -200});
    auto& anim = button->AddComponent<ButtonAnimation>();
    const double t0 = Now();
    // The button sits at y = -200, below the centre line, so the jump goes up by 50 to -150 and
    // returns by 0.5 s; x must stay at 120.
    anim.AnimateButtonPressed_Jump();
    Frames(15);  // a tween is n frames in after n frames: the top at 0.25 s
    EXPECT_NEAR(button->transform().localPosition().y, -150, 0.5);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, 120);
    Until(t0, 0.55);
    EXPECT_NEAR(button->transform().localPosition().y, -200, 1e-3);
    EXPECT_FALSE(anim.isAnimationPlaying);
}

TEST_F(EffectsTest, ASecondPressDuringTheZoomChangesNothing) {
    auto* button = Element("Button", canvas);
    auto& anim = button->AddComponent<ButtonAnimation>();
    const double t0 = Now();
    anim.AnimateButtonPressed_Zoom();
    Frames(6);
    // Both presses arrive 0.1 s into the zoom. Had either been accepted, the scale would miss its
    // 1.1 peak at frame 15 or y would leave 0.
    anim.AnimateButtonPressed_Zoom();
    anim.AnimateButtonPressed_Jump();
    Frames(9);
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(button->transform().localPosition().y, 0);
    Until(t0, 0.55);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(anim.isAnimationPlaying);
    // Once over, a press plays again (emphasis: two pulses, 2 s).
    anim.AnimateButtonEmphasis();
    EXPECT_TRUE(anim.isAnimationPlaying);
    Seconds(2.1);
    EXPECT_FALSE(anim.isAnimationPlaying);
}

TEST_F(EffectsTest, SpeechBubbleShowsFromPointTwoToFivePointTwoAndIsGoneAtFivePointFour) {
    auto* bubble = Element("Bubble", canvas);
    // Kept inactive while it is put together, so the fade begins at the SetActive(true) after t0
    // is taken.
    bubble->SetActive(false);
    auto& group = bubble->AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    bubble->AddComponent<FadeInFadeOutDialogue>();
    // The bubble destroys itself at the end; handles let the test ask about it without touching a
    // dead object.
    engine::ObjectHandle<GameObject> alive(bubble);
    engine::ObjectHandle<engine::ui::CanvasGroup> cg(&group);
    const double t0 = Now();
    bubble->SetActive(true);
    // Halfway through the 0.2 s fade-in. The wide bounds accept any reasonable curve but reject a
    // jump straight to 0 or 1.
    Until(t0, 0.1);
    EXPECT_GT(cg->alpha(), 0.2f);
    EXPECT_LT(cg->alpha(), 0.8f);
    Until(t0, 0.22);
    EXPECT_FLOAT_EQ(cg->alpha(), 1);
    Until(t0, 5.18);
    EXPECT_FLOAT_EQ(cg->alpha(), 1);
    // The fade-out runs from 5.2 to 5.4 s, so alpha has begun to fall here and the object is gone
    // at the next sample.
    Until(t0, 5.3);
    EXPECT_LT(cg->alpha(), 1);
    Until(t0, 5.43);
    EXPECT_FALSE(alive);
}

TEST_F(EffectsTest, ShineSweepsAtZeroOneThreeFourSix) {
    auto* spin = Element("Spin", canvas);
    spin->SetActive(false);
    spin->AddComponent<engine::ui::Image>();
    auto& shine = spin->AddComponent<engine::ui::ShinyEffect>();
    auto& anim = spin->AddComponent<ShinyEffectAnimator>();
    const double t0 = Now();
    spin->SetActive(true);
    // The first sweep belongs to the enable itself, before any frame runs.
    EXPECT_EQ(anim.sweeps(), 1);
    EXPECT_TRUE(shine.isPlaying());
    // Each cycle lasts 3 s and sweeps at its start and 1 s later, giving 0, 1, 3, 4, 6. Every
    // later sweep is bracketed by a sample 0.05 s before it and one 0.05 s after it.
    const std::pair<double, int> expected[] = {{0.95, 1}, {1.05, 2}, {2.95, 2}, {3.05, 3},
                                               {3.95, 3}, {4.05, 4}, {5.95, 4}, {6.05, 5}};
    for (auto [at, count] : expected) {
        Until(t0, at);
        EXPECT_EQ(anim.sweeps(), count) << "at " << at;
    }
    // Off: the running cycle plays its second sweep, then no more.
    anim.TurnOffAnimator();
    Until(t0, 7.05);
    EXPECT_EQ(anim.sweeps(), 6);
    Until(t0, 10);
    EXPECT_EQ(anim.sweeps(), 6);
    // Plays one cycle of two sweeps, 6 to 8. Five seconds is long enough to show that no second
    // cycle follows 3 s later.
    anim.PlayOnce();
    Seconds(5);
    EXPECT_EQ(anim.sweeps(), 8);
}

TEST_F(EffectsTest, EmphasisPulseStartsAndStopsOnlyWhenItShould) {
    auto* icon = Element("Icon", canvas);
    auto& pulse = icon->AddComponent<UIEmphasizingAnimation>();
    // Has to be set before the first frame, since that is when a new component starts its pulse.
    pulse.scalingAnimation = false;
    // Not pulsing: switching it off changes nothing.
    pulse.ScalingAnimationOn(false);
    Frames(3);
    EXPECT_FALSE(pulse.scalingAnimation);
    EXPECT_EQ(pulse.tweenID, 0);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);

    pulse.ScalingAnimationOn(true);
    Frames(1);
    EXPECT_TRUE(pulse.scalingAnimation);
    // One second in is the top of a pulse, so switching off next must bring the scale back from
    // 1.1 within a single frame.
    Seconds(1.0);
    EXPECT_NEAR(icon->transform().localScale().x, 1.1f, 0.01f);
    pulse.ScalingAnimationOn(false);
    Frames(1);
    EXPECT_FALSE(pulse.scalingAnimation);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
    // A tween left running would move the scale away from 1 during this wait.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
}

TEST_F(EffectsTest, ThreePulsesEndBySixSeconds) {
    auto* icon = Element("Icon", canvas);
    auto& pulse = icon->AddComponent<UIEmphasizingAnimation>();
    // Without looping the component makes three pulses of 2 s each. With the direction down, the
    // first turning point is 0.9 at 1 s, and everything is over by 6 s, before the last check at
    // about 6.1 s.
    pulse.isLooping = false;
    pulse.scaleDirectionUp = false;
    Frames(1);  // first frame: the pulse starts
    EXPECT_TRUE(pulse.scalingAnimation);
    Seconds(1.0);
    EXPECT_NEAR(icon->transform().localScale().x, 0.9f, 0.01f);
    Seconds(5.1);
    EXPECT_FALSE(pulse.scalingAnimation);
    EXPECT_NEAR(icon->transform().localScale().x, 1, 1e-4);
}

TEST_F(EffectsTest, AspectRatioScalerByScreenShape) {
    struct Case {
        engine::Vector2 screen;
        float scale;
        bool notTall, square;
    };
    // Height over width decides the scale: 1.0 is too square and gives 0.65, 1.3 is only not tall
    // enough and gives 0.8, while 1.48 and 1.78 keep full size.
    const Case cases[] = {{{1000, 1000}, 0.65f, true, true},
                          {{1080, 1920}, 1.0f, false, false},
                          {{1000, 1300}, 0.8f, true, false},
                          {{1000, 1480}, 1.0f, false, false}};
    for (const auto& c : cases) {
        // Must come before AddComponent: the scale is read straight after attaching, with no frame
        // in between.
        AspectRatioConditionalScaler::screenSizeOverride = c.screen;
        auto& s = Element("Panel", canvas)->AddComponent<AspectRatioConditionalScaler>();
        // The four heights differ, so the height printed on failure names the case.
        EXPECT_NEAR(s.transform().localScale().x, c.scale, 1e-5) << c.screen.y;
        EXPECT_NEAR(s.transform().localScale().y, c.scale, 1e-5) << c.screen.y;
        EXPECT_EQ(s.isAspectRatioNotTallEnough, c.notTall);
        EXPECT_EQ(s.isAspectRatioTooSquare, c.square);
    }
}

TEST_F(EffectsTest, PingpongFadeRunsFourLegsThenSwitchesOff) {
    auto* glow = Element("Glow", canvas);
    glow->SetActive(false);
    auto& img = glow->AddComponent<engine::ui::Image>();
    glow->AddComponent<ApplyPingpongFadeToImage>();
    const double t0 = Now();
    // The fade runs 0 to 1 and back twice in legs of 1 s, then switches the object off at 4 s.
    // Samples at 3.9 and 4.05 s bracket that end.
    glow->SetActive(true);
    EXPECT_FLOAT_EQ(img.color().a, 0);
    Until(t0, 1.0 + 1.0 / 60);
    EXPECT_NEAR(img.color().a, 1, 0.01f);
    Until(t0, 2.0 + 1.0 / 60);
    EXPECT_NEAR(img.color().a, 0, 0.01f);
    Until(t0, 3.9);
    EXPECT_TRUE(glow->activeSelf());
    Until(t0, 4.05);
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(EffectsTest, ParticleCleanUpWhenTheParticlesEnd) {
    engine::render::ParticleSettings s;
    // Emission is over at 0.1 s but the particles live for 0.3 s. The check at 0.2 s falls between
    // the two, so it fails if the clean-up reacts to the end of emission instead of the last
    // particle.
    s.duration = 0.1f;
    s.bursts = {{0, 3}};
    s.lifetimeMin = s.lifetimeMax = 0.3f;
    auto* fx = Element("Fx", canvas);
    fx->SetActive(false);
    fx->AddComponent<engine::render::ParticleSystem>(s);
    fx->AddComponent<DisabledOnParticleSystemStop>().objectToDisable = fx;
    auto* doomed = Element("Doomed", canvas);
    doomed->SetActive(false);
    doomed->AddComponent<engine::render::ParticleSystem>(s);
    doomed->AddComponent<DestroyObjectOnParticleSystemStop>().objectToDestroy = doomed;
    // Needed because the object is destroyed during the test and the raw pointer must not be read
    // afterwards.
    engine::ObjectHandle<GameObject> alive(doomed);
    fx->SetActive(true);
    doomed->SetActive(true);
    Seconds(0.2);
    EXPECT_TRUE(fx->activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(alive);
}

TEST_F(EffectsTest, DisabledFxFollowsTheLastTargetOnly) {
    auto& mgr = InGameFxManager::BuildForScene(canvas);
    EXPECT_EQ(InGameFxManager::Instance(), &mgr);
    auto* a = Element("A", canvas, {-300, 100});
    auto* b = Element("B", canvas, {250, -400});
    mgr.PlayDisabledFx(a);
    // The second call replaces the first target instead of adding to it. With two sources the
    // effect could settle between A and B; with one it sits exactly on B at (250, -400).
    mgr.PlayDisabledFx(b);
    Frames(1);
    auto* pc = mgr.disabledFxParentConstraint.get();
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->sourceCount(), 1);
    EXPECT_EQ(pc->GetSource(0).sourceTransform(), &b->transform());
    EXPECT_TRUE(mgr.disabledFx->activeSelf());
    const auto at = mgr.disabledFx->transform().position();
    EXPECT_NEAR(at.x, 250, 1e-3);
    EXPECT_NEAR(at.y, -400, 1e-3);
    // It switches itself off when its particles end.
    Seconds(1.5);
    EXPECT_FALSE(mgr.disabledFx->activeSelf());
    mgr.PlayLevelIncrementFx();
    EXPECT_TRUE(mgr.levelIncrementFx->activeSelf());
    Seconds(2);
    EXPECT_FALSE(mgr.levelIncrementFx->activeSelf());
}

// Counts how often its object's enable handlers run.
struct EnableProbe : engine::Component {
    int enables = 0;
    // Adding the probe to an active panel already runs this once, so counts start at 1.
    void OnEnable() override { ++enables; }
};

TEST_F(EffectsTest, RefreshRunsTheEnableHandlersAgainAfterTwoSeconds) {
    auto* panel = Element("Panel", canvas);
    auto& probe = panel->AddComponent<EnableProbe>();
    panel->AddComponent<RefreshSceneObject>();
    Frames(1);
    EXPECT_EQ(probe.enables, 1);
    // With the frame above, this stops just short of the 2 s refresh; the next 0.2 s crosses it. A
    // count of exactly 2 also shows that the refresh happened once.
    Seconds(1.9);
    EXPECT_EQ(probe.enables, 1);
    Seconds(0.2);
    EXPECT_EQ(probe.enables, 2);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(EffectsTest, OneSpeechBubbleAtATime) {
    auto* tpl = Element("Bubble", canvas);
    tpl->SetActive(false);
    auto& a = Element("A", canvas)->AddComponent<InstantiateBubbleDialogue>();
    auto& b = Element("B", canvas)->AddComponent<InstantiateBubbleDialogue>();
    a.dialogueTemplate = b.dialogueTemplate = tpl;
    // Each speaker lists the other, which is how starting one removes the other's bubble. Copies
    // are parented to their speaker, so the child counts tell who is talking.
    a.otherDialogues = {&b};
    b.otherDialogues = {&a};
    a.InstantiateDialogue();
    a.InstantiateDialogue();  // already speaking: no second copy
    Frames(1);
    EXPECT_EQ(a.transform().childCount(), 1);
    b.InstantiateDialogue();
    Frames(1);
    EXPECT_EQ(a.transform().childCount(), 0);
    EXPECT_EQ(b.transform().childCount(), 1);
    // The template is inactive, so the copy has to be switched on separately.
    EXPECT_TRUE(b.dialogueInstance->activeSelf());
}

TEST_F(EffectsTest, FlasherKeepsOneGroupAcrossEnables) {
    auto* light = Element("Light", canvas);
    light->SetActive(false);
    light->AddComponent<engine::ui::Image>();
    auto& flasher = light->AddComponent<LightSpriteFlasher>();
    light->SetActive(true);
    // Saved because the field goes back to 0 on disable, and the old id is needed to prove that
    // the tween itself was stopped.
    const int first = flasher.animationID;
    EXPECT_GT(first, 0);
    Seconds(0.5);
    // The test adds no canvas group: the flasher brings its own and has faded it to 0 after half a
    // second.
    EXPECT_NEAR(light->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0, 0.05f);
    light->SetActive(false);
    EXPECT_EQ(flasher.animationID, 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(first));
    Frames(1);
    light->SetActive(true);
    Frames(1);
    // Enabling again must reuse the existing group rather than add another.
    EXPECT_EQ(light->GetComponents<engine::ui::CanvasGroup>().size(), 1u);
}

TEST_F(EffectsTest, OpeningAndClosingAnimation) {
    auto* panel = Element("Panel", canvas);
    panel->SetActive(false);
    auto& anim = panel->AddComponent<UIAnimations>();
    anim.animationType = UIAnimationType::Move;
    anim.from = {0, -900, 0};
    anim.to = {0, 0, 0};
    anim.duration = 0.4f;
    anim.easeInType = anim.easeOutType = engine::Ease::Linear;
    anim.disableOnClose = true;
    // Enabling puts the panel at `from` at once, before a frame can show it at its resting place.
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(*panel).anchoredPosition().y, -900);
    Seconds(0.2);
    // A linear move of 900 units in 0.4 s is at -450 halfway. One frame covers 37.5 units, so the
    // tolerance of 30 is less than a frame.
    EXPECT_NEAR(engine::ui::RectOf(*panel).anchoredPosition().y, -450, 30);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(*panel).anchoredPosition().y, 0);
    anim.Close();
    // Closing also takes 0.4 s: still active at 0.3 s, switched off by 0.45 s.
    Seconds(0.3);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(panel->activeSelf());

    // Fade without a canvas group animates nothing.
    auto* bare = Element("Bare", canvas, {7, 7});
    bare->SetActive(false);
    auto& fade = bare->AddComponent<UIAnimations>();
    fade.animationType = UIAnimationType::Fade;
    bare->SetActive(true);
    // Counts tweens across the whole engine, so it also shows that the closed panel left none
    // behind.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
