// The table's pictures are drawn at the pixel size they are shown at, on any window.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "table/ImageSettings.h"
#include "table/TableLayout.h"
#include "tests/engine/render/RenderTestUtil.h"

namespace {

using engine::render::Renderer;
using engine::render::Sprite;
using Quenbrook::Utilites::ImageSettings;

// The sprite's pixel size after it was drawn once at its table size.
std::pair<int, int> ShownPixels(Renderer& r, const Sprite& sprite, engine::Vector2 size) {
    r.BeginFrame(engine::Color::black());
    r.DrawSprite(sprite, {0, 0}, size);
    r.EndFrame();
    return {sprite.texture->Width(), sprite.texture->Height()};
}

TEST(TableArtScale, CardsAndBackgroundFollowTheWindowsScale) {
    auto& art = ImageSettings::Instance();
    const engine::Vector2 card = Quenbrook::Table::Layout::kCardSize;  // 140 x 196 units
    struct Case {
        int w, h;
        std::pair<int, int> card, background;
    };
    const Case cases[] = {
        {720, 1280, {93, 131}, {720, 1280}},
        {480, 800, {58, 82}, {450, 800}},  // letterboxed: 800 / 1920 pixels per unit
        {1080, 1920, {140, 196}, {1080, 1920}},
    };
    Renderer r;
    for (const Case& c : cases) {
        ASSERT_TRUE(r.InitHeadless(c.w, c.h));
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Sprite face = art.Face(0, 1, 0, false), back = art.Cardback(0), table = art.Background(0);
        ASSERT_TRUE(face.IsValid() && back.IsValid() && table.IsValid());
        EXPECT_EQ(ShownPixels(r, face, card), c.card);
        EXPECT_EQ(ShownPixels(r, back, card), c.card);
        EXPECT_EQ(ShownPixels(r, table, {1080, 1920}), c.background);
        // The same cached picture, re-made in place: views holding it see the new pixels.
        EXPECT_EQ(art.Face(0, 1, 0, false).texture, face.texture);
    }
}

TEST(TableArtScale, PicturesAreDrawnWhenShownAndFreedWhenNothingHoldsThem) {
    auto& art = ImageSettings::Instance();
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(720, 1280));
    Sprite face = art.Face(1, 5, 2, false);
    ASSERT_TRUE(face.IsValid());
    EXPECT_EQ(face.texture->Width(), 93);  // sized for the window before anything is drawn
    EXPECT_FALSE(face.texture->HoldsPixels());
    EXPECT_EQ(art.Face(1, 5, 2, false).texture, face.texture);  // shared while held

    r.BeginFrame(engine::Color::black());
    r.DrawSprite(face, {0, 0}, Quenbrook::Table::Layout::kCardSize);
    r.EndFrame();
    auto shot = r.ReadPixels();
    int paper = 0;  // light pixels in the middle row of the card
    for (int x = 360 - 40; x < 360 + 40; ++x) {
        const rendertest::Rgba c = rendertest::PixelAt(shot.get(), x, 640);
        paper += c.r + c.g + c.b > 600;
    }
    EXPECT_GT(paper, 40) << "the face is drawn";
    EXPECT_FALSE(face.texture->HoldsPixels()) << "the renderer holds the copy that is drawn";

    std::weak_ptr<engine::render::Texture> kept = face.texture;
    face = {};
    EXPECT_TRUE(kept.expired()) << "a face no view shows is freed";

    // Looks that do not exist give no picture.
    EXPECT_FALSE(art.Face(engine::art::FaceSetCount(), 1, 0, false).IsValid());
    EXPECT_FALSE(art.Face(0, 14, 0, false).IsValid());
    EXPECT_FALSE(art.Cardback(-1).IsValid());
    EXPECT_FALSE(art.Background(engine::art::BackgroundCount()).IsValid());
}

}  // namespace
