// Headless pictures of the table for people to look at (written under the
// system's temporary folder, never into the tree): a fresh deal, and a game
// under way in draw-three mode.
#include "table_fixture.h"

#include "engine/render/Renderer.h"

namespace table_test {
namespace {

class TableScreenshot : public TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(720, 1280));
        engine::ui::UICanvas::Install(&renderer);
    }
    void TearDown() override {
        engine::ui::UICanvas::Uninstall();
        renderer.Shutdown();
        TableFixture::TearDown();
    }
    std::string Shot(const std::string& name) {
        auto path = (std::filesystem::temp_directory_path() / ("quenbrook-table-" + name + ".png")).string();
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        return path;
    }
    engine::render::Renderer renderer;
};

TEST_F(TableScreenshot, FreshDeal) {
    DealAndSettle(true);
    EXPECT_NEAR(table->RatioResolution(), 1280.0f / 720.0f, 0.001f);
    Shot("deal");
}

TEST_F(TableScreenshot, MidGameDrawThree) {
    DealAndSettle(false);
    controller->OnClickCard(Card("Ad").Id, -105, true);
    controller->OnClickCard(Card("As").Id, Card("Kd").Id, true);
    controller->OnClickCard(Card("2d").Id, Card("4d").Id, true);
    Run(1.0);
    controller->OnDropCard(Card("8s").Id, Card("7h").Id, {Card("9h").Id}, &Card("8s"));
    Run(0.5);
    for (int i = 0; i < 3; ++i) {
        controller->OnClickDeck();
        Run(0.8);
    }
    table->SetDistanceBetweenCard(true);
    Run(0.5);
    Shot("drawthree");
}

}  // namespace
}  // namespace table_test
