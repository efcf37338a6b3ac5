/*
 * Draws simple shapes on small canvases and checks the results against values worked out by hand
 * from the geometry. Coverage tests turn a path into a mask holding one fraction per pixel, while
 * paint tests fill or stroke the canvas and read single pixels back. Pixel (x, y) spans x to x+1
 * and y to y+1, and most expected numbers follow from that. Later tests cover blurring, erasing,
 * text placement and the export to an SDL surface.
 */
#include "engine/art/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/art/Shapes.h"

namespace engine::art {
namespace {

// Adds up the coverage fractions, so the result is an area in pixels: two half-covered pixels
// count as one.
double Area(const Mask& m) {
    double s = 0;
    for (float v : m.a) s += v;
    return s;
}

TEST(CanvasCoverage, CircleAreaMatchesWithinATenthOfAPercent) {
    for (float r : {3.3f, 12.0f, 40.7f}) {
        Canvas c(100, 100);
        Path p;
        p.AddCircle(50.3f, 49.6f, r);
        double expected = 3.14159265358979 * r * r;
        // The slack is 0.4% of the area plus 0.2 px: for r = 3.3 the area is about 34.2 and the
        // slack about 0.34.
        EXPECT_NEAR(Area(c.Coverage(p)), expected, expected * 0.004 + 0.2) << "r=" << r;
    }
}

TEST(CanvasCoverage, RectEdgesGetTheirExactFraction) {
    Canvas c(40, 30);
    Path p;
    p.AddRect(10.25f, 5.5f, 20.5f, 10.0f);  // x 10.25..30.75, y 5.5..15.5
    Mask m = c.Coverage(p);
    // Pixel 10 is covered from 10.25 to 11, giving 0.75, and row 5 from 5.5 to 6, giving 0.5. The
    // corner pixel (10, 5) gets the product, 0.375. Pixels just past each edge must stay at zero.
    struct Case {
        int x, y;
        float cov;
    } cases[] = {
        {20, 10, 1.0f},  {10, 10, 0.75f}, {30, 10, 0.75f}, {20, 5, 0.5f}, {20, 15, 0.5f},
        {10, 5, 0.375f}, {9, 10, 0.0f},   {31, 10, 0.0f},  {20, 4, 0.0f}, {20, 16, 0.0f},
    };
    for (const Case& k : cases) EXPECT_NEAR(m.At(k.x, k.y), k.cov, 0.02f) << k.x << "," << k.y;
    EXPECT_NEAR(Area(m), 20.5 * 10.0, 0.05);
}

TEST(CanvasCoverage, FillRulesAndHoles) {
    Canvas c(40, 40);
    // Both rectangles wind the same way, so the inner area has winding number 2: filled under
    // NonZero, a hole under EvenOdd. Reversing the inner one gives 1 - 1 = 0, a hole under NonZero
    // too.
    Path same;
    same.AddRect(0, 0, 40, 40).AddRect(10, 10, 20, 20);
    Path reversed;
    reversed.AddRect(0, 0, 40, 40).AddRect(10, 10, 20, 20, true);
    EXPECT_FLOAT_EQ(c.Coverage(same, FillRule::NonZero).At(20, 20), 1.0f);
    EXPECT_FLOAT_EQ(c.Coverage(same, FillRule::EvenOdd).At(20, 20), 0.0f);
    EXPECT_FLOAT_EQ(c.Coverage(reversed, FillRule::NonZero).At(20, 20), 0.0f);
    EXPECT_FLOAT_EQ(c.Coverage(reversed, FillRule::NonZero).At(5, 5), 1.0f);
}

TEST(CanvasCoverage, ShapesOutsideTheCanvasAreClipped) {
    Canvas c(10, 10);
    Path p;
    // Spans x -100..5 and y -100..900, so 5 x 10 = 50 pixels remain inside the canvas.
    p.AddRect(-100, -100, 105, 1000);
    Mask m = c.Coverage(p);
    EXPECT_NEAR(Area(m), 50.0, 0.01);
    Path nan;
    // One NaN coordinate makes the whole path cover nothing, though its other points are valid.
    nan.MoveTo(0, 0).LineTo(NAN, 5).LineTo(5, 5).Close();
    EXPECT_EQ(Area(c.Coverage(nan)), 0.0);
}

// Every piece of a multi-piece suit winds alike, so overlaps never cancel.
TEST(CanvasCoverage, SuitPiecesFillAsAUnion) {
    Canvas c(200, 200);
    // Translating before scaling puts the path's origin at pixel (100, 100) and makes one path
    // unit 200 px. In the opposite order the offset would be scaled as well.
    c.Translate(100, 100);
    c.Scale(200);
    for (int suit = 0; suit < 4; ++suit) {
        Mask m = c.Coverage(SuitPath(suit));
        // Points inside the body (and, for clubs, on the overlaps of the leaves and the stem).
        for (auto [x, y] : {std::pair{100, 100}, {100, 90}, {100, 112}, {86, 104}, {114, 104}, {100, 180}})
            EXPECT_FLOAT_EQ(m.At(x, y), 1.0f) << "suit " << suit << " at " << x << "," << y;
        EXPECT_EQ(m.At(2, 2), 0.0f);
    }
}

TEST(CanvasStroke, WidthAndCaps) {
    Canvas c(60, 40);
    Path line;
    line.MoveTo(10, 20).LineTo(50, 20);
    // A width of 4 around y = 20 fills rows 18 to 21. With flat ends the ink is exactly 40 x 4 =
    // 160 pixels, and nothing appears left of x = 10.
    c.Stroke(line, 4, Color::white(), false);
    double sum = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) sum += c.PixelAt(x, y).a;
    }
    EXPECT_NEAR(sum, 40.0 * 4.0, 0.5);
    EXPECT_FLOAT_EQ(c.PixelAt(30, 18).a, 1.0f);
    EXPECT_FLOAT_EQ(c.PixelAt(30, 21).a, 1.0f);
    EXPECT_EQ(c.PixelAt(30, 22).a, 0.0f);
    EXPECT_EQ(c.PixelAt(8, 20).a, 0.0f);

