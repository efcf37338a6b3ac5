// Headless pictures of the review panel, the store's rating panel and the
// update panel, written to the build folder for people to look at.
#include <filesystem>

#include "engine/art/CardArt.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "framework/KSUpdateBehaviour.h"
#include "framework/review/ReviewPanelView.h"
#include "framework/review/StoreReviewPanel.h"
#include "framework/update/UpdatePanelView.h"
#include "fw_fixture.h"

namespace fwtest {
namespace {

// Renders at 540 by 960 a canvas whose background is 1080 by 1920. Both have the same 9:16 shape,
// so the background fills the picture without distortion.
class FwScreenshot : public FwTest {
protected:
    void SetUp() override {
        FwTest::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(540, 960));
        canvas = engine::ui::UICanvas::CreateRoot("Canvas");
        auto* bg = engine::ui::UICanvas::CreateElement("Background", &canvas->transform(), {}, {1080, 1920});
        auto& image = bg->AddComponent<engine::ui::Image>();
        // If the art cannot be drawn, a flat colour takes its place, so a picture is still
        // produced.
        if (auto surface = engine::art::DrawBackground(0, 270, 480))
            image.SetSprite(engine::render::Sprite(engine::render::Texture::FromSurface(std::move(surface))));
        else
            image.SetColor(engine::Color::FromHex(0x1f6b3a));
    }
    void TearDown() override {
        // Shut down before the base teardown, the reverse of the setup order, so the renderer goes
        // while the engine state is still there.
        renderer.Shutdown();
        FwTest::TearDown();
    }
    // Frames run first and the layout is forced after them, so the picture shows the final
    // positions. Nothing compares pixels: the checks are that the file exists and that more than
    // 10 draws were made, which catches an almost empty canvas.
    void Shot(const std::string& name) {
        Frames(2);
        engine::ui::UICanvas::ForceUpdateCanvases();
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_GT(engine::ui::UICanvas::LastDrawCount(), 10);
    }
    engine::render::Renderer renderer;
    engine::GameObject* canvas = nullptr;
};

TEST_F(FwScreenshot, ReviewPanel) {
    auto& review = Ostrakit::ReviewModule::ReviewPanelView::Build(canvas);
    G().isGameWon = true;
    wins_.won = 1;
    ASSERT_TRUE(review.getRating());
    Shot("fw_review_panel.png");
    // The same panel object is moved to its second step, so both pictures come from one continuous
    // flow.
    review.onNextInFlow(review.panels[1].get());
    Shot("fw_review_panel_rate.png");
}

TEST_F(FwScreenshot, StoreRatingPanel) {
    auto& panel = Ostrakit::ReviewModule::StoreReviewPanel::Show([] {});
    panel.SetRating(4);
    Shot("fw_store_rating_panel.png");
}

TEST_F(FwScreenshot, UpdatePanel) {
    platform::AppInfo::SetVersionForTests("1.3.9");
    // Published and not set with Defaults, because an in-code default never counts as an available
    // update.
    Publish({{"latest_android_version", "1.4.0"}});
    auto& update = Ostrakit::UpdateModule::UpdatePanelView::Build(
        canvas, [] {}, [] {});
    ASSERT_TRUE(update.isUpdateAvailable());
    // The version texts are filled in before the panel is shown, so the picture carries both 1.3.9
    // and 1.4.0.
    Ostrakit::UpdateModule::UpdatePanelView::ShowVersions(
        update.UpdatePanel.get(), update.getCurrentVersion(), update.getLatestVersion());
    update.showUpdatePanel();
    Shot("fw_update_panel.png");
}

}  // namespace
}  // namespace fwtest
