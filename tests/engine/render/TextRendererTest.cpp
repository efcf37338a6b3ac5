#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::Vector2;
using engine::render::FontFamily;
using engine::render::Renderer;
using engine::render::TextFormat;
using namespace rendertest;

TEST(TextRenderer, MeasuresLinesInCanvasUnitsIndependentOfWindow) {
    Renderer big, small;
    ASSERT_TRUE(big.InitHeadless(1080, 1920));
    ASSERT_TRUE(small.InitHeadless(360, 640));
    ASSERT_TRUE(big.Text().Available());
    TextFormat f;
    f.size = 40;
    Vector2 w1 = big.Text().MeasureLine("W", f);
    Vector2 w2 = big.Text().MeasureLine("WW", f);
    EXPECT_GT(w1.x, 20.0f);
    EXPECT_NEAR(w2.x, 2 * w1.x, 2.0f);
    EXPECT_NEAR(w1.y, 40 * 1.16f, 6.0f);  // DejaVu's line box is a little over the size
    EXPECT_EQ(small.Text().MeasureLine("Score: 120", f), big.Text().MeasureLine("Score: 120", f));

    Vector2 empty = big.Text().MeasureLine("", f);
    EXPECT_EQ(empty.x, 0.0f);
    EXPECT_EQ(empty.y, w1.y);

    TextFormat twice = f;
    twice.size = 80;
    EXPECT_NEAR(big.Text().MeasureLine("Moves", twice).x, 2 * big.Text().MeasureLine("Moves", f).x, 3.0f);
    TextFormat bold = f;
    bold.bold = true;
    EXPECT_GT(big.Text().MeasureLine("Moves", bold).x, big.Text().MeasureLine("Moves", f).x);
    TextFormat mono = f;
    mono.family = FontFamily::Mono;
    EXPECT_NEAR(big.Text().MeasureLine("iiii", mono).x, big.Text().MeasureLine("WWWW", mono).x, 1.5f);

    // Suits and other non-ASCII text measure (DejaVu carries the suit symbols).
    EXPECT_GT(big.Text().MeasureLine("\xE2\x99\xA0\xE2\x99\xA5", f).x, 20.0f);

    auto m = big.Text().Metrics(f);
    EXPECT_GT(m.ascent, m.descent);
    EXPECT_NEAR(m.ascent + m.descent, m.height, 1.0f);
    EXPECT_GE(m.lineSkip, m.height - 1.0f);
}

TEST(TextRenderer, ShapesEachMeasuredLineOnce) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(270, 480));
    TextFormat f;
    f.size = 40;
    const std::size_t before = r.Text().ShapedLines();
    const Vector2 first = r.Text().MeasureLine("Score 120", f);
    EXPECT_EQ(r.Text().MeasureLine("Score 120", f).x, first.x);
    EXPECT_EQ(r.Text().ShapedLines(), before + 1) << "the second measure comes from the cache";
    // Another text, size or face is shaped on its own and keeps its own width.
    TextFormat big = f, bold = f;
    big.size = 80;
    bold.bold = true;
    EXPECT_GT(r.Text().MeasureLine("Score 1200", f).x, first.x);
    EXPECT_NEAR(r.Text().MeasureLine("Score 120", big).x, 2 * first.x, 3.0f);
    EXPECT_GT(r.Text().MeasureLine("Score 120", bold).x, first.x);
    EXPECT_EQ(r.Text().ShapedLines(), before + 4);
    EXPECT_EQ(r.Text().MeasureLine("Score 120", f).x, first.x);
}

TEST(TextRenderer, DrawsAtThePivotAndCachesLines) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(540, 960));  // scale 0.5: glyphs rasterised at half size
    TextFormat f;
    f.size = 80;
    f.bold = true;
    r.BeginFrame(Color::black());
    std::size_t before = r.Text().RasterisedLines();
    // Top-left pivot at (-400, 400); a block of full-height bars.
    Vector2 box = r.Text().DrawLine("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", f, {-400, 400}, Color::red());
    r.Text().DrawLine("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", f, {-400, 400}, Color::red());
    EXPECT_EQ(r.Text().RasterisedLines(), before + 1);
    // Centred at (200, -200), half transparent green.
    r.Text().DrawLine("\xE2\x96\x88", f, {200, -200}, Color{0, 1, 0, 0.5f}, {{0.5f, 0.5f}});
    r.EndFrame();
    auto px = r.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_GT(box.x, 100.0f);
    Rgba inside = CanvasPixel(r, px.get(), {-400 + box.x / 2, 400 - box.y / 2});
    EXPECT_TRUE(inside.Near(kRed, 40)) << inside;
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-400 + box.x + 20, 400 - box.y / 2}).Near(kBlack));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-420, 400 - box.y / 2}).Near(kBlack));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-400 + box.x / 2, 420}).Near(kBlack));
    Rgba half = CanvasPixel(r, px.get(), {200, -200});
    EXPECT_TRUE(half.Near({0, 128, 0, 255}, 20)) << half;

    // A new window size rasterises again at the new pixel size.
    r.Resize(1080, 1920);
    r.BeginFrame(Color::black());
    r.Text().DrawLine("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", f, {-400, 400}, Color::red());
    r.EndFrame();
    EXPECT_EQ(r.Text().RasterisedLines(), before + 3);
}

