// Developer mode: the frame-rate overlay, its threshold events, dragging, and
// the developer messages.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/App.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITestDriver.h"
#include "rules/context/RulesContext.h"
#include "screens/DeveloperModeManager.h"
#include "screens/EasyFps.h"
#include "screens/FPSDragable.h"
#include "screens/HUDController.h"

namespace {

using Quenbrook::Utilites::GameData;

class DevModeTest : public ScreensTest {
protected:
    EasyFps& Counter(DeveloperModeManager& dev) {
        auto* fps = dev.FPSCanvas->GetComponentInChildren<EasyFps>(true);
        EXPECT_NE(fps, nullptr);
        return *fps;
    }
    // The placeholder makes a missing text component fail the comparison with a readable value
    // instead of a null access.
    static std::string Shown(EasyFps& fps) { return fps.txt ? fps.txt->text() : "<none>"; }
};

TEST_F(DevModeTest, OverlayShowsTheMeasuredRateInDeveloperMode) {
    // Set before the frames run, because the manager decides on the overlay's visibility from this
    // flag.
    GameData::Instance().developerMode = true;
    auto& dev = DeveloperModeManager::BuildForScene();
    Frames(2);
    ASSERT_TRUE(dev.FPSCanvas->activeSelf());
    auto& fps = Counter(dev);
    EXPECT_EQ(EasyFpsCounter::EasyFps.get(), &fps);
    // The virtual clock steps 1/60 s: a 0.5 s interval counts 30 frames.
    Seconds(1.2);
    // One frame more or less in a 0.5 s interval moves the rate by 2, which the limit of 2.5
    // allows. The text cuts off decimals, so a rate just under 60 reads "59" and one just over
    // reads "60+".
    EXPECT_NEAR(fps.FPS(), 60.0f, 2.5f);
    EXPECT_TRUE(Shown(fps) == "60" || Shown(fps) == "59" || Shown(fps) == "60+") << Shown(fps);
    // At 30 steps a second the text follows.
    for (int i = 0; i < 40; ++i) engine::App::Step(1.0 / 30.0);
    // Forty steps of 1/30 s last about 1.33 s, longer than two intervals. An interval that mixes
    // both speeds is therefore followed by a full one at 30.
    EXPECT_NEAR(fps.FPS(), 30.0f, 1.5f);
    EXPECT_EQ(Shown(fps), std::to_string(static_cast<int>(fps.FPS())));
}

TEST_F(DevModeTest, NormalBuildHidesTheDeveloperObjects) {
    auto& dev = DeveloperModeManager::BuildForScene();
    auto* option = engine::GameObject::Create("DeckTestToggle");
    // Added after the build but before the first frame, which is early enough for the manager to
    // hide it together with the overlay.
    dev.developerOptionSettings.emplace_back(option);
    Frames(2);
    EXPECT_FALSE(dev.FPSCanvas->activeSelf());
    EXPECT_FALSE(option->activeSelf());
}

TEST_F(DevModeTest, RateTextAndThresholdEvents) {
    // Stands alone, without manager or text, and no frame runs in this test. The rates given to
    // Report are thus the whole input and the event counts are exact.
    auto& fps = engine::GameObject::Create("FPS")->AddComponent<EasyFps>();
    int below60 = 0, below120 = 0, below30 = 0, aboveMax = 0;
    fps.OnFpsLessThan60.AddListener([&] { ++below60; });
    fps.OnFpsLessThan120.AddListener([&] { ++below120; });
    fps.OnFpsLessThan30.AddListener([&] { ++below30; });
    fps.OnFpsMoreThanMax.AddListener([&] { ++aboveMax; });

    // The first 45 is under both 60 and 120 and raises both events. The next 45 and the 50 are
    // still under both limits, so nothing is raised again; none of the three is under 30.
    for (float rate : {45.0f, 45.0f, 50.0f}) fps.Report(rate);
    EXPECT_EQ(below60, 1);
    EXPECT_EQ(below120, 1);
    EXPECT_EQ(below30, 0);
    fps.Report(60);  // back to 60 re-arms only the 60 event
    // The 60 before it was not below 60 but was still below 120. This drop therefore raises the 60
    // event a second time and leaves the 120 count at 1.
    fps.Report(45);
    EXPECT_EQ(below60, 2);
    EXPECT_EQ(below120, 1);
    fps.Report(61.4f);
    fps.Report(70);
    // Both rates are above 60, yet the event is counted once.
    EXPECT_EQ(aboveMax, 1);

    // A rate over the cap shows the cap with a plus. Otherwise decimals are cut, not rounded, so
    // 59.9 gives "59", and a rate equal to the cap gets no plus.
    EXPECT_EQ(EasyFps::RateText(61.4f, 60), "60+");
    EXPECT_EQ(EasyFps::RateText(59.9f, 60), "59");
    EXPECT_EQ(EasyFps::RateText(60.0f, 60), "60");
}

TEST_F(DevModeTest, DragFollowsThePointerScaledByTheCanvas) {
    GameData::Instance().developerMode = true;
    auto& dev = DeveloperModeManager::BuildForScene();
    Frames(2);
    auto* overlay = dev.FPSCanvas->GetComponentInChildren<FPSDragable>(true);
    ASSERT_NE(overlay, nullptr);
    auto& rect = engine::ui::RectOf(overlay->gameObject());
    const engine::Vector2 start = rect.anchoredPosition();
    // The second argument is the canvas scale, by which the pointer's way is divided: 200 / 2
    // moves the overlay 100 to the right, and -100 / 2 moves it 50 down.
    overlay->MoveBy({200, -100}, 2);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, start.x + 100);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, start.y - 50);

    // A real drag: held, it fades and lets rays through; released, it comes back.
    const engine::Vector2 from = rect.worldCenter();
    // The final false keeps the pointer down after the move, so the held look can be checked
    // before PointerUp ends the drag at the same point.
    engine::ui::UITestDriver::Drag(from, from + engine::Vector2{150, -90}, 6, false);
    auto* group = overlay->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.6f);
    EXPECT_FALSE(group->blocksRaycasts());
    engine::ui::UITestDriver::PointerUp(from + engine::Vector2{150, -90});
    engine::ui::UITestDriver::Frames(1);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
    // The drag began at the overlay's world centre, so its new centre can be compared with the
    // pointer's way directly, without the canvas scale.
    EXPECT_NEAR(rect.worldCenter().x, from.x + 150, 25);
    EXPECT_NEAR(rect.worldCenter().y, from.y - 90, 25);
}

