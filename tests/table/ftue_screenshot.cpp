// Headless pictures for people to look at (under the system's temporary
// folder, never in the tree): a step of the tutorial deal with its copy on
// the way, and a hint ghost of two moves in flight, both with the scene's HUD.
#include "ftue_fixture.h"

#include "engine/render/Renderer.h"
#include "screens/HUDController.h"

namespace ftue_test {
namespace {

class FtueScreenshot : public FtueFixture {
protected:
    void SetUp() override {
        FtueFixture::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(720, 1280));
        engine::ui::UICanvas::Install(&renderer);
    }
    void TearDown() override {
        if (hudRoot) engine::Destroy(hudRoot);
        hudRoot = nullptr;
        FtueFixture::TearDown();
        engine::ui::UICanvas::Uninstall();
        renderer.Shutdown();
    }
    // The real HUD of the table scene; the tutorial talks to it.
    void WithSceneHud() {
        hudRoot = engine::ui::UICanvas::CreateRoot("HUD Canvas", 5);
        auto* sceneHud = Quenbrook::Controllers::HUDController::BuildForScene("Gameplay", hudRoot);
        // The settings toggles belong to the settings popup, which this scene does not carry.
        if (auto* panel = sceneHud->settingsPanel.get()) panel->SetActive(false);
        ftue->hud = nullptr;
    }
    void Shot(const std::string& name) {
        auto path = (std::filesystem::temp_directory_path() / ("quenbrook-ftue-" + name + ".png")).string();
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
    }
    engine::render::Renderer renderer;
    engine::GameObject* hudRoot = nullptr;
};

TEST_F(FtueScreenshot, TutorialStepWithTheCopyOnItsWay) {
    OpenTutorialScene(true, false);
    WithSceneHud();
    ASSERT_TRUE(engine::App::RunHeadlessUntil([this] { return ftue->isolatedHintIsActive; }, 600));
    TapCard(Card(SmallCodes(), "Ad"));  // the second step: the ace of spades, a longer path
    ASSERT_TRUE(engine::App::RunHeadlessUntil([this] { return ftue->CardCopyCount() == 1; }, 600));
    Run(0.35);
    EXPECT_EQ(ftue->CardCopyCount(), 1);
    Shot("step");
}

TEST_F(FtueScreenshot, HintGhostMidFlight) {
    WriteDeckFile("g_config.txt", {DeckLine(SmallCodes())});
    OpenTutorialScene(false, false);
    WithSceneHud();
    Run(5.0);
    // 3c onto 2d, then the 9h to an empty foundation.
    table->viewController().GhostCard(Id("3c"), Id("2d"), Id("9h"), -102);
    ASSERT_TRUE(engine::App::RunHeadlessUntil([this] { return ftue->CardCopyCount() == 2; }, 120));
    Run(0.3);
    Shot("ghost");
}

}  // namespace
}  // namespace ftue_test
