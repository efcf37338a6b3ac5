// Turned and resized pictures drawn in software from cached copies: the picture SDL's own
// turn gives, inside the footprint recorded for it, re-made when the pixels change, and a
// cache that stays within its bytes. Also the clear of a partial frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Vector2;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::SurfacePtr;
using engine::render::Texture;
using namespace rendertest;

namespace {

// Colour ramps across and down (any shift, turn or mirror shows) inside a one-pixel
// transparent rim; or four coloured quarters (red, green / blue, yellow).
std::shared_ptr<Texture> Picture(int w, int h, bool quarters = false) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool right = x >= w / 2, bottom = y >= h / 2;
            if (quarters) {
                p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
                p[1] = right ? 255 : 0;
                p[2] = !right && bottom ? 255 : 0;
            } else {
                p[0] = static_cast<std::uint8_t>(40 + x * 215 / w);
                p[1] = static_cast<std::uint8_t>(40 + y * 215 / h);
                p[2] = 90;
            }
            p[3] = 255;
        }
    return Texture::FromPixels(w, h, px.data(), "picture");
}

SurfacePtr Draw(Renderer& r, const Sprite& s, Vector2 size, float degrees, float scaleX = 1,
                float scaleY = 1) {
    r.BeginFrame(Color::black());
    r.DrawSprite(s, {0, 0}, size, degrees, scaleX, scaleY);
    r.EndFrame();
    return r.ReadPixels();
}

// SDL's own turn of the same picture, the way the renderer drew it before the cache.
SurfacePtr DrawWithSdl(Renderer& r, Texture& t, Vector2 size, float degrees, float scaleX, float scaleY) {
    r.BeginFrame(Color::black());
    r.EndFrame();
    SDL_Texture* tex = t.Upload(r.Sdl(), r.Generation());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const float w = size.x * std::abs(scaleX) * r.CanvasScale(),
                h = size.y * std::abs(scaleY) * r.CanvasScale();
    const Vector2 c = r.CanvasToScreen({0, 0});
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    const int flip = (scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r.Sdl(), tex, nullptr, &dst, -degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_RenderFlush(r.Sdl());
    return r.ReadPixels();
}

// How far pixel (x, y) of `a` is from the nearest match among b's pixels within one pixel
// of it: SDL places a turned picture to whole pixels its own way.
int Diff(SDL_Surface* a, SDL_Surface* b, int x, int y) {
    const Rgba p = PixelAt(a, x, y);
    int best = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgba q = PixelAt(b, x + dx, y + dy);
            best = std::min(best, std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}));
        }
    return best;
}

}  // namespace

TEST(TransformCache, TurnedAndResizedPicturesMatchSdlsOwnTurnAndStayInsideTheirFootprint) {
    struct Case {
        Vector2 size;
        float degrees, scaleX, scaleY;
    };
    const Case cases[] = {
        {{120, 80}, 30, 1, 1},       {{120, 80}, 90, 1, 1},        {{120, 80}, 200, -1, 1},
        {{120, 80}, -45, 1, -1},     {{120, 80}, 0, -1, 1},        {{120, 80}, 0, 1.5f, 0.5f},
        {{120, 80}, 12, 0.4f, 0.4f}, {{120, 80}, 350, 1.3f, 1.3f},
    };
    for (int width : {1080, 720}) {
        Renderer r;
        ASSERT_TRUE(r.InitHeadless(width, width * 16 / 9));
        auto tex = Picture(static_cast<int>(120 * r.CanvasScale()), static_cast<int>(80 * r.CanvasScale()));
        const Sprite sprite(tex);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << width << " px, " << c.degrees << " degrees, scale "
                                              << c.scaleX << " x " << c.scaleY);
            r.BeginRecording();
            r.DrawSprite(sprite, {0, 0}, c.size, c.degrees, c.scaleX, c.scaleY);
            const auto footprint = r.EndRecording();
            auto ours = Draw(r, sprite, c.size, c.degrees, c.scaleX, c.scaleY);
            auto sdl = DrawWithSdl(r, *tex, c.size, c.degrees, c.scaleX, c.scaleY);
            auto shown = [](SDL_Surface* s, int x, int y) {
                const Rgba c = PixelAt(s, x, y);
                return c.r + c.g + c.b > 0;
            };
            int ourArea = 0, sdlArea = 0, inner = 0, off = 0, outside = 0;
            const Vector2 mid = r.CanvasToScreen({0, 0});  // every case lies within 150 pixels of it
            for (int y = static_cast<int>(mid.y) - 150; y < mid.y + 150; ++y)
                for (int x = static_cast<int>(mid.x) - 150; x < mid.x + 150; ++x) {
                    const SDL_Point p{x, y};
                    sdlArea += shown(sdl.get(), x, y);
                    if (!shown(ours.get(), x, y)) continue;
                    ++ourArea;
                    if (!SDL_PointInRect(&p, &footprint.bounds)) ++outside;
                    // Inside the picture (its soft edge is sampled at other sub-pixel places).
                    if (shown(ours.get(), x - 2, y) && shown(ours.get(), x + 2, y) &&
                        shown(ours.get(), x, y - 2) && shown(ours.get(), x, y + 2)) {
                        ++inner;
                        if (Diff(ours.get(), sdl.get(), x, y) > 24) ++off;
                    }
                }
            EXPECT_EQ(outside, 0);
            ASSERT_GT(inner, 0);
            EXPECT_NEAR(ourArea, sdlArea, sdlArea / 10);
            EXPECT_LT(off, inner / 50) << off << " of " << inner << " pixels differ";
        }
        EXPECT_GT(r.Transforms().Size(), 0u);
    }
}

