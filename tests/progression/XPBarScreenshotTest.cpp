// A headless picture of the win bar half-way through its fill after a win.
#include <filesystem>

#include "ProgressionFixture.h"
#include "engine/render/Renderer.h"
#include "progression/LevelController.h"

namespace progressiontest {
namespace {

TEST_F(ProgressionTest, XPBarMidFillScreenshot) {
    engine::render::Renderer renderer;
    ASSERT_TRUE(renderer.InitHeadless(540, 960));
    auto& back = canvas_->AddComponent<engine::ui::Image>();
    back.SetColor({0.05f, 0.3f, 0.16f, 1});
    back.SetRaycastTarget(false);

    Data().CurrentLevel = 4;
    Data().CurrentLevelXP = 4;  // 20 %
    auto& lc = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    auto& bar = AddBar("VictoryBar", {0, 200});
    lc.VictoryTopHUDBar = &bar;
    auto& level = AddText("Level", nullptr, {0, 320}, {600, 80});
    level.SetFontSize(56);
    level.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    lc.levelNumberLevelUpPopup = &level;
    // Start-up settles first, so the fill measured below is the one begun by OnLevelComplete.
    Run(2);
    lc.OnLevelComplete();  // +10: 14 of 20
    Run(1.5 + 0.3);

    // The inset runs from 300 * (1 - 4/20) = 240 down to 300 * (1 - 14/20) = 90. A value strictly
    // between them means the bar is still moving. With 14 of 20 the level is not finished, so the
    // label stays at 4.
    const float right = bar.CurrentRight();
    EXPECT_LT(right, 240);
    EXPECT_GT(right, 90);
    EXPECT_EQ(level.text(), "Level 4");
    // The picture goes to the build directory because root_ is deleted in TearDown.
    const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/progression_xp_bar.png";
    ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    renderer.Shutdown();
}

}  // namespace
}  // namespace progressiontest