TEST_F(DevModeTest, DeveloperMessagesOnlyWithDeveloperModeAndDeckTest) {
    auto& dev = DeveloperModeManager::BuildForScene();
    EXPECT_EQ(&Quenbrook::RulesContext::Current().developer(), &dev);
    // A second manager gives way to the first.
    engine::ObjectHandle<engine::GameObject> second =
        &engine::GameObject::Create("Developer Mode 2")->AddComponent<DeveloperModeManager>().gameObject();
    Frames(1);
    EXPECT_EQ(DeveloperModeManager::Instance(), &dev);
    // Asked through a handle because the object is destroyed by now, and a plain pointer to it
    // could not be tested.
    EXPECT_FALSE(second.IsAlive());

    auto* hudRoot = engine::ui::UICanvas::CreateRoot("HUD");
    auto& hud = hudRoot->AddComponent<Quenbrook::Controllers::HUDController>();
    // The developer message ends up in this text of the HUD, which is why a HUD is built here.
    hud.canvasTextAppear = &AddText(hudRoot, "Message");
    struct Case {
        bool developer, deckTest, shown;
    };
    auto& data = GameData::Instance();
    // Each flag alone is tried first and must show nothing; the message appears when both are on.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        // Emptied for each case, so text shown by an earlier case cannot pass for this one's
        // result.
        hud.canvasTextAppear->SetText("");
        data.developerMode = c.developer;
        data.isDeckTestOn = c.deckTest;
        Quenbrook::RulesContext::Current().developer().ShowDeveloperModeMessage("deck 7 rejected");
        EXPECT_EQ(hud.canvasTextAppear->text() == "deck 7 rejected", c.shown) << c.developer << c.deckTest;
    }
    auto* field =
        engine::ui::UICanvas::CreateElement("Link", &engine::ui::UICanvas::CreateRoot("C")->transform());
    auto& input = field->AddComponent<engine::ui::InputField>();
    dev.linkInputField = &input;
    GameData::Instance().testDeckLink = "http://127.0.0.1/test.json";
    // The link travels from GameData into the field here and back again below. The text is changed
    // in between, so a call that did nothing would leave the old value and fail.
    dev.GetTestDeckLinkFromData();
    EXPECT_EQ(input.text(), "http://127.0.0.1/test.json");
    input.SetText("http://127.0.0.1/other.json");
    dev.SetDataByLinkText();
    EXPECT_EQ(GameData::Instance().testDeckLink, "http://127.0.0.1/other.json");
}

}  // namespace
