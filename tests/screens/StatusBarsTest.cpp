/*
 * Checks the status bars, the tooltip bubble, the top bars and the rising score label on a live
 * scene. Values go from the controller, called directly or through the rules context, into each
 * bar's text, and button presses go through the controller to the bubble. The fixture builds the
 * scene on a reset engine and adds a sound manager so the tooltip sound is recorded. Time moves
 * when a test steps frames, so alpha and position are checked at chosen points of each fade. The
 * last test renders a picture and checks only that it was written.
 */
#include <filesystem>

#include "HudScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UITestDriver.h"
#include "screens/ScoreChangeValueAnimator.h"
#include "screens/SoundsManger.h"
#include "screens/TopHUDController.h"

using engine::GameObject;
using engine::ui::UITestDriver;
using Quenbrook::Utilites::StatusBar;

namespace {

class BarsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        scene.Build();
        sounds = &GameObject::Create(Quenbrook::Managers::SoundsManger::kObjectName)
                      ->AddComponent<Quenbrook::Managers::SoundsManger>();
        Frames(1);  // first frame: the bubble hides itself
    }
    std::string Text(const StatusBar* bar, int part) const {
        const auto& t = part == 0 ? bar->moveText : part == 1 ? bar->timeText : bar->scoreText;
        return t->text();
    }
    float Alpha() const { return scene.bubble->messageCanvasGroup->alpha(); }
    int OneShots(const std::string& clip) const {
        int n = 0;
        for (const auto& r : engine::audio::AudioSystem::Instance().Record())
            if (r.kind == engine::audio::PlayRecord::Kind::OneShot && r.clip == clip) ++n;
        return n;
    }

    HudScene scene;
    Quenbrook::Managers::SoundsManger* sounds = nullptr;
};

// Minutes run on past 59 with no hour part: 3600 gives 60:00 and 6000 gives 100:00.
TEST(StatusBarTime, MinutesAndSecondsOfTwoDigitsUncapped) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {59, "00:59"},   {60, "01:00"},
                                                 {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(StatusBar::TimeText(seconds), text) << seconds;
}

TEST_F(BarsTest, HudWritesEveryValueToEveryBar) {
    scene.hud->SetMove(12);
    scene.hud->SetTime(754);
    Quenbrook::RulesContext::Current().hud().SetScore(340);  // the rules' path
    for (auto* bar : {scene.top, scene.bottom}) {
        EXPECT_EQ(Text(bar, 0), "12");
        EXPECT_EQ(Text(bar, 1), "12:34");
        EXPECT_EQ(Text(bar, 2), "340");
        EXPECT_EQ(bar->time(), 754);
    }
    // The second flag is for the time part and the third for the score, so the time is hidden and
    // the score stays.
    scene.hud->SetBarsVisibility(true, false, true);
    EXPECT_FALSE(scene.bottom->timeTextContainer->activeSelf());
    EXPECT_TRUE(scene.bottom->scoreTextContainer->activeSelf());
    scene.hud->ResetStatusBars();
    for (auto* bar : {scene.top, scene.bottom}) {
        // The three texts joined, 0, 00:00 and 0, read as 000:000.
        EXPECT_EQ(Text(bar, 0) + Text(bar, 1) + Text(bar, 2), "000:000");
        EXPECT_EQ(bar->move() + bar->time() + bar->score(), 0);
    }
}

TEST_F(BarsTest, TooltipButtonPopsAndShowsTheFirstBarsBubbleForThreeSeconds) {
    ASSERT_TRUE(UITestDriver::Press("HUD/BottomBar/TIME"));
    EXPECT_EQ(scene.bubble->messageText->text(), "Time");
    Frames(1);
    EXPECT_EQ(OneShots("pop"), 1);

    // 0.1 s linear fade-in, a 3 s hold, then hidden at once. The tap took a few frames already.
    scene.bubble->ShowFloatingGameMessage("Moves", &scene.bottom->moveTextContainer->transform().gameObject(),
                                          0, 3);
    // Three frames are 0.05 s, half of the fade-in. The steps then add up to 3.0 s, still inside
    // the 0.1 + 3 s of the show, and to 3.1 s, when it is gone.
    Frames(3);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    Seconds(0.05);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(2.9);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0);

    // With no bars only the sound plays.
    scene.hud->statusBars.clear();
    scene.hud->DisplayScoreToolTip(scene.top->scoreTextContainer.get());
    Frames(1);
    EXPECT_EQ(OneShots("pop"), 2);
    // The text is still that of the last show, which proves the bubble was not asked again.
    EXPECT_EQ(scene.bubble->messageText->text(), "Moves");
}

