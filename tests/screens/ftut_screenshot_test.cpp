// Draws a feature-tutorial step and a coin flight to PNGs in the build tree, for a person to look at.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "ftut_fixture.h"
#include "screens/effects/CoinFly.h"

namespace ftut {
namespace {

class TutorialScreenshotTest : public TutorialTest {
protected:
    // Draws the current canvases offscreen at 540 by 960 and writes a PNG. The test checks that
    // the picture was written, not what it shows; a failed ASSERT ends this helper, and the test
    // goes on.
    void Shoot(const std::string& name) {
        engine::render::Renderer renderer;
        ASSERT_TRUE(renderer.InitHeadless(540, 960));
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
        renderer.Shutdown();
    }
};

TEST_F(TutorialScreenshotTest, WheelTutorialSteps) {
    // Set before the build, because the scene's first frame reads the flag and starts the
    // tutorial.
    hudtest::GameData::Instance().forceWheelSpinTutorial = true;
    BuildScene("Homepage");
    Seconds(0.3);
    Shoot("ftut_wheel_icon.png");
    TapTheTapPoint();
    Seconds(0.3);
    Shoot("ftut_wheel_spin.png");
}

TEST_F(TutorialScreenshotTest, MirroredAndUpwardHands) {
    hudtest::GameData::Instance().forceDailyBonusTutorial = true;
    auto& mgr = BuildScene("Homepage");
    Seconds(0.3);
    Shoot("ftut_bonus_icon.png");
    TapTheTapPoint();
    // The second tap claims the bonus and ends that tutorial, so the avatar tutorial started next
    // is the one in the picture.
    TapTheTapPoint();
    mgr.StartAvatarTutorial();
    Seconds(0.3);
    Shoot("ftut_avatar_icon.png");
}

TEST_F(TutorialScreenshotTest, CoinFlight) {
    BuildScene("Homepage");
    // The claim button sits inside this popup, so the popup is opened before the button is looked
    // up as the start of the flight.
    popups->ShowDailyBonus();
    Frames(1);
    auto* claim = engine::GameObject::Find("ClaimBtn");
    auto* coins = engine::GameObject::Find("CoinsText");
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(coins, nullptr);
    CoinFly::Play(claim, coins, 10, nullptr);
    Seconds(0.62);
    Shoot("fx_coin_flight.png");
}

}  // namespace
}  // namespace ftut
