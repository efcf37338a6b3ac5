// A still table keeps only the art it shows: one background, the chosen looks,
// each drawn for the window and held once (by the renderer).
#include "tests/e2e/settings_table_fixture.h"

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace links_e2e {
namespace {

using engine::render::Texture;

std::weak_ptr<Texture> TextureOf(engine::ui::Image& image) {
    return image.sprite().texture;
}

TEST_F(SettingsOnTable, JourneyTheTableKeepsOnlyTheArtItShows) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    auto* homeBackground = engine::GameObject::Find("Table Canvas/Background");
    ASSERT_NE(homeBackground, nullptr);
    auto home = TextureOf(*homeBackground->GetComponent<engine::ui::Image>());
    ASSERT_FALSE(home.expired());

    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    // The table's own background is the only one: the scene's is gone, and the home's freed.
    EXPECT_EQ(engine::GameObject::Find("Table Canvas/Background"), nullptr);
    EXPECT_EQ(Table().background().sprite().name, "background/0");
    EXPECT_TRUE(home.expired());
    auto table = Table().background().sprite().texture;
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Width(), 540) << "drawn for the 540 x 960 window";
    EXPECT_FALSE(table->HoldsPixels()) << "shown, so the renderer holds the only copy";

    // Another table and face set: every card shows the new look, and the old art is freed.
    Quenbrook::Table::CardItemView* card = nullptr;
    for (CardItem* column : Table().Model().GetTableuStacks())
        if (CardItem* top = column->getLastChildCard(); top && top->isOppened && !top->Ace())
            card = Table().ViewOf(*top);  // not an ace: the win effect holds the aces of its set
    ASSERT_NE(card, nullptr);
    const std::string oldFaceName = card->faceImage->sprite().name;
    auto oldFace = TextureOf(*card->faceImage);
    std::weak_ptr<Texture> oldTable = table;
    table.reset();
    OpenSettings();
    Choose("Table2");
    Choose(oldFaceName.rfind("face/0/", 0) == 0 ? "Card Face2" : "Card Face1");
    CloseSettings();
    RunFor(0.5);
    EXPECT_EQ(Table().background().sprite().name, "background/1");
    EXPECT_NE(card->faceImage->sprite().name, oldFaceName);
    EXPECT_TRUE(oldTable.expired());
    EXPECT_TRUE(oldFace.expired()) << oldFaceName << " is still held";
    EXPECT_TRUE(Screenshot("new_look_table.png"));
}

}  // namespace
}  // namespace links_e2e