TEST_F(BarsTest, NewShowRestartsFromZeroAndPopupsHideTheBubble) {
    scene.bubble->ShowFloatingGameMessage("First", 3);
    Seconds(1);
    ASSERT_FLOAT_EQ(Alpha(), 1);
    scene.bubble->ShowFloatingGameMessage("Second", 1);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The second show lasts 0.1 s of fade-in and 1 s of hold. At 1.05 s it is still full, and at
    // 1.15 s it is gone.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "the first show's end does not cut the second short";
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0);

    scene.bubble->ShowFloatingGameMessage("Third", 3);
    Seconds(0.5);
    scene.popup->Open();
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Seconds(3);
    EXPECT_FLOAT_EQ(Alpha(), 0) << "the cancelled show does not come back";
}

TEST(BubbleTail, ShiftByTargetPlaceAndBackdropWidth) {
    // Screen 1080 wide: centre 540, the centred band is (378, 702), open at both ends.
    struct Case {
        float x, width, shift;
    };
    // The band is 15% of the width to either side of the centre: 540 - 162 = 378 and 540 + 162 =
    // 702. Outside it the tail moves by 0.4 of the backdrop width towards the target's side, so
    // 300 gives 120 and 250 on the left gives -100. A backdrop under 100 wide gets no shift: 99
    // gives 0, while 100 gives 40.
    const Case cases[] = {{540, 300, 0}, {701, 300, 0}, {702, 300, 120}, {378, 300, -120},
                          {379, 300, 0}, {1000, 99, 0}, {1000, 100, 40}, {10, 250, -100}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FloatingGameMessageManager::TailShift(c.x, 1080, c.width), c.shift)
            << "x " << c.x << " width " << c.width;
}

TEST_F(BarsTest, BubbleGoesAboveALowTargetAndBelowAHighOne) {
    auto* tailPos = scene.bubble->messageTailPositionConstraint.get();
    auto* offset = scene.bubble->messageOffsetObject.get();

    GameObject* low = scene.bottom->scoreTextContainer.get();  // lower half, right of the band
    scene.bubble->ShowFloatingGameMessage("Avatar Unlocks at Level 7", low, 20, 3);
    EXPECT_FLOAT_EQ(offset->transform().localPosition().y, 20 + 120);
    // One source of the tail constraint carries the full weight and the other none: source 1 when
    // the bubble sits above its target, source 0 when it sits below.
    EXPECT_FLOAT_EQ(tailPos->GetSource(0).weight, 0);
    EXPECT_FLOAT_EQ(tailPos->GetSource(1).weight, 1);
    const float width = scene.bubble->messageTextBackdrop->rectTransform().rect().width;
    EXPECT_GE(width, 100);
    EXPECT_FLOAT_EQ(tailPos->translationOffset.x, 0.4f * width);
    EXPECT_EQ(scene.bubble->messagePositionConstraint->GetSource(0).sourceTransform(), &low->transform());
    EXPECT_EQ(scene.bubble->messageTailAimConstraint->GetSource(0).sourceTransform(), &low->transform());
    // The constraint moves the bubble during the frame update, so the position is checked after a
    // step.
    Frames(1);
    EXPECT_NEAR(scene.bubble->messagePositionConstraint->transform().position().x,
                low->transform().position().x, 0.01);

    GameObject* high = scene.top->timeTextContainer.get();  // upper half, centred
    scene.bubble->ShowFloatingGameMessage("Time", high, 0, 3);
    EXPECT_FLOAT_EQ(offset->transform().localPosition().y, -120);
    EXPECT_FLOAT_EQ(tailPos->GetSource(0).weight, 1);
    EXPECT_FLOAT_EQ(tailPos->GetSource(1).weight, 0);
    EXPECT_FLOAT_EQ(tailPos->translationOffset.x, 0);
}