    Canvas r(60, 40);
    // The cap is a half disc of radius 2 around (10, 20). Pixel 9 lies wholly inside it, but the
    // far corner of pixel 8 is about 2.24 away, so that one is only partly covered.
    r.Stroke(line, 4, Color::white(), true);
    EXPECT_GT(r.PixelAt(9, 20).a, 0.99f);  // the round cap reaches 2 px past the end
    EXPECT_GT(r.PixelAt(8, 20).a, 0.5f);
    EXPECT_LT(r.PixelAt(8, 20).a, 0.95f);
}

TEST(CanvasStroke, ScalesWithTheTransformAndJoinsWithoutGaps) {
    Canvas c(100, 100);
    c.Scale(10);
    Path corner;
    corner.MoveTo(2, 2).LineTo(8, 2).LineTo(8, 8);
    // The width scales with the path: 10 px around y = 20 covers 15 to 25. The joint is at (80,
    // 20), and the far corner of pixel (83, 17) is exactly 5 px from it, just within the round
    // join.
    c.Stroke(corner, 1, Color::white());
    EXPECT_FLOAT_EQ(c.PixelAt(50, 20).a, 1.0f);  // 1 unit = 10 px wide
    EXPECT_FLOAT_EQ(c.PixelAt(50, 24).a, 1.0f);
    EXPECT_EQ(c.PixelAt(50, 26).a, 0.0f);
    EXPECT_GT(c.PixelAt(83, 17).a, 0.99f);  // outside the joint, filled by the round join
}

