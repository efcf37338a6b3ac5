// Frames redraw only what changed: the picture after a partial repaint is the
// one a full redraw gives, and a frame without changes draws nothing. Pictures
// drawn at their own pixel size repaint exactly; SDL's software renderer rounds
// the source of a clipped scaled blit to whole pixels, so scaled ones may differ
// by a sub-pixel shift at the edges of a repainted area.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A w x h picture with a colour ramp, so that any shift of a scaled blit shows.
render::Sprite Ramp(int w, int h, std::uint8_t blue) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
            p[2] = blue;
            p[3] = static_cast<std::uint8_t>(128 + (x + y) % 128);
        }
    return render::Sprite(render::Texture::FromPixels(w, h, px.data()));
}

// The target's width (its height keeps the canvas's aspect); at 1080 canvas units
// are pixels and the pictures are drawn at their own size.
class PartialRepaintTest : public UiTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        width = GetParam();
        ASSERT_TRUE(renderer.InitHeadless(width, width * 16 / 9));
        UICanvas::Install(&renderer);
        const bool native = width == 1080;
        Picture("Background", {0, 0}, {1080, 1920}, native ? Ramp(1080, 1920, 40) : Ramp(97, 131, 40));
        for (int i = 0; i < 4; ++i)
            cards.push_back(Picture("Card", {-300.0f + 170 * i, 300}, {150, 210},
                                    native ? Ramp(150, 210, 200) : Ramp(61, 83, 200)));
        cards[2]->transform().SetLocalEulerAngles({0, 0, 12});
        auto& rounded = UICanvas::CreateElement("Panel", &root->transform(), {0, -300}, {500, 160})
                            ->AddComponent<Image>();
        rounded.SetColor({0.1f, 0.1f, 0.3f, 0.8f});
        rounded.SetCornerRadius(40);
        label =
            &UICanvas::CreateElement("Clock", &rounded.transform(), {0, 0}, {400, 100})->AddComponent<Text>();
        label->SetFontSize(60);
        label->SetText("00:09");
        viewport = UICanvas::CreateElement("Viewport", &root->transform(), {0, -650}, {300, 200});
        viewport->AddComponent<RectMask2D>();
        masked =
            Picture("Masked", {100, 0}, {260, 260}, native ? Ramp(260, 260, 90) : Ramp(40, 40, 90), viewport);
        App::RunHeadless(1);
    }

    GameObject* Picture(const char* name, Vector2 at, Vector2 size, render::Sprite sprite,
                        GameObject* parent = nullptr) {
        auto* go = UICanvas::CreateElement(name, &(parent ? parent : root)->transform(), at, size);
        go->AddComponent<Image>().SetSprite(std::move(sprite));
        return go;
    }

    std::vector<std::uint8_t> Pixels() {
        auto s = renderer.ReadPixels();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        std::vector<std::uint8_t> out;
        for (int y = 0; y < s->h; ++y) out.insert(out.end(), p + y * s->pitch, p + y * s->pitch + s->w * 4);
        return out;
    }

    int width = 0;
    render::Renderer renderer;
    std::vector<GameObject*> cards;
    Text* label = nullptr;
    GameObject* viewport = nullptr;
    GameObject* masked = nullptr;
};

}  // namespace

TEST_P(PartialRepaintTest, ARepaintOfTheChangesGivesTheFullRedrawsPicture) {
    UICanvas::DrawFrame(renderer);
    // A card moves by a fraction of a pixel and another across the table, one fades,
    // the tilted one turns, the clock's text changes, the masked picture slides, and
    // one card is lifted to the top of the draw order.
    cards[0]->transform().SetLocalPosition({-290.3f, 280.6f, 0});
    cards[1]->transform().SetLocalPosition({150.0f, -420.0f, 0});
    cards[3]->GetComponent<Image>()->SetAlpha(0.35f);
    cards[2]->transform().SetLocalEulerAngles({0, 0, -7});
    label->SetText("00:10");
    masked->transform().SetLocalPosition({40, 30, 0});
    cards[0]->transform().SetAsLastSibling();
    auto before = UICanvas::Repaints();
    UICanvas::DrawFrame(renderer);
    auto after = UICanvas::Repaints();
    ASSERT_EQ(after.partial, before.partial + 1) << "drawn as a partial frame";
    ASSERT_EQ(after.full, before.full);
    const std::int64_t screen = static_cast<std::int64_t>(width) * (width * 16 / 9);
    EXPECT_LT(after.pixels - before.pixels, screen / 2) << "only the changed areas";
    std::vector<std::uint8_t> partial = Pixels();

    renderer.InvalidateFrame();
    UICanvas::DrawFrame(renderer);
    ASSERT_EQ(UICanvas::Repaints().full, after.full + 1);
    std::vector<std::uint8_t> full = Pixels();
    ASSERT_EQ(partial.size(), full.size());
    std::size_t differ = 0, first = full.size();
    std::int64_t levels = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        int d = std::abs(partial[i] - full[i]);
        levels += d;
        if (d && !differ++) first = i / 4;
    }
    if (width == 1080) {
        EXPECT_EQ(differ, 0u) << "first differing pixel at x " << first % width << ", y " << first / width;
    } else {
        EXPECT_LT(static_cast<double>(levels) / static_cast<double>(full.size()), 0.05)
            << "scaled pictures: sub-pixel shifts only";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PartialRepaintTest, ::testing::Values(1080, 720));

TEST_P(PartialRepaintTest, AStillFrameDrawsNothingAndAChangeOnlyItsOwnArea) {
    UICanvas::DrawFrame(renderer);
    auto still = UICanvas::Repaints();
    UICanvas::DrawFrame(renderer);
    UICanvas::DrawFrame(renderer);
    EXPECT_EQ(UICanvas::Repaints().full, still.full);
    EXPECT_EQ(UICanvas::Repaints().partial, still.partial);

    label->SetText("00:10");
    UICanvas::DrawFrame(renderer);
    auto ticked = UICanvas::Repaints();
    EXPECT_EQ(ticked.partial, still.partial + 1);
    // The label's box at most (400 x 100 canvas units), with a pixel around.
    const float k = width / 1080.0f;
    EXPECT_LE(ticked.pixels - still.pixels, static_cast<std::int64_t>((400 * k + 3) * (100 * k + 3)));

    UICanvas::SetClearColor({width / 4000.0f, 0, 0, 1});  // a colour this test has not used yet
    UICanvas::DrawFrame(renderer);
    EXPECT_EQ(UICanvas::Repaints().full, ticked.full + 1) << "a new clear colour redraws everything";
}
