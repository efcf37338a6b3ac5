// Pictures drawn at the pixel size they are shown at, cached round shapes,
// and the frame clear that an opaque picture stands in for.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::render::Renderer;
using engine::render::ShapeCache;
using engine::render::Sprite;
using engine::render::SurfacePtr;
using engine::render::Texture;
using namespace rendertest;

namespace {

// One-pixel black and white checks: any resampling turns them grey.
SurfacePtr Checker(int w, int h, int alphaRim = 0) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = px + y * s->pitch + x * 4;
            std::uint8_t v = (x + y) % 2 ? 255 : 0;
            bool rim = x < alphaRim || y < alphaRim || x >= w - alphaRim || y >= h - alphaRim;
            p[0] = p[1] = p[2] = v;
            p[3] = rim ? 0 : 255;
        }
    return s;
}

// A card-sized checker (140 x 196 canvas units) made at whatever scale is asked.
std::shared_ptr<Texture> ScaledCard(int* draws) {
    return Texture::Scaled(
        [draws](float scale) {
            ++*draws;
            return Checker(Texture::ScaledPixels(140, scale), Texture::ScaledPixels(196, scale));
        },
        "card");
}

// Does the target show `tex` pixel for pixel with its top-left at (x0, y0)?
bool ShownPixelForPixel(SDL_Surface* shot, const Texture& tex, int x0, int y0) {
    for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x) {
            int v = (x + y) % 2 ? 255 : 0;
            if (!PixelAt(shot, x0 + x, y0 + y).Near({v, v, v, 255}, 0)) return false;
        }
    return true;
}

}  // namespace

TEST(NativeSize, ScaledArtFollowsTheWindowAndIsCopiedPixelForPixel) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(720, 1280));  // 2/3 pixel per canvas unit
    int draws = 0;
    auto tex = ScaledCard(&draws);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 93);
    EXPECT_EQ(tex->Height(), 131);
    EXPECT_FLOAT_EQ(tex->MadeAtScale(), r.CanvasScale());

    // 140 x 196 units are 93.3 x 130.7 pixels here: snapped to the picture, not resampled.
    r.BeginFrame(Color::red());
    r.DrawSprite(Sprite(tex), {0, 0}, {140, 196});
    r.EndFrame();
    auto shot = r.ReadPixels();
    engine::Vector2 centre = r.CanvasToScreen({0, 0});
    int x0 = static_cast<int>(std::lround(centre.x - 46.5f)), y0 = static_cast<int>(std::lround(centre.y - 65.5f));
    EXPECT_TRUE(ShownPixelForPixel(shot.get(), *tex, x0, y0));

    // A smaller window: re-made at its next draw, at the new size, and only once.
    r.Resize(480, 800);
    EXPECT_EQ(tex->Width(), 93);  // nothing drawn yet
    for (int frame = 0; frame < 2; ++frame) {
        r.BeginFrame(Color::red());
        r.DrawSprite(Sprite(tex), {0, 0}, {140, 196});
        r.EndFrame();
    }
    EXPECT_EQ(tex->Width(), Texture::ScaledPixels(140, 800 / 1920.0f));
    EXPECT_EQ(tex->Height(), Texture::ScaledPixels(196, 800 / 1920.0f));
    EXPECT_EQ(draws, 2);
}

TEST(NativeSize, OpaqueInsideIsCopiedAndTheRimStillBlends) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    auto tex = Texture::FromSurface(Checker(40, 30, 2));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->OpaqueInset(), 2);
    EXPECT_FALSE(tex->Opaque());
    r.BeginFrame(Color::red());
    r.DrawSprite(Sprite(tex), {0, 0}, {40, 30});
    r.EndFrame();
    auto shot = r.ReadPixels();
    // Top-left of the picture is (520, 945) on the 1080 x 1920 target.
    EXPECT_TRUE(PixelAt(shot.get(), 520, 945).Near(kRed, 0));  // transparent rim shows the red
    EXPECT_TRUE(PixelAt(shot.get(), 521, 960).Near(kRed, 0));
    EXPECT_TRUE(PixelAt(shot.get(), 522, 947).Near(kBlack, 0));  // (2, 2) is a black check
    EXPECT_TRUE(PixelAt(shot.get(), 523, 947).Near(kWhite, 0));
}