TEST(TransformCache, AQuarterTurnPutsTheLeftHalfAtTheBottom) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));  // canvas units are pixels, the centre at (540, 960)
    const Sprite sprite(Picture(120, 80, true));
    auto shot = Draw(r, sprite, {120, 80}, 90);  // counter-clockwise
    // Red top-left goes to bottom-left, green top-right to top-left, yellow to top-right.
    EXPECT_TRUE(PixelAt(shot.get(), 520, 990).Near(kRed)) << PixelAt(shot.get(), 520, 990);
    EXPECT_TRUE(PixelAt(shot.get(), 520, 930).Near(kGreen)) << PixelAt(shot.get(), 520, 930);
    EXPECT_TRUE(PixelAt(shot.get(), 560, 930).Near(kYellow)) << PixelAt(shot.get(), 560, 930);
    EXPECT_TRUE(PixelAt(shot.get(), 560, 990).Near(kBlue)) << PixelAt(shot.get(), 560, 990);
    EXPECT_TRUE(PixelAt(shot.get(), 590, 960).Near(kBlack)) << "the turned picture is 80 wide";
    // Mirrored: the green right half on the left.
    shot = Draw(r, sprite, {120, 80}, 0, -1, 1);
    EXPECT_TRUE(PixelAt(shot.get(), 500, 940).Near(kGreen)) << PixelAt(shot.get(), 500, 940);
}

TEST(TransformCache, CopiesAreReusedMadeAgainForNewPixelsAndBoundedInBytes) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    auto tex = Picture(120, 80);
    const Sprite sprite(tex);
    auto& cache = r.Transforms();
    Draw(r, sprite, {120, 80}, 30);
    Draw(r, sprite, {120, 80}, 30.05f);  // within one step of the angle
    EXPECT_EQ(cache.Size(), 1u);
    Draw(r, sprite, {120, 80}, 33);
    EXPECT_EQ(cache.Size(), 2u);

    // New pixels: the copy is made from them.
    std::vector<std::uint8_t> blue(120 * 80 * 4, 0);
    for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(blue.data(), 120, 80, 32, 120 * 4, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(tex->Replace(surface.get()));
    auto shot = Draw(r, sprite, {120, 80}, 30);
    EXPECT_TRUE(PixelAt(shot.get(), 520, 945).Near(kBlue)) << PixelAt(shot.get(), 520, 945);

    // Many sizes: the least recently used copies go, the bytes stay within the limit.
    cache.SetLimit(200 * 1024);
    for (int w = 40; w < 200; w += 7) Draw(r, sprite, {static_cast<float>(w), 80}, 10);
    EXPECT_LE(cache.Bytes(), cache.Limit());
    EXPECT_GT(cache.Size(), 1u);
    // A copy drawn again outlasts a run of copies that are drawn once each (a fast turn).
    cache.SetLimit(2 << 20);
    Draw(r, sprite, {120, 80}, 50);
    Draw(r, sprite, {120, 80}, 50);
    for (int turn = 0; turn < 200; ++turn) Draw(r, sprite, {200, 200}, 0.5f + turn * 1.7f);
    EXPECT_LE(cache.Bytes(), cache.Limit());
    const auto made = cache.Made();
    Draw(r, sprite, {120, 80}, 50);
    EXPECT_EQ(cache.Made(), made);

    // A copy too large for the cache is drawn the other way.
    const auto before = cache.Size();
    shot = Draw(r, sprite, {600, 400}, 10);
    EXPECT_EQ(cache.Size(), before);
    EXPECT_TRUE(PixelAt(shot.get(), 540, 960).Near(kBlue)) << PixelAt(shot.get(), 540, 960);

    // A new window size starts a new renderer: its copies go with the old one.
    r.Resize(720, 1280);
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    shot = Draw(r, sprite, {120, 80}, 30);
    EXPECT_TRUE(PixelAt(shot.get(), 360, 640).Near(kBlue)) << PixelAt(shot.get(), 360, 640);
}

