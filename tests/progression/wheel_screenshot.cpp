// Headless pictures of the wheel mid-spin and of the daily-bonus panel after
// a claim, written to the build folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "progression/DailyBonusController.h"
#include "progression/MetaPanels.h"
#include "progression/WheelSpinController.h"
#include "progression/WheelSpinRotation.h"
#include "wheel_bonus_fixture.h"

namespace {

// Adds a headless renderer and a full-canvas background to the meta fixture, so a test only has to
// build its panel, bring it to the wanted state and call Shot.
class MetaScreenshot : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // Half the background's 1080 x 1920 each way, so the picture keeps its shape. A failed
        // assert here makes GoogleTest skip the test body.
        ASSERT_TRUE(renderer.InitHeadless(540, 960));
        auto& bg = engine::ui::UICanvas::CreateElement("Background", &canvas_->transform(), {}, {1080, 1920})
                       ->AddComponent<engine::ui::Image>();
        bg.SetColor(engine::Color::FromHex(0x0F5132));
    }
    void TearDown() override {
        renderer.Shutdown();
        MetaTest::TearDown();
    }
    std::string Shot(const std::string& name) {
        engine::ui::UICanvas::ForceUpdateCanvases();
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }
    engine::render::Renderer renderer;
};

TEST_F(MetaScreenshot, WheelMidSpin) {
    AddSceneServices();
    auto panel = Quenbrook::Progression::BuildWheelPanel(&canvas_->transform());
    FirstFrame();
    panel.controller->Spin(false);
    // 5 s falls inside the main turn, which lasts from 0.8 s to 9.0 s of the 12 s spin.
    Run(5.0);
    ASSERT_TRUE(panel.wheel->isSpinning());
    Shot("wheel_mid_spin.png");
    // Guards against an empty picture, which would still be written as a file.
    EXPECT_GT(engine::ui::UICanvas::LastDrawCount(), 20);
}

TEST_F(MetaScreenshot, DailyBonusPanelAfterThreeDays) {
    // Two days are already claimed, so the claim must raise the count to 3; the assert stops the
    // test before a refused claim is pictured.
    G().DailyRewardCount = 2;
    G().LastDailyReward = LocalStamp(2026, 3, 14, 18, 0, 0);
    auto panel = Quenbrook::Progression::BuildDailyBonusPanel(&canvas_->transform());
    FirstFrame();
    panel.controller->claim();
    Run(1.0);
    ASSERT_EQ(G().DailyRewardCount, 3);
    Shot("daily_bonus_panel.png");
}

}  // namespace
