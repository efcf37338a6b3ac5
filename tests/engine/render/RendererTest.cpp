/*
 * Draws known shapes off screen and compares single pixels with the colours that geometry and
 * blending predict. A drawing test starts a renderer with InitHeadless, issues its calls between a
 * begin and an EndFrame, then takes the picture with ReadPixels, or through a PNG file in the
 * screenshot test. Shapes are placed by their centre in canvas units, so a probe's expected colour
 * follows from the centre plus or minus half the size. CanvasPixel uses the renderer's current
 * layout, so the renderer must still have the size it drew with when the probes run. Other tests
 * check coordinate conversion and texture creation without drawing.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Vector2;
using engine::render::FillMethod;
using engine::render::FillSpec;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::SpriteBorder;
using engine::render::Texture;
using namespace rendertest;

namespace {

// A w x h texture whose left half is `left` and right half is `right`.
std::shared_ptr<Texture> TwoTone(int w, int h, Rgba left, Rgba right) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer division gives the extra column to the right half when w is odd: for w = 5
            // only columns 0 and 1 are left.
            Rgba c = x < w / 2 ? left : right;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::FromPixels(w, h, px.data());
}

// A square texture: `border` pixels of `edge` around a `centre` colour.
std::shared_ptr<Texture> Framed(int size, int border, Rgba edge, Rgba centre) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 30 and border 10, pixels 0 to 9 and 20 to 29 on either axis are edge,
            // which leaves a 10 x 10 centre.
            bool inEdge = x < border || y < border || x >= size - border || y >= size - border;
            Rgba c = inEdge ? edge : centre;
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return Texture::FromPixels(size, size, px.data());
}

}  // namespace

// A window size and the layout it must produce. The scale is the smaller of w / 1080 and h / 1920,
// and the offsets are half of what the scaled canvas leaves over. For 540 x 1200 that is min(0.5,
// 0.625) = 0.5, a picture 960 px tall, and (1200 - 960) / 2 = 120 px above it.
struct ConversionCase {
    int w, h;
    float scale;
    float offsetX, offsetY;  // canvas rect's top-left on screen
};

class CanvasConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CanvasConversion, FitsLetterboxedAndRoundTrips) {
    const ConversionCase c = GetParam();
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(c.w, c.h));
    EXPECT_EQ(r.ScreenWidth(), c.w);
    EXPECT_EQ(r.ScreenHeight(), c.h);
    EXPECT_NEAR(r.CanvasScale(), c.scale, 1e-4);

    // Canvas top-left corner, centre and bottom-right corner.
    Vector2 tl = r.CanvasToScreen({-540, 960});
    // The canvas is 1080 x 1920 with its origin in the centre and y up, so (-540, 960) is its
    // top-left corner and must land exactly where the bars end.
    EXPECT_NEAR(tl.x, c.offsetX, 1e-2);
    EXPECT_NEAR(tl.y, c.offsetY, 1e-2);
    Vector2 mid = r.CanvasToScreen({0, 0});
    EXPECT_NEAR(mid.x, c.w / 2.0f, 1e-2);
    EXPECT_NEAR(mid.y, c.h / 2.0f, 1e-2);
    Vector2 br = r.CanvasToScreen({540, -960});
    // The bars are equal on opposite sides, so the bottom-right corner sits one offset in from the
    // far edges.
    EXPECT_NEAR(br.x, c.w - c.offsetX, 1e-2);
    EXPECT_NEAR(br.y, c.h - c.offsetY, 1e-2);

    // y points up: the waste (above the centre, right of it) lands up and right on screen.
    Vector2 waste = r.CanvasToScreen({313, 579.9f});
    EXPECT_GT(waste.x, mid.x);
    EXPECT_LT(waste.y, mid.y);
    // Points on both sides of the centre on each axis, so a wrong sign or a lost offset in either
    // direction of the conversion shows up.
    for (Vector2 p : {Vector2{313, 579.9f}, Vector2{-459, 581}, Vector2{14, 581}, Vector2{-500, -900}}) {
        Vector2 s = r.CanvasToScreen(p);
        Vector2 back = r.ScreenToCanvas(s.x, s.y);
        EXPECT_NEAR(back.x, p.x, 1e-2);
        EXPECT_NEAR(back.y, p.y, 1e-2);
    }
}

// The square window is limited by its height: the canvas takes 1080 * 1000 / 1920 = 562.5 px of
// width, and (1000 - 562.5) / 2 = 218.75 px stay free on either side.
INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasConversion,
                         ::testing::Values(ConversionCase{1080, 1920, 1.0f, 0, 0},
                                           ConversionCase{720, 1280, 2.0f / 3.0f, 0, 0},
                                           // Taller than 9:16: bars above and below.
                                           ConversionCase{540, 1200, 0.5f, 0, 120},
                                           // Square and landscape: bars left and right.
                                           ConversionCase{1000, 1000, 1000.0f / 1920.0f, 218.75f, 0},
                                           ConversionCase{1920, 1080, 0.5625f, 656.25f, 0}));

TEST(Renderer, ResizeRelayoutsAndKeepsTextures) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    auto tex = TwoTone(4, 4, kRed, kRed);
    Sprite s(tex);
    // This first frame puts the texture to use at the old size, so the draw after Resize tests a
    // texture that has been drawn before.
    r.BeginFrame(Color::black());
    r.DrawSprite(s, {0, 0}, {100, 100});
    r.EndFrame();
    r.Resize(540, 960);
    EXPECT_EQ(r.ScreenWidth(), 540);
    EXPECT_NEAR(r.CanvasScale(), 0.5f, 1e-5);
    // The texture uploads again to the new back end.
    r.BeginFrame(Color::black());
    r.DrawSprite(s, {0, 0}, {100, 100});
    r.EndFrame();
    auto px = r.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 0}).Near(kRed));
    // The sprite spans -50 to 50, so 80 is background. Had the old scale of 1 been kept for
    // drawing, the sprite would reach 50 px from the centre and cover this probe, which lies 40 px
    // out.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {80, 0}).Near(kBlack));
}

TEST(Renderer, ScreenshotOfSceneHasLetterboxRectAndRotatedSprites) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(540, 1200));  // scale 0.5, 120 px bars above and below
    auto tex = TwoTone(40, 20, kBlue, kYellow);
    Sprite sprite(tex);
    r.BeginFrame(Color::green());
    // Covers x from -400 to -200 and y from 550 to 650; the probes below sit just inside and just
    // outside these edges.
    r.FillRect({-300, 600}, {200, 100}, Color::red());
    // Rotated 90 degrees counter-clockwise: the left (blue) half points down.
    r.DrawSprite(sprite, {200, -400}, {200, 100}, 90.0f);
    // Mirrored: blue on the right.
    r.DrawSprite(sprite, {-200, -400}, {200, 100}, 0.0f, -1.0f);
    // A card mid-turn: x scaled to 0.3.
    r.DrawSprite(sprite, {0, 300}, {200, 100}, 0.0f, 0.3f);
    r.EndFrame();

    auto path = TempFile("scene.png");
    // Removes the picture of an earlier run, so a screenshot that writes nothing cannot pass on
    // the old file.
    std::filesystem::remove(path);
    ASSERT_TRUE(r.Screenshot(path));
    SDL_Surface* raw = IMG_Load(path.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    engine::render::SurfacePtr shot(raw);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 1200);

    EXPECT_TRUE(PixelAt(shot.get(), 270, 60).Near(kBlack)) << PixelAt(shot.get(), 270, 60);      // top bar
    EXPECT_TRUE(PixelAt(shot.get(), 270, 1150).Near(kBlack)) << PixelAt(shot.get(), 270, 1150);  // bottom bar
    // The bar ends at y = 120, so a probe at 125 catches one that is more than 5 px too tall.
    EXPECT_TRUE(PixelAt(shot.get(), 270, 125).Near(kGreen));  // just inside the canvas
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {0, 0}).Near(kGreen));

    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-300, 600}).Near(kRed));
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-390, 630}).Near(kRed));
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-300, 670}).Near(kGreen));  // above the rect
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-180, 600}).Near(kGreen));  // right of it

    // After the quarter turn the sprite covers x 150 to 250 and y -500 to -300. Blue must be in
    // the lower half; a clockwise turn would swap the two colours.
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {200, -450}).Near(kBlue))
        << CanvasPixel(r, shot.get(), {200, -450});
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {200, -350}).Near(kYellow));
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {270, -400}).Near(kGreen));  // rotated: only 100 wide now

    // Unmirrored, blue would be on the left, at -250.
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-250, -400}).Near(kYellow));
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-150, -400}).Near(kBlue));

    // At 0.3 the 200 wide sprite shrinks to 60, from -30 to 30, so both halves are still seen at
    // -20 and 20 while 45 is already background.
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {-20, 300}).Near(kBlue));
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {20, 300}).Near(kYellow));
    EXPECT_TRUE(CanvasPixel(r, shot.get(), {45, 300}).Near(kGreen));
}

TEST(Renderer, NineSliceKeepsCornersAndStretchesCentre) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    // The slice borders match the painted red frame exactly, so red on screen marks the border
    // pieces and blue marks the stretched centre.
    Sprite panel(Framed(30, 10, kRed, kBlue), {0, 0, 0, 0}, SpriteBorder{10, 10, 10, 10});
    r.BeginFrame(Color::black());
    // Covers x from -150 to 150 and y from -75 to 75. Stretching the whole texture instead would
    // make the red frame 100 wide at the sides and 50 tall at the top and bottom.
    r.DrawSliced(panel, {0, 0}, {300, 150});
    // Smaller than its borders: the borders shrink to fit instead of overlapping.
    r.DrawSliced(panel, {0, -500}, {10, 10});
    r.EndFrame();
    auto px = r.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-145, 0}).Near(kRed));   // 5 units in from the left edge
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-125, 0}).Near(kBlue));  // 25 in: a stretched border would be red
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 70}).Near(kRed));
    // 20 units below the top edge: past the 10 unit border, but still within the 50 a plain
    // stretch would paint red.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 55}).Near(kBlue));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {145, -70}).Near(kRed));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 0}).Near(kBlue));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {155, 0}).Near(kBlack));
    // Two 10 unit borders meet in a 10 unit panel, so each gets 5 and no blue centre is left. The
    // panel ends at -505, which makes the next probe background.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, -500}).Near(kRed));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, -507}).Near(kBlack));
}

// A fill setting with points that must be painted and points that must stay background. Either
// list may be empty, as for a fill of nothing or of everything.
struct FillCase {
    const char* name;
    FillSpec fill;
    std::vector<Vector2> filled;  // offsets from the image centre (image is 200 x 200)
    std::vector<Vector2> empty;
};

TEST(Renderer, FillAmountShowsTheRightPart) {
    // The third value of a fill picks where it starts: 0 is left or bottom and 1 is right or top
    // for the straight fills, while the radial cases use 0 for the bottom and 2 for the top. An
    // amount of 0.25 from the left of a 200 wide image paints -100 to -50, so -60 is filled and
    // -40 is not.
    const std::vector<FillCase> cases = {
        {"horizontal from left",
         {FillMethod::Horizontal, 0.25f, 0, true},
         {{-90, 0}, {-60, 90}},
         {{-40, 0}, {50, 0}}},
        {"horizontal from right", {FillMethod::Horizontal, 0.5f, 1, true}, {{10, 0}, {90, -90}}, {{-10, 0}}},
        {"vertical from bottom",
         {FillMethod::Vertical, 0.3f, 0, true},
         {{0, -90}, {80, -45}},
         {{0, -30}, {0, 50}}},
        {"vertical from top", {FillMethod::Vertical, 0.5f, 1, true}, {{0, 90}, {0, 10}}, {{0, -10}}},
        // From the top, clockwise: a quarter covers the top-right quadrant.
        {"radial quarter from top cw",
         {FillMethod::Radial360, 0.25f, 2, true},
         {{40, 40}, {80, 10}, {10, 80}},
         {{-40, 40}, {40, -40}, {-40, -40}}},
        {"radial quarter from top ccw",
         {FillMethod::Radial360, 0.25f, 2, false},
         {{-40, 40}, {-80, 10}},
         {{40, 40}, {-40, -40}}},
        // Three quarters from the bottom, clockwise: bottom -> left -> top -> right; the bottom-right stays
        // empty.
        {"radial three quarters from bottom",
         {FillMethod::Radial360, 0.75f, 0, true},
         {{-40, -40}, {-40, 40}, {40, 40}},
         {{40, -40}}},
        {"radial nothing", {FillMethod::Radial360, 0.0f, 0, true}, {}, {{40, 40}, {-40, -40}}},
        {"radial full", {FillMethod::Radial360, 1.0f, 0, true}, {{40, 40}, {-40, -40}, {90, -90}}, {}},
    };
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    Sprite white(Texture::White());
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A white texture tinted red and an image with no texture must cover the same area, so
        // both are held to the same points.
        for (bool textured : {true, false}) {
            SCOPED_TRACE(textured ? "textured" : "plain colour");
            r.BeginFrame(Color::black());
            r.DrawFilled(textured ? white : Sprite{}, {100, 200}, {200, 200}, c.fill, Color::red());
            r.EndFrame();
            auto px = r.ReadPixels();
            ASSERT_TRUE(px);
            // The image is centred on (100, 200) rather than the origin, so a fill that ignores
            // the position fails as well.
            for (Vector2 p : c.filled)
                EXPECT_TRUE(CanvasPixel(r, px.get(), Vector2{100, 200} + p).Near(kRed))
                    << p.x << "," << p.y << " " << CanvasPixel(r, px.get(), Vector2{100, 200} + p);
            for (Vector2 p : c.empty)
                EXPECT_TRUE(CanvasPixel(r, px.get(), Vector2{100, 200} + p).Near(kBlack))
                    << p.x << "," << p.y;
        }
    }
}

TEST(Renderer, ClipRectsNestAndPop) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    r.BeginFrame(Color::black());
    r.PushClip({0, 0}, {400, 400});     // x, y in [-200, 200]
    r.PushClip({200, 0}, {200, 1000});  // x in [100, 300] -> with the outer: [100, 200]
    // The fill covers the whole canvas, so the clips alone decide where red appears.
    r.FillRect({0, 0}, {1080, 1920}, Color::red());
    r.PopClip();
    // The band runs over the full canvas width; blue between -200 and 200 only shows that popping
    // the inner clip brought the outer one back.
    r.FillRect({0, -150}, {1080, 20}, Color::blue());  // outer clip only
    r.PopClip();
    r.FillRect({0, -300}, {1080, 20}, Color::green());  // no clip
    EXPECT_EQ(r.ClipDepth(), 0);
    // The draws are finished by now, so the extra pop can only affect the clip stack.
    r.PopClip();  // unbalanced: ignored with a warning
    r.EndFrame();
    auto px = r.ReadPixels();
    ASSERT_TRUE(px);
    // x = 150 lies in both clips, 50 only in the outer one and 250 only in the inner one, so the
    // three probes tell an intersection from either clip alone.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {150, 0}).Near(kRed));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {50, 0}).Near(kBlack));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {250, 0}).Near(kBlack));
    // The inner clip reaches up to y = 500, so only the outer clip's edge at 200 keeps this point
    // black.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {150, 250}).Near(kBlack));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-190, -150}).Near(kBlue));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-250, -150}).Near(kBlack));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-500, -300}).Near(kGreen));
}

TEST(Renderer, TintAndAlphaBlend) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    Sprite white(Texture::White());
    r.BeginFrame(Color::black());
    // Half-transparent red over black gives 0.5 * 255, about 128, with the target's alpha staying
    // at 255.
    r.DrawSprite(white, {-200, 0}, {100, 100}, 0, 1, 1, Color{1, 0, 0, 0.5f});
    r.FillRect({200, 0}, {100, 100}, Color{0, 0, 1, 0.5f});
    r.FillRoundedRect({0, 400}, {200, 100}, 40, Color::green());
    r.FillCircle({0, -400}, 50, Color::white());
    r.DrawRectOutline({0, 800}, {200, 100}, 10, Color::white());
    // Additive light over the half-blue square: red adds, blue stays.
    r.SetBlendMode(engine::render::BlendMode::Additive);
    r.DrawSprite(white, {200, 0}, {40, 40}, 0, 1, 1, Color{1, 0, 0, 0.5f});
    // At y 25 to 35 this bar lies clear of the sprite, which ends at 20, but inside the blue
    // square, so it adds its light to blue alone.
    r.FillRect({200, 30}, {20, 10}, Color{0, 1, 0, 0.5f});
    r.FillRect({200, -30}, {20, 10}, Color::green());  // opaque light adds too
    // Back to normal blending, so the additive mode does not stay set on the renderer.
    r.SetBlendMode(engine::render::BlendMode::Alpha);
    r.EndFrame();
    auto px = r.ReadPixels();
    ASSERT_TRUE(px);
    // The tolerance is cut to 3 because the blended values are the point here; the default of 12
    // would hide a small blending error.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-200, 0}).Near({128, 0, 0, 255}, 3))
        << CanvasPixel(r, px.get(), {-200, 0});
    EXPECT_TRUE(CanvasPixel(r, px.get(), {200, 40}).Near({0, 0, 128, 255}, 3));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {200, 0}).Near({128, 0, 128, 255}, 3))
        << CanvasPixel(r, px.get(), {200, 0});
    EXPECT_TRUE(CanvasPixel(r, px.get(), {200, 30}).Near({0, 128, 128, 255}, 3))
        << CanvasPixel(r, px.get(), {200, 30});
    EXPECT_TRUE(CanvasPixel(r, px.get(), {200, -30}).Near({0, 255, 128, 255}, 3))
        << CanvasPixel(r, px.get(), {200, -30});
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 400}).Near(kGreen));
    // The corner arc has its centre at (-60, 410) and radius 40. This point is 37 away on both
    // axes, about 52 in all, so it falls outside the arc though inside the plain rectangle.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-97, 447}).Near(kBlack));  // rounded-off corner
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-90, 400}).Near(kGreen));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, -400}).Near(kWhite));
    // Inside the circle's bounding square but about 64 from its centre, beyond the radius of 50.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {45, -445}).Near(kBlack));
    // The 10 unit line lies within the rectangle, from -100 to -90 at the left and from 840 to 850
    // at the top, and the middle stays empty.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-95, 800}).Near(kWhite));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 845}).Near(kWhite));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 800}).Near(kBlack));
}

TEST(Renderer, TexturesOutliveARendererAndUploadToTheNext) {
    auto tex = TwoTone(8, 8, kYellow, kYellow);
    // The renderer is destroyed at the end of each round while tex lives on, so the second round
    // must draw it through a new back end.
    for (int round = 0; round < 2; ++round) {
        Renderer r;
        ASSERT_TRUE(r.InitHeadless(200, 200));
        r.BeginFrame(Color::black());
        r.DrawSprite(Sprite(tex), {0, 0}, {400, 400});
        r.EndFrame();
        auto px = r.ReadPixels();
        // The canvas scale is 200 / 1920, so the 400 unit sprite covers about 42 px around the
        // centre pixel.
        EXPECT_TRUE(PixelAt(px.get(), 100, 100).Near(kYellow)) << "round " << round;
    }
    // Replacing pixels re-uploads.
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(200, 200));
    r.BeginFrame(Color::black());
    r.DrawSprite(Sprite(tex), {0, 0}, {400, 400});
    auto blue = TwoTone(8, 8, kBlue, kBlue);
    // Replaced between two draws of the same frame: the second draw must show the new pixels even
    // though the texture was already used in this frame.
    ASSERT_TRUE(tex->Replace(blue->Pixels()));
    r.DrawSprite(Sprite(tex), {0, 0}, {400, 400});
    r.EndFrame();
    auto px = r.ReadPixels();
    EXPECT_TRUE(PixelAt(px.get(), 100, 100).Near(kBlue));
    // The renderers of the loop are gone, so Main must name the one alive now.
    EXPECT_EQ(Renderer::Main(), &r);
}

TEST(Renderer, TextureFromSurfaceConvertsFormat) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 20, 30));
    auto tex = Texture::FromSurface(s);
    // The source is freed before the probes, so the texture has to hold pixels of its own.
    SDL_FreeSurface(s);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 3);
    EXPECT_EQ(tex->Height(), 2);
    // The source has no alpha channel, so 255 must be filled in, and the other channels must match
    // exactly. The cast is needed because locking a surface takes a non-const pointer.
    EXPECT_TRUE(PixelAt(const_cast<SDL_Surface*>(tex->Pixels()), 2, 1).Near({10, 20, 30, 255}, 0));
    // A null surface and a zero width both give a null texture rather than an empty one.
    EXPECT_EQ(Texture::FromSurface(static_cast<const SDL_Surface*>(nullptr)), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 4, nullptr), nullptr);
}

TEST(Renderer, PartialFramesFillTheirAreaAroundAndInsideTheCanvas) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(200, 200));  // bars left and right of a 112 x 200 canvas
    r.BeginFrame(Color::red());
    r.EndFrame();
    // Set after the full frame, whose bars are black, so white bars can only come from the partial
    // frames.
    r.SetLetterboxColor(Color::white());
    // Two bands across the target; nothing is drawn in them.
    r.BeginPartialFrame({0, 50, 200, 20}, Color::green());
    // A second area with its own colour joins the same frame; one EndFrame closes both.
    r.BeginPartialFrame({0, 150, 200, 10}, Color{0, 0, 1, 1});
    r.EndFrame();
    auto px = r.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_TRUE(PixelAt(px.get(), 10, 60).Near(kWhite)) << "the bar within the first area";
    EXPECT_TRUE(PixelAt(px.get(), 100, 60).Near(kGreen)) << "the canvas within the first area";
    EXPECT_TRUE(PixelAt(px.get(), 100, 155).Near(kBlue));
    EXPECT_TRUE(PixelAt(px.get(), 195, 155).Near(kWhite));
    // Row 100 lies between the two areas, so the black bar and the red canvas of the first frame
    // must still be there.
    EXPECT_TRUE(PixelAt(px.get(), 10, 100).Near(kBlack)) << "outside the areas: kept";
    EXPECT_TRUE(PixelAt(px.get(), 100, 100).Near(kRed));
}