TEST_F(BarsTest, TopBarsSwitchOneByOneAndANewControllerReplacesTheOld) {
    auto makeBars = [](TopHUDController& c, const std::string& prefix) {
        for (auto* field : {&c.PopupTopHUD, &c.PopupTopHUDCoins, &c.PopupTopHUDCoinsAndBack}) {
            *field = GameObject::Create(prefix);
            (*field)->SetActive(false);
        }
    };
    auto& first = GameObject::Create("Top HUD")->AddComponent<TopHUDController>();
    makeBars(first, "bar");
    EXPECT_EQ(TopHUDController::Instance(), &first);
    first.EnablePopupTopHUDCoins();
    first.EnablePopupTopHUDCoinsAndBack();
    first.DisablePopupTopHUDCoins();
    EXPECT_FALSE(first.PopupTopHUDCoins->activeSelf());
    EXPECT_TRUE(first.PopupTopHUDCoinsAndBack->activeSelf());
    EXPECT_FALSE(first.PopupTopHUD->activeSelf());

    // The handle can still be asked after the object is gone, which the plain reference cannot.
    engine::ObjectHandle<TopHUDController> old(&first);
    auto& second = GameObject::Create("Top HUD 2")->AddComponent<TopHUDController>();
    makeBars(second, "bar2");
    Frames(1);
    EXPECT_FALSE(old.IsAlive());
    ASSERT_EQ(TopHUDController::Instance(), &second);
    TopHUDController::Instance()->EnablePopupTopHUD();
    EXPECT_TRUE(second.PopupTopHUD->activeSelf());
}

TEST_F(BarsTest, ScoreLabelRisesFadesHidesItsParentAndResets) {
    GameObject* holder = HudScene::Element("ScoreChange", scene.hudRoot, {200, 0}, {200, 80});
    auto& text = HudScene::Label(holder, "Label", "+10", {}, {200, 80}, 40, engine::Color::white());
    auto& label = text.gameObject().AddComponent<ScoreChangeValueAnimator>();
    EXPECT_EQ(label.thisObject.get(), &text.gameObject());

    // 0.4 s is half of the 0.8 s animation: the label has risen 50, and the fade follows the
    // square of the time, 0.5 * 0.5 = 0.25.
    Seconds(0.4);
    const float y = text.gameObject().transform().localPosition().y;
    EXPECT_NEAR(y, 50, 2);
    EXPECT_NEAR(text.color().a, 1 - 0.25f, 0.03f) << "quadratic ease-in: a quarter gone at half time";
    // This makes 0.85 s in total, just past the end. The parent is hidden, and colour and position
    // are back at their start so the same label can be used again.
    Seconds(0.45);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(text.color().a, 1);
    EXPECT_FLOAT_EQ(engine::ui::RectOf(text.gameObject()).anchoredPosition().y, 0);

    holder->SetActive(true);  // the next rise
    Seconds(0.4);
    EXPECT_NEAR(text.gameObject().transform().localPosition().y, 50, 2);
}

// Draws the bars with a bubble to PNG in the build tree, for a person to look at.
TEST_F(BarsTest, ScreenshotOfBarsAndBubble) {
    engine::render::Renderer renderer;
    ASSERT_TRUE(renderer.InitHeadless(540, 960));
    scene.hud->SetMove(87);
    scene.hud->SetTime(754);
    scene.hud->SetScore(1240);
    scene.bubble->ShowFloatingGameMessage("Score", scene.bottom->scoreTextContainer.get(), 0, 3);
    // Waits out the 0.1 s fade-in so the bubble is fully visible in the picture.
    Seconds(0.3);
    const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/screens_status_bars.png";
    ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    renderer.Shutdown();
}

}  // namespace