TEST(TextRenderer, CacheIsBounded) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(270, 480));
    r.Text().SetCacheLimit(4);
    TextFormat f;
    r.BeginFrame(Color::black());
    for (int i = 0; i < 10; ++i) r.Text().DrawLine(std::to_string(i), f, {0, 0}, Color::white());
    EXPECT_EQ(r.Text().CachedLines(), 4u);
    std::size_t n = r.Text().RasterisedLines();
    r.Text().DrawLine("9", f, {0, 0}, Color::white());  // most recent: still cached
    EXPECT_EQ(r.Text().RasterisedLines(), n);
    r.Text().DrawLine("0", f, {0, 0}, Color::white());  // evicted long ago
    EXPECT_EQ(r.Text().RasterisedLines(), n + 1);
    r.EndFrame();
}

TEST(TextRenderer, CacheStaysUnderItsByteBound) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    const std::size_t bound = 1024 * 1024;
    r.Text().SetCacheByteLimit(bound);
    TextFormat f;
    f.size = 48;
    r.BeginFrame(Color::black());
    // A clock that changes every second: each line is new, none comes back.
    for (int s = 0; s < 300; ++s) {
        r.Text().DrawLine("Time 12:" + std::to_string(s / 60) + ":" + std::to_string(s % 60), f, {0, 0},
                          Color::white());
        ASSERT_LE(r.Text().CachedBytes(), bound) << "after " << s + 1 << " lines";
    }
    EXPECT_GT(r.Text().CachedLines(), 1u);
    EXPECT_LT(r.Text().CachedLines(), 300u);
    // A line larger than the whole bound is still kept while it is the one drawn.
    r.Text().SetCacheByteLimit(1);
    r.Text().DrawLine("a wide line of text", f, {0, 0}, Color::white());
    EXPECT_EQ(r.Text().CachedLines(), 1u);
    r.EndFrame();
}

TEST(TextRenderer, UnusedFontsCloseAndTextStaysTheSame) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(540, 960));
    TextFormat f;
    f.size = 44;
    TextFormat bold = f;
    bold.bold = true;
    const Vector2 measured = r.Text().MeasureLine("Moves 12", f);
    auto draw = [&](const char* line, const TextFormat& format) {
        r.BeginFrame(Color::black());
        r.Text().DrawLine(line, format, {-200, 0}, Color::white(), {{0, 0.5f}});
        r.EndFrame();
        return r.ReadPixels();
    };
    auto first = draw("Moves 12", f);
    draw("Score", bold);
    ASSERT_GE(r.Text().OpenFonts(), 3u);  // 44 to measure, 22 to draw, bold 22 and 44

    EXPECT_EQ(r.Text().CloseUnusedFonts(), 0u);  // all were used since the last look
    draw("Score", bold);                         // measured and drawn before: no font needed
    EXPECT_GE(r.Text().CloseUnusedFonts(), 3u);
    EXPECT_EQ(r.Text().OpenFonts(), 0u);
    // Measures and the line already drawn come from the caches, the same as before.
    EXPECT_EQ(r.Text().MeasureLine("Moves 12", f), measured);
    auto again = draw("Moves 12", f);
    EXPECT_EQ(std::memcmp(first->pixels, again->pixels, static_cast<std::size_t>(first->pitch) * first->h),
              0);
    // A new line opens its font again.
    const std::size_t open = r.Text().OpenFonts();
    draw("Moves 13", f);
    EXPECT_GT(r.Text().OpenFonts(), open);
    EXPECT_GT(r.Text().MeasureLine("Moves 13", f).x, 0.0f);
}
