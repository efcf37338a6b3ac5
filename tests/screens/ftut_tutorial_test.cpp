// Feature tutorials: steps, their tap points and actions, and how they end.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "ftut_fixture.h"
#include "screens/tutorials/FeatureTutorialController.h"

namespace ftut {
namespace {

using engine::GameObject;
using hudtest::GameData;

TEST_F(TutorialTest, WheelTutorialFromTheFirstFrameOfTheHomeScene) {
    auto& data = GameData::Instance();
    data.forceWheelSpinTutorial = true;
    auto& mgr = BuildScene("Homepage");

    // Step 1 on the wheel icon: dimmed, lifted, pointed at, a tap point of its size.
    ASSERT_TRUE(mgr.IsRunning());
    EXPECT_EQ(mgr.currentTutorial(), "wheel");
    // The flag is used up by the start, so coming back to the home scene does not run the tutorial
    // again. The flag set in its place lets the play tutorial follow once the reward popup closes.
    EXPECT_FALSE(data.forceWheelSpinTutorial);
    EXPECT_TRUE(data.forcePlayGameAfterFeatureTutorial);
    GameObject* wheel = mgr.currentTarget();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->name(), "Wheel");
    EXPECT_TRUE(mgr.dimBlocker->activeSelf());
    auto* lifted = wheel->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting());
    // The wheel has no Canvas of its own. The manager adds one with its own sorting, which is what
    // raises the icon above the dim layer.
    EXPECT_EQ(lifted->sortingOrder(), FeatureTutorialManager::kOnTopSortingOrder);
    GameObject* tap = TapPoint();
    ASSERT_NE(tap, nullptr);
    // As a child of the target with the same size, the tap point covers the icon exactly and moves
    // along with it.
    EXPECT_EQ(tap->parent(), wheel);
    EXPECT_EQ(engine::ui::RectOf(*tap).size(), engine::ui::RectOf(*wheel).size());
    // Fully transparent, yet the image still takes the tap that the dim layer would otherwise
    // swallow.
    EXPECT_FLOAT_EQ(tap->GetComponent<engine::ui::Image>()->color().a, 0);
    // The hand is placed during a frame, so its position is read after one more has run.
    Frames(1);
    EXPECT_TRUE(mgr.tutorialHand->activeSelf());
    EXPECT_TRUE(mgr.tutorialHandPointingDown->activeSelf());
    EXPECT_NEAR(mgr.tutorialHand->transform().position().x, engine::ui::RectOf(*wheel).worldCenter().x, 1);
    EXPECT_NEAR(mgr.tutorialHand->transform().position().y, engine::ui::RectOf(*wheel).worldCenter().y, 1);

    // A tap beside the target lands on the dim layer and does nothing.
    engine::ui::UITestDriver::Tap({0, -130});  // the play button
    // The play button lies under the dim layer. The step stays where it was and no scene is
    // loaded.
    EXPECT_EQ(mgr.currentStep(), 0);
    EXPECT_FALSE(Logged("scene Gameplay"));