TEST(NativeSize, AnOpaquePictureOverTheWholeCanvasStandsInForTheClear) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(540, 1200));  // letterbox bars above and below
    r.SetLetterboxColor(Color::blue());
    struct Case {
        engine::Vector2 size;
        Rgba canvasCorner;  // just inside the canvas's top-left
    };
    const Case cases[] = {
        {{1080, 1920}, kWhite},  // covers it: the picture itself
        {{1000, 1800}, kGreen},  // leaves a margin: the clear colour shows there
    };
    std::vector<std::uint8_t> white(16 * 16 * 4, 255);
    Sprite sprite(Texture::FromPixels(16, 16, white.data()));
    for (const Case& c : cases) {
        r.BeginFrame(Color::green());
        r.DrawSprite(sprite, {0, 0}, c.size);
        r.EndFrame();
        auto shot = r.ReadPixels();
        EXPECT_TRUE(PixelAt(shot.get(), 2, 122).Near(c.canvasCorner)) << PixelAt(shot.get(), 2, 122);
        EXPECT_TRUE(PixelAt(shot.get(), 270, 60).Near(kBlue));  // the bar
        EXPECT_TRUE(PixelAt(shot.get(), 270, 600).Near(kWhite));
    }
    // Nothing drawn at all: the clear colour still fills the canvas.
    r.BeginFrame(Color::green());
    r.EndFrame();
    EXPECT_TRUE(PixelAt(r.ReadPixels().get(), 270, 600).Near(kGreen));
}

TEST(ShapeCacheTest, SameRadiusSameDiscAndTheCacheIsBounded) {
    ShapeCache cache(3);
    auto a = cache.Disc(10);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Width(), 20);
    EXPECT_EQ(cache.Disc(10), a);
    EXPECT_EQ(cache.Size(), 1u);
    for (int radius : {11, 12, 13, 14}) cache.Disc(radius);
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_NE(cache.Disc(10), a);  // dropped as the least recently used, made again
    EXPECT_EQ(cache.Disc(0), nullptr);
    EXPECT_EQ(cache.Disc(ShapeCache::kMaxRadius + 1), nullptr);
    cache.SetLimit(1);
    EXPECT_EQ(cache.Size(), 1u);
}

TEST(ShapeCacheTest, RoundedRectsAndCirclesComeFromCachedDiscsWithoutSeams) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    const Color half{1, 1, 1, 0.5f};
    r.BeginFrame(Color::black());
    // 400 x 200 pixels at (340, 860) .. (740, 1060), corners of 40.
    r.FillRoundedRect({0, 0}, {400, 200}, 40, half);
    r.FillRoundedRect({0, 500}, {300, 100}, 40, half);  // the same radius: the same disc
    r.FillCircle({0, -500}, 50, Color::red());
    r.EndFrame();
    EXPECT_EQ(r.Shapes().Size(), 2u);
    auto shot = r.ReadPixels();
    const Rgba grey{128, 128, 128, 255};
    EXPECT_TRUE(PixelAt(shot.get(), 541, 961).Near(grey, 2)) << PixelAt(shot.get(), 541, 961);  // middle
    // Where corners and edge rects meet, translucent colour is laid once, not twice.
    for (auto [x, y] : {std::pair{380, 900}, {379, 900}, {380, 899}, {700, 1020}, {345, 950}, {540, 862}})
        EXPECT_TRUE(PixelAt(shot.get(), x, y).Near(grey, 2)) << x << "," << y << " " << PixelAt(shot.get(), x, y);
    EXPECT_TRUE(PixelAt(shot.get(), 341, 861).Near(kBlack, 2));  // outside the rounded corner
    EXPECT_TRUE(PixelAt(shot.get(), 540, 1460).Near(kRed, 2));   // circle centre
    EXPECT_TRUE(PixelAt(shot.get(), 540 + 47, 1460).Near(kRed, 2));
    EXPECT_TRUE(PixelAt(shot.get(), 540 + 36, 1460 + 36).Near(kBlack, 2));  // outside, on the diagonal
}
