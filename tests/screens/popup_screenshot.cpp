// Headless pictures of the win, statistics and settings popups over a table
// backdrop (written to the build folder for people to look at).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Renderer.h"
#include "popup_fixture.h"

namespace popuptest {
namespace {

// Adds a renderer to the popup fixture. It starts after the base fixture is ready and shuts down
// before the scene is taken apart.
class PopUpScreenshot : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(540, 960));
        // Order 0 keeps the backdrop behind the popup canvas at 10.
        auto* table = engine::ui::UICanvas::CreateRoot("Table", 0);
        auto& felt = table->AddComponent<engine::ui::Image>();
        felt.SetColor(engine::Color::FromHex(0x17603A));
        // The backdrop is there to be seen and must not catch pointer input.
        felt.SetRaycastTarget(false);
    }
    void TearDown() override {
        renderer.Shutdown();
        PopUpTest::TearDown();
    }
    // A failed assertion here ends this helper but not the test that called it, so a later picture
    // is still attempted.
    void Shoot(const std::string& name) {
        // Runs two frames so that popups and marks set just before appear laid out in the picture.
        Frames(2);
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/popup_" + name + ".png";
        ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    engine::render::Renderer renderer;
};

TEST_F(PopUpScreenshot, WinPopup) {
    auto& mgr = Build("GamePlay");
    mgr.SetMyStats("1250", "03:07", "96");
    mgr.SetMyTopStats("2400", "02:10", "81", "12", "7");
    mgr.ShowWin();
    Shoot("win");
}

TEST_F(PopUpScreenshot, StatisticsPopup) {
    auto& mgr = Build("Homepage");
    // By position: 42 wins, a best of 131 seconds, 88 moves, score 3100, 57 played. The popup then
    // reads 57 - 42 - 1 = 14 lost and 02:11.
    links.stats = {42, 131, 88, 3100, 57};
    mgr.ShowStats();
    Shoot("stats");
}

TEST_F(PopUpScreenshot, SettingsMarksAndAMessage) {
    auto& mgr = Build("GamePlay");
    mgr.ShowSettings();
    mgr.SetBGHighlightEffect(1);
    mgr.SetCardHighlightEffect(2);
    Shoot("settings");
    // Closed first, so the second picture shows the message without the settings behind it.
    mgr.CloseSettings();
    mgr.ShowNewGame();
    Shoot("newgame");
}

}  // namespace
}  // namespace popuptest