    // The tap opens the wheel and moves on to its spin button.
    ASSERT_TRUE(TapTheTapPoint());
    EXPECT_TRUE(popups->IsOpen(PopUpId::WheelSpin));
    // Both components were added for the lift. Had they stayed, the icon would go on drawing above
    // the popup that just opened.
    EXPECT_EQ(wheel->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(wheel->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(mgr.currentStep(), 1);
    EXPECT_EQ(mgr.currentTarget(), spinButton);
    Frames(1);
    EXPECT_EQ(TapPoint()->parent(), spinButton);

    ASSERT_TRUE(TapTheTapPoint());
    EXPECT_EQ(Count("wheel.Spin(false)"), 1);
    EXPECT_FALSE(Logged("SpinBtn pressed"));  // the spin is the step's own action
    // The spin step also turns off the button's shine, which would otherwise keep calling for a
    // press already made.
    EXPECT_FALSE(spinButton->GetComponent<ShinyEffectAnimator>()->isAnimationOn);
    EXPECT_FALSE(mgr.IsRunning());
    EXPECT_FALSE(mgr.dimBlocker->activeSelf());
    EXPECT_FALSE(mgr.tutorialHand->activeSelf());
    // Running state, dim layer and hand are expected off at once; the tap point is given one more
    // frame to disappear.
    Frames(1);
    EXPECT_EQ(TapPoint(), nullptr);
}

TEST_F(TutorialTest, UnboundStepsPressTheTargetsOwnButton) {
    // Undoes the binding from SetUp before a step can use it, so the claim has no link to go
    // through.
    Quenbrook::Tutorials::FeatureTutorialLinks::Bind(nullptr);
    GameData::Instance().forceDailyBonusTutorial = true;
    auto& mgr = BuildScene("Homepage");
    EXPECT_EQ(mgr.currentTutorial(), "dailyBonus");
    // The bonus icon's hand is mirrored.
    EXPECT_FLOAT_EQ(mgr.tutorialHandPointingDown->transform().localEulerAngles().y, -180);
    ASSERT_TRUE(TapTheTapPoint());
    EXPECT_TRUE(popups->IsOpen(PopUpId::DailyBonus));
    ASSERT_TRUE(TapTheTapPoint());
    // The line comes from the button's own listener. In the wheel test, where links are bound, the
    // matching line must be absent.
    EXPECT_EQ(Count("ClaimBtn pressed"), 1);
    EXPECT_FALSE(mgr.IsRunning());
}

TEST_F(TutorialTest, ForcedTutorialsRunOneAfterAnotherInOrder) {
    auto& data = GameData::Instance();
    data.forceWheelSpinTutorial = data.forceDailyBonusTutorial = data.forceDailyChallengeTutorial = true;
    auto& mgr = BuildScene("Homepage");
    // All three count as started in the first frame, although the wheel alone is on screen and the
    // others wait their turn.
    EXPECT_EQ(mgr.startedTutorials(), (std::vector<std::string>{"wheel", "dailyBonus", "dailyChallenge"}));
    // All the flags are cleared at the start, not when each tutorial ends, so the waiting ones
    // live on in the manager alone.
    EXPECT_FALSE(data.forceWheelSpinTutorial || data.forceDailyBonusTutorial ||
                 data.forceDailyChallengeTutorial);
    EXPECT_EQ(mgr.currentTutorial(), "wheel");
    // One tap opens the wheel and the next spins it, which completes that tutorial.
    TapTheTapPoint();
    TapTheTapPoint();
    // The wheel is done: the bonus lays its own tap point on its icon.
    EXPECT_EQ(mgr.currentTutorial(), "dailyBonus");
    EXPECT_EQ(mgr.currentTarget()->name(), "DailyBonus");
    EXPECT_TRUE(mgr.dimBlocker->activeSelf());
}

TEST_F(TutorialTest, AStepWhoseTargetIsGoneEndsCleanly) {
    // The daily challenge's play button is not in this scene.
    GameData::Instance().forceDailyChallengeTutorial = true;
    auto& mgr = BuildScene("Homepage");
    ASSERT_EQ(mgr.currentTutorial(), "dailyChallenge");
    // Kept now because the manager moves off this target, and the icon must later be checked for
    // leftovers of the lift.
    GameObject* icon = mgr.currentTarget();
    ASSERT_TRUE(TapTheTapPoint());
    EXPECT_TRUE(Logged("pop.ShowDailyChallenge"));
    // The tap opens the popup, the second step finds no target, and the tutorial ends within the
    // same press. Waiting instead would leave the dim layer over the screen with nothing to tap.
    EXPECT_FALSE(mgr.IsRunning());
    EXPECT_FALSE(mgr.dimBlocker->activeSelf());
    EXPECT_FALSE(mgr.tutorialHand->activeSelf());
    EXPECT_EQ(icon->GetComponent<engine::ui::Canvas>(), nullptr);

    // The popup canvas sorts above the HUD, so an open popup would spoil the input check at the
    // end.
    popups->CloseDailyChallenge();

    // A target destroyed under a running step: the next frame takes the tutorial down.
    mgr.StartPlayTutorial();
    ASSERT_TRUE(mgr.IsRunning());
    GameObject* play = mgr.currentTarget();
    engine::Destroy(play);
    // Two frames leave room for the destroy to take effect and for the manager to notice that its
    // target is gone.
    Frames(2);
    EXPECT_FALSE(mgr.IsRunning());
    EXPECT_FALSE(mgr.dimBlocker->activeSelf());
    // Input reaches the screen again.
    EXPECT_TRUE(engine::ui::UITestDriver::WouldHit("HUD Canvas/HUD/Layout/Settings"));
}

// Compares a target that has its own Canvas and raycaster with one that has neither. The manager
// must put back the first and strip the second, so it has to remember which parts it added.
TEST_F(TutorialTest, LiftingAndDroppingKeepsTheTargetsOwnSorting) {
    auto& mgr = BuildScene("Homepage");
    auto* own = Element("Own", canvas, {}, {200, 100});
    auto& c = own->AddComponent<engine::ui::Canvas>();
    // An order unlike both the default and 1003, so a restored value can be told from a reset one.
    c.SetSortingOrder(7);
    own->AddComponent<engine::ui::GraphicRaycaster>();
    auto* bare = Element("Bare", canvas, {0, 300}, {200, 100});

    mgr.MakeRenderOnTop(own, 1003);
    mgr.MakeRenderOnTop(bare, 1003);
    EXPECT_TRUE(c.overrideSorting());
    EXPECT_EQ(c.sortingOrder(), 1003);
    EXPECT_EQ(bare->GetComponent<engine::ui::Canvas>()->sortingOrder(), 1003);

    mgr.RemoveRenderOnTop(own);
    mgr.RemoveRenderOnTop(bare);
    // The address is compared to show that the same component survived; one removed and added
    // again would break pointers held elsewhere.
    ASSERT_EQ(own->GetComponent<engine::ui::Canvas>(), &c);
    EXPECT_FALSE(c.overrideSorting());
    EXPECT_EQ(c.sortingOrder(), 7);
    EXPECT_NE(own->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(bare->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(bare->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
}

TEST_F(TutorialTest, PlayAndAvatarTutorials) {
    auto& data = GameData::Instance();
    auto& mgr = BuildScene("Homepage");
    // Set after the scene's first frame, so the popup's close is what starts the tutorial here.
    data.forcePlayGameAfterFeatureTutorial = true;
    // The reward popup's close starts the play tutorial.
    popups->CloseBonusGained();
    ASSERT_EQ(mgr.currentTutorial(), "play");
    // Used up at the start, so closing another reward popup does not begin the play tutorial
    // again.
    EXPECT_FALSE(data.forcePlayGameAfterFeatureTutorial);
    EXPECT_EQ(mgr.currentTarget()->name(), "Play");
    TapTheTapPoint();
    EXPECT_TRUE(Logged("loader.LoadGameplay"));
    EXPECT_FALSE(mgr.IsRunning());

    // The avatar: profile icon (hand pointing up), new avatar, confirm.
    data.showAvatarIsUnlockedDone = true;
    auto* profile = popups->Get(PopUpId::playerProfile)->_popup.get();
    auto* content =
        profile->transform().Find("Panel") ? &profile->transform().Find("Panel")->gameObject() : profile;
    // Has an Image but no Button: the tap point takes the press and the link does the selecting.
    // The 1 in the name matches the index in "profile.Select 1".
    Element("Avatar1", content, {-200, 0}, {180, 180})->AddComponent<engine::ui::Image>();
    Element("ConfirmBtn", content, {0, -400}, {420, 110})->AddComponent<engine::ui::Image>();
    mgr.StartAvatarTutorial();
    EXPECT_TRUE(mgr.tutorialHandPointingUp->activeSelf());
    EXPECT_FALSE(mgr.tutorialHandPointingDown->activeSelf());
    EXPECT_FLOAT_EQ(mgr.tutorialHandPointingUp->transform().localEulerAngles().z, 90);
    TapTheTapPoint();
    EXPECT_TRUE(popups->IsOpen(PopUpId::playerProfile));
    // The second of three taps: the first opened the profile, this one picks the avatar, and the
    // third confirms and closes the popup.
    TapTheTapPoint();
    EXPECT_TRUE(Logged("profile.Select 1"));
    TapTheTapPoint();
    EXPECT_TRUE(Logged("profile.Update"));
    EXPECT_FALSE(popups->IsOpen(PopUpId::playerProfile));
    EXPECT_TRUE(data.avatarTutorialDone);
    // The finished state must reach storage, not just memory, or the tutorial would return after a
    // restart. Just the key's presence is checked here, not its content.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Setting"));
    EXPECT_FALSE(mgr.IsRunning());
}

// One starting state of the home scene. The tutorial runs when the unlock popup was shown, the
// tutorial is not yet done and the level is high enough.
struct AvatarStartCase {
    bool popupShown, done;
    int level;
    bool runs;
};
class AvatarHomeStart : public TutorialTest, public ::testing::WithParamInterface<AvatarStartCase> {};

TEST_P(AvatarHomeStart, HomeSceneRunsTheAvatarTutorialOnceItsPopupWasShown) {
    const auto c = GetParam();
    auto& data = GameData::Instance();
    // With the requirement at 2, the cases use level 3 to pass and level 1 to fail.
    data.avatarTutorialLevelRequirement = 2;
    data.showAvatarIsUnlockedDone = c.popupShown;
    data.avatarTutorialDone = c.done;
    data.CurrentLevel = c.level;
    auto& mgr = BuildScene("Homepage");
    // Both parts are needed: a different tutorial running also counts as the avatar one not having
    // started.
    EXPECT_EQ(mgr.IsRunning() && mgr.currentTutorial() == "avatar", c.runs);
}

// The first row meets all the conditions. Each of the others breaks exactly one: popup not shown,
// already done, level too low.
INSTANTIATE_TEST_SUITE_P(Cases, AvatarHomeStart,
                         ::testing::Values(AvatarStartCase{true, false, 3, true},
                                           AvatarStartCase{false, false, 3, false},
                                           AvatarStartCase{true, true, 3, false},
                                           AvatarStartCase{true, false, 1, false}));

TEST_F(TutorialTest, TableFirstFrameDropsForcedTutorialsAndGatesTheAvatarPopup) {
    auto& data = GameData::Instance();
    // Level 3 against a requirement of 2 would allow the avatar popup, so the forced flags are the
    // one thing holding it back.
    data.CurrentLevel = 3;
    data.avatarTutorialLevelRequirement = 2;
    data.forceWheelSpinTutorial = data.forceHomepageTutorial = data.forcePlayGameAfterFeatureTutorial = true;
    auto& mgr = BuildScene("GamePlay");
    // A feature tutorial was forced at the first frame's avatar check: no avatar popup.
    EXPECT_FALSE(popups->IsOpen(PopUpId::avatarIsUnlocked));
    EXPECT_FALSE(data.forceWheelSpinTutorial || data.forceHomepageTutorial ||
                 data.forcePlayGameAfterFeatureTutorial);
    // The flags have been dropped by now, so the same check lets the popup through. The order in
    // the first frame matters: had the flags been cleared before the check, the popup would have
    // opened then.
    mgr.ShowAvatarIsUnlocked();
    EXPECT_TRUE(popups->IsOpen(PopUpId::avatarIsUnlocked));
    EXPECT_TRUE(data.showAvatarIsUnlockedDone);

    struct Case {
        bool firstRunDone, always, forced;
    };
    // The homepage tutorial is forced when its first run is not done or when it is set to be
    // included always. With the first run done and always off, the flag stays off.
    for (auto c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        // The call turns the flag on but does not turn it off, so the true left by the first case
        // would fail the second.
        data.forceHomepageTutorial = false;
        data.homepageTutorialFirstRunDone = c.firstRunDone;
        data.tutorialAlwaysIncludeHomepage = c.always;
        mgr.TurnOnForceHomepageTutorial();
        EXPECT_EQ(data.forceHomepageTutorial, c.forced) << c.firstRunDone << c.always;
    }
}

TEST_F(TutorialTest, UnlockedPopupByModeAndTheWayHome) {
    auto& data = GameData::Instance();
    // Each feature gets a different mode, so a single table scene goes through all three kinds of
    // popup.
    tutorialLinks.modes = {{"wheel_spin_tutorial_mode", 2},
                           {"daily_bonus_tutorial_mode", 1},
                           {"daily_challenge_tutorial_mode", 3}};
    auto& mgr = BuildScene("GamePlay");

    // Mode 3: no popup, nothing marked shown.
    popups->ShowDailyChallengeIsUnlocked();
    EXPECT_FALSE(popups->IsOpen(PopUpId::dailyChallengeIsUnlocked));
    EXPECT_FALSE(data.showDailyChallengeIsUnlockedDone);

    // Mode 1: close and OK shown; OK forces the tutorial for the next visit home.
    popups->ShowDailyBonusIsUnlocked();
    auto* bonus = popups->Get(PopUpId::dailyBonusIsUnlocked)->_popup.get();
    EXPECT_TRUE(bonus->transform().Find("Panel/OKBtn")->gameObject().activeSelf());
    EXPECT_TRUE(bonus->transform().Find("Panel/CloseX")->gameObject().activeSelf());
    EXPECT_FALSE(bonus->transform().Find("Panel/TutorialGoBtn")->gameObject().activeSelf());
    bonus->transform().Find("Panel/OKBtn")->gameObject().GetComponent<engine::ui::Button>()->Press();
    // The OK button just records the wish. No tutorial starts in the table scene, unlike with the
    // way-on button below.
    EXPECT_TRUE(data.forceDailyBonusTutorial);
    EXPECT_FALSE(popups->IsOpen(PopUpId::dailyBonusIsUnlocked));

    // Mode 2: only the way on; it forces the wheel and walks the player home.
    popups->ShowWheelSpinIsUnlocked();
    auto* wheel = popups->Get(PopUpId::wheelSpinIsUnlocked)->_popup.get();
    EXPECT_FALSE(wheel->transform().Find("Panel/OKBtn")->gameObject().activeSelf());
    EXPECT_FALSE(wheel->transform().Find("Panel/CloseX")->gameObject().activeSelf());
    ASSERT_TRUE(wheel->transform().Find("Panel/TutorialGoBtn")->gameObject().activeSelf());
    ASSERT_TRUE(engine::ui::UITestDriver::Press("TutorialGoBtn"));
    EXPECT_TRUE(data.forceWheelSpinTutorial);
    EXPECT_FALSE(popups->IsOpen(PopUpId::wheelSpinIsUnlocked));
    // The same press that closes the popup starts the walk home, which leads through the new game
    // button and its popup.
    ASSERT_EQ(mgr.currentTutorial(), "homepage");
    EXPECT_EQ(mgr.currentTarget()->name(), "NewGame");

    TapTheTapPoint();
    EXPECT_TRUE(popups->IsOpen(PopUpId::newGame));
    // The second step's target is inside the popup that the first tap opened, so the popup has to
    // be open before the step can find it.
    EXPECT_EQ(mgr.currentTarget()->name(), "HomeBtn");
    TapTheTapPoint();
    // From now on TurnOnForceHomepageTutorial leaves the flag off, unless the homepage part is set
    // to be included always.
    EXPECT_TRUE(data.homepageTutorialFirstRunDone);
    EXPECT_FALSE(data.forceHomepageTutorial);
    EXPECT_FALSE(popups->IsOpen(PopUpId::newGame));
    // The "table" form shows that the loader was told the player leaves from the table scene.
    EXPECT_TRUE(Logged("loader.GoBack(table)"));
    EXPECT_FALSE(mgr.IsRunning());
    EXPECT_TRUE(data.forceWheelSpinTutorial);  // for the home scene's first frame
}

}  // namespace
}  // namespace ftut