TEST(PartialFrame, TheAreaShowsAnOpaquePictureOrElseTheClearColourAndTheRestIsKept) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    std::vector<std::uint8_t> white(16 * 16 * 4, 255);
    const Sprite opaque(Texture::FromPixels(16, 16, white.data()));
    struct Case {
        Vector2 size;  // of the white picture drawn at the centre
        Rgba inArea;
    };
    const Case cases[] = {{{1080, 1920}, kWhite}, {{10, 10}, kGreen}};
    for (const Case& c : cases) {
        r.BeginFrame(Color::red());
        r.EndFrame();
        ASSERT_TRUE(r.FrameKept());
        r.BeginPartialFrame({100, 100, 200, 100}, Color::green());
        r.DrawSprite(opaque, {0, 0}, c.size);
        r.BeginPartialFrame({100, 400, 50, 50}, Color::green());  // nothing drawn here
        r.EndFrame();
        auto shot = r.ReadPixels();
        EXPECT_TRUE(PixelAt(shot.get(), 150, 150).Near(c.inArea)) << PixelAt(shot.get(), 150, 150);
        EXPECT_TRUE(PixelAt(shot.get(), 120, 420).Near(kGreen)) << PixelAt(shot.get(), 120, 420);
        EXPECT_TRUE(PixelAt(shot.get(), 350, 150).Near(kRed)) << "outside the areas";
        EXPECT_TRUE(PixelAt(shot.get(), 540, 960).Near(kRed)) << "outside the areas";
    }
}

TEST(TransformCache, AGrowingTurnedPictureReusesACopyAPixelSmallerAtTheSameAngleInsideItsOutline) {
    struct Case {
        Vector2 size, at;  // the second draw's; the first is 120 x 80 at the centre
        float degrees;     // the second draw's; the first is at 30
        bool reused;
    };
    const Case cases[] = {
        {{121, 80}, {0, 0}, 30, true},         {{120, 81}, {0, 0}, 30, true},
        {{121, 81}, {0.5f, 0.5f}, 30, true},   // other centre parity, a pixel smaller both ways
        {{121, 80}, {0.5f, 0}, 30, false},     // other parity, the same height
        {{119, 80}, {0, 0}, 30, false},        // a larger copy would reach outside
        {{122, 80}, {0, 0}, 30, false},        // two pixels
        {{121, 80}, {0, 0}, 33, false},        // another angle
        {{121, 80}, {0, 0}, 0, false},         // not turned: exact sizes only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << "x" << c.size.y << " at " << c.degrees);
        Renderer r;
        ASSERT_TRUE(r.InitHeadless(1080, 1920));  // canvas units are pixels
        const Sprite sprite(Picture(120, 80));
        Draw(r, sprite, {120, 80}, 30);
        r.BeginRecording();
        r.DrawSprite(sprite, c.at, c.size, c.degrees);
        const auto footprint = r.EndRecording();
        r.BeginFrame(Color::black());
        r.DrawSprite(sprite, c.at, c.size, c.degrees);
        r.EndFrame();
        const auto shot = r.ReadPixels();
        EXPECT_EQ(r.Transforms().Made(), c.reused ? 1u : 2u);
        int outside = 0;
        for (int y = 800; y < 1120; ++y)
            for (int x = 380; x < 700; ++x) {
                const Rgba p = PixelAt(shot.get(), x, y);
                const SDL_Point at{x, y};
                outside += p.r + p.g + p.b > 0 && !SDL_PointInRect(&at, &footprint.bounds);
            }
        EXPECT_EQ(outside, 0);
    }
}

TEST(TransformCache, APictureGrowingPixelByPixelStaysAtItsAngle) {
    Renderer growing, exact;
    ASSERT_TRUE(growing.InitHeadless(540, 960));  // two canvas units a pixel
    ASSERT_TRUE(exact.InitHeadless(540, 960));
    const Sprite sprite(Picture(120, 80));
    int worst = 0;
    // Through sizes whose angle steps differ, where a copy of the size below is at another angle.
    for (int w = 100; w <= 160; ++w) {
        const Vector2 size{2.0f * w, 1.4f * w};
        auto ours = Draw(growing, sprite, size, 30);
        exact.Transforms().Clear();
        auto want = Draw(exact, sprite, size, 30);
        int off = 0;
        for (int y = 480 - 120; y < 480 + 120; ++y)
            for (int x = 270 - 120; x < 270 + 120; ++x) off += Diff(ours.get(), want.get(), x, y) > 64;
        worst = std::max(worst, off);
    }
    EXPECT_LT(worst, 20);
    EXPECT_LT(growing.Transforms().Made(), 61u);  // some sizes reused a copy
}
