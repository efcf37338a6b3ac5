// Pictures made by a drawing function let their own pixels go once the renderer
// holds them, and draw them again for every reader that needs them.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestUtil.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::SurfacePtr;
using engine::render::Texture;
using namespace rendertest;

namespace {

SurfacePtr Solid(int w, int h, Rgba c) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return s;
}

// Draws `sprite` in the middle of the canvas, `size` canvas units (default: its own pixel
// size, a plain copy rather than a resampled one), and reads the middle pixel.
Rgba Shown(Renderer& r, const Sprite& sprite, engine::Vector2 size = {}) {
    const SDL_Rect src = sprite.Source();
    if (size.x <= 0.0f) size = {src.w / r.CanvasScale(), src.h / r.CanvasScale()};
    r.BeginFrame(Color::black());
    r.DrawSprite(sprite, {0, 0}, size);
    r.EndFrame();
    auto shot = r.ReadPixels();
    return PixelAt(shot.get(), shot->w / 2, shot->h / 2);
}

}  // namespace

TEST(TexturePixels, OnlyPicturesThatCanBeDrawnAgainLetTheirPixelsGo) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(108, 192));
    int draws = 0;
    auto drawBlue = [&draws] {
        ++draws;
        return Solid(8, 8, kBlue);
    };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Texture>()> make;
        bool keeps;
    };
    const Case cases[] = {
        {"fixed surface", [] { return Texture::FromSurface(Solid(8, 8, kBlue)); }, true},
        {"drawn", [&] { return Texture::Drawn(drawBlue); }, false},
        {"scaled", [&] { return Texture::Scaled([&](float) { return drawBlue(); }); }, false},
        {"on demand", [&] { return Texture::OnDemand(8, 8, drawBlue); }, false},
        {"drawn, then replaced",
         [&] {
             auto t = Texture::Drawn(drawBlue);
             auto blue = Solid(8, 8, kBlue);
             t->Replace(blue.get());
             return t;
         },
         true},
    };
    for (const Case& c : cases) {
        auto tex = c.make();
        ASSERT_TRUE(tex) << c.what;
        EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kBlue, 0)) << c.what;
        EXPECT_EQ(tex->HoldsPixels(), c.keeps) << c.what;
        // Shown again from the renderer's copy, and still readable.
        EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kBlue, 0)) << c.what;
        const SDL_Surface* px = tex->Pixels();
        ASSERT_TRUE(px) << c.what;
        EXPECT_EQ(px->w, 8);
        EXPECT_TRUE(PixelAt(const_cast<SDL_Surface*>(px), 3, 3).Near(kBlue, 0)) << c.what;
    }
}

TEST(TexturePixels, LetGoPixelsAreDrawnAgainForANewRendererWithoutChangingThePicture) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(108, 192));
    int draws = 0;
    auto tex = Texture::Drawn([&draws] {
        ++draws;
        return Solid(6, 4, kGreen);
    });
    ASSERT_TRUE(tex);
    EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kGreen, 0));
    EXPECT_FALSE(tex->HoldsPixels());
    const auto version = tex->Version();
    EXPECT_EQ(draws, 1);

    // The headless target re-made at another size is a new renderer: its upload needs the pixels.
    r.Resize(216, 384);
    EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kGreen, 0));
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(tex->Version(), version);  // the same picture: nothing to repaint for it
    EXPECT_EQ(tex->Width(), 6);
    EXPECT_TRUE(tex->Opaque());
}

TEST(TexturePixels, OnDemandPicturesAreDrawnAtTheirFirstUseOnly) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(108, 192));
    int draws = 0;
    auto tex = Texture::OnDemand(10, 5, [&draws] {
        ++draws;
        return Solid(10, 5, kYellow);
    });
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 10);
    EXPECT_EQ(tex->Height(), 5);
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(tex->HoldsPixels());
    EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kYellow, 0));
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(tex->Opaque());  // learnt from the drawing
    // A reader of a picture never shown draws it too.
    auto unseen = Texture::OnDemand(3, 3, [] { return Solid(3, 3, kRed); });
    ASSERT_TRUE(unseen && unseen->Pixels());
    EXPECT_TRUE(PixelAt(const_cast<SDL_Surface*>(unseen->Pixels()), 1, 1).Near(kRed, 0));

    EXPECT_EQ(Texture::OnDemand(0, 5, [] { return Solid(1, 1, kRed); }), nullptr);
}

TEST(TexturePixels, ScaledOnDemandArtIsSizedWithoutDrawingAndFollowsTheScale) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(720, 1280));
    int draws = 0;
    auto size = [](float s) {
        return SDL_Point{Texture::ScaledPixels(1080, s), Texture::ScaledPixels(1920, s)};
    };
    auto tex = Texture::ScaledOnDemand(
        [&](float s) {
            ++draws;
            const SDL_Point p = size(s);
            return Solid(p.x, p.y, kWhite);
        },
        size, "background");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 720);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(Shown(r, Sprite(tex), {1080, 1920}).Near(kWhite, 0));
    r.Resize(360, 640);
    EXPECT_TRUE(Shown(r, Sprite(tex), {1080, 1920}).Near(kWhite, 0));
    EXPECT_EQ(tex->Width(), 360);
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(tex->HoldsPixels());
}

TEST(TexturePixels, APictureThatCannotBeDrawnAgainIsSkippedQuietly) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(108, 192));
    bool works = true;
    auto tex = Texture::Drawn([&works] { return works ? Solid(4, 4, kBlue) : nullptr; });
    ASSERT_TRUE(tex);
    EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kBlue, 0));
    works = false;
    r.Resize(216, 384);
    EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kBlack, 0));
    EXPECT_EQ(tex->Pixels(), nullptr);
    works = true;
    EXPECT_TRUE(Shown(r, Sprite(tex)).Near(kBlue, 0));
}

TEST(TexturePixels, APictureDrawnResizedIsDrawnAgainOnceAndThenKept) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(108, 192));
    int draws = 0;
    auto tex = Texture::Drawn([&draws] {
        ++draws;
        return Solid(8, 8, kBlue);
    });
    ASSERT_TRUE(tex);
    // Resized copies are resampled from the pixels: they come back once, not on every miss.
    for (float size : {300.0f, 310.0f, 320.0f, 330.0f}) {
        r.BeginFrame(Color::black());
        r.DrawSprite(Sprite(tex), {0, 0}, {size, size});
        r.EndFrame();
        auto shot = r.ReadPixels();
        EXPECT_TRUE(PixelAt(shot.get(), shot->w / 2, shot->h / 2).Near(kBlue, 0)) << size;
    }
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(tex->HoldsPixels());
}
