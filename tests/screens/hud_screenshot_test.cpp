// Draws the table HUD and the home screen to PNGs in the build tree, for a person to look at.
#include "engine/art/CardArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

// Builds the table or home HUD in a chosen state and writes one PNG per test for a person to
// judge. Each test sets game data first, because Build reads it, then adjusts the HUD and calls
// Shoot, which renders without a window at 540 by 960, half the 1080 by 1920 canvas.
class HudScreenshotTest : public HudTest {
protected:
    void Shoot(const std::string& name) {
        engine::render::Renderer renderer;
        ASSERT_TRUE(renderer.InitHeadless(540, 960));
        // Lets start-up steps and fades advance before the picture is taken.
        Seconds(0.5);
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
        renderer.Shutdown();
    }
};

TEST_F(HudScreenshotTest, TableHud) {
    auto& data = GameData::Instance();
    data.CurrentLevel = 10;
    data.PlayedDecks.assign(10, "d");
    // The table's background below the HUD, as the table scene draws it.
    auto* table = engine::ui::UICanvas::CreateRoot("Table", -10);
    auto& bg = Element("Background", table, {}, {1080, 1920})->AddComponent<engine::ui::Image>();
    bg.SetSprite(engine::render::Sprite(
        engine::render::Texture::FromSurface(engine::art::DrawBackground(0, 540, 960), "table")));
    Build("Gameplay");
    // No undos and two hints, so the picture holds a locked and an unlocked counter side by side.
    hud->updateInventoryContinue(0, 2);
    hud->SetMove(42);
    hud->SetTime(187);
    hud->SetScore(560);
    GameData::Instance().isAutoCompleteSet = true;
    hud->VisibleButtonComplete(true);
    hud->ShowGameMessage("Tap the stock to draw a card", 3);
    Shoot("hud_table.png");
}

TEST_F(HudScreenshotTest, HomeScreen) {
    // Level and played decks are left untouched, which gives the locked look to compare with the
    // fully opened home screen.
    GameData::Instance().isEventSet = true;
    Build("Homepage");
    Shoot("hud_home.png");
}

TEST_F(HudScreenshotTest, HomeScreenWithEveryFeatureOpen) {
    auto& data = GameData::Instance();
    data.isEventSet = true;
    data.CurrentLevel = 10;
    data.PlayedDecks.assign(10, "d");
    Build("Homepage");
    Shoot("hud_home_open.png");
    EXPECT_TRUE(hud->eventButton->activeSelf());
    EXPECT_TRUE(hud->buttonsAction[1]->interactable());
}

TEST_F(HudScreenshotTest, SettingsPanel) {
    Build("Gameplay");
    hud->OnOptionsPressed();
    Shoot("hud_settings.png");
}

}  // namespace
}  // namespace hudtest