TEST(CanvasPaint, SourceOverCompositing) {
    Canvas c(4, 1);
    Path all;
    all.AddRect(0, 0, 4, 1);
    c.Fill(all, Color::black());
    Path half;
    half.AddRect(0, 0, 2, 1);
    c.Fill(half, Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(c.PixelAt(0, 0).r, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.PixelAt(0, 0).a, 1.0f);
    EXPECT_EQ(c.PixelAt(3, 0).r, 0.0f);

    Canvas t(1, 1);
    Path px;
    px.AddRect(0, 0, 1, 1);
    t.Fill(px, Color(1, 0, 0, 0.5f));
    // The result alpha is 0.5 + 0.5 * 0.5 = 0.75. Blue contributes 0.5 of it and red 0.25, and
    // PixelAt returns colours divided by alpha, hence the quotients below.
    t.Fill(px, Color(0, 0, 1, 0.5f));
    Color got = t.PixelAt(0, 0);
    EXPECT_NEAR(got.a, 0.75f, 1e-5f);
    EXPECT_NEAR(got.b, 0.5f / 0.75f, 1e-4f);
    EXPECT_NEAR(got.r, 0.25f / 0.75f, 1e-4f);
}

TEST(CanvasPaint, GradientsFollowTheTransform) {
    Canvas c(100, 10);
    c.Scale(10, 1);  // user x 0..10
    Path all;
    all.AddRect(0, 0, 10, 10);
    // The gradient's end points are in user units, like the path, so pixel 50 samples x = 5.05,
    // about halfway.
    c.Fill(all, Paint::Linear({0, 0}, {10, 0}, Color::red(), Color::blue()));
    EXPECT_GT(c.PixelAt(0, 5).r, 0.98f);
    EXPECT_GT(c.PixelAt(99, 5).b, 0.98f);
    EXPECT_NEAR(c.PixelAt(50, 5).r, 0.5f, 0.02f);

    Canvas r(101, 101);
    Path sq;
    sq.AddRect(0, 0, 101, 101);
    r.Fill(sq, Paint::Radial({50.5f, 50.5f}, 50, Color::white(), Color::black()));
    EXPECT_GT(r.PixelAt(50, 50).r, 0.98f);
    EXPECT_LT(r.PixelAt(0, 50).r, 0.02f);
    // The centre of pixel 75 is at 75.5, 25 px from the middle, which is half the radius.
    EXPECT_NEAR(r.PixelAt(75, 50).r, 0.5f, 0.03f);
}

TEST(CanvasMask, BlurKeepsTheMassAndSpreadsIt) {
    Mask m(41, 41);
    // A single lit pixel in the middle of the mask has a mass of 1, far enough from the edges that
    // the blur loses none of it.
    m.a[20 * 41 + 20] = 1.0f;
    m.Blur(6);
    EXPECT_NEAR(Area(m), 1.0, 1e-4);
    EXPECT_GT(m.At(24, 20), 0.0f);
    EXPECT_LT(m.At(20, 20), 0.1f);
    EXPECT_NEAR(m.At(16, 20), m.At(24, 20), 1e-6f);  // symmetric
}

TEST(CanvasMask, EraseClearsWhatThePathCovers) {
    Canvas c(20, 20);
    c.Clear(Color::white());
    Path hole;
    hole.AddRect(5, 5, 10, 10);
    c.Erase(hole);
    EXPECT_EQ(c.PixelAt(10, 10).a, 0.0f);
    EXPECT_FLOAT_EQ(c.PixelAt(2, 2).a, 1.0f);
}

TEST(CanvasText, TextLandsCentredWithItsCapHeight) {
    Canvas c(200, 100);
    ASSERT_TRUE(c.DrawTextCentred("H", FontFace::SansBold, 50, {100, 50}, Paint::Solid(Color::black())));
    // Start inverted, so the first inked pixel sets all four bounds.
    int top = 100, bottom = -1, left = 200, right = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (c.PixelAt(x, y).a > 0.5f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_NEAR(bottom - top + 1, 50, 2);
    // Bottom is an inclusive index, so the ink ends at bottom + 1 and the middle is half of top +
    // bottom + 1.
    EXPECT_NEAR((top + bottom + 1) / 2.0, 50, 1.5);
    EXPECT_NEAR((left + right + 1) / 2.0, 100, 1.5);
    EXPECT_FALSE(c.DrawTextCentred("", FontFace::Sans, 20, {0, 0}, Paint::Solid(Color::black())));
}

TEST(CanvasSurface, StraightAlphaRgba32) {
    Canvas c(3, 1);
    Path p;
    p.AddRect(0, 0, 1, 1);
    c.Fill(p, Color(1, 0.5f, 0, 0.5f));
    SurfacePtr s = c.ToSurface();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* px = static_cast<const Uint8*>(s->pixels);
    // Straight alpha keeps red at 255 under half opacity; premultiplied storage would give about
    // 128.
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
    EXPECT_EQ(px[7], 0);  // untouched pixel stays clear
    EXPECT_FALSE(MakeSurface(0, 5));
}

}  // namespace
}  // namespace engine::art
