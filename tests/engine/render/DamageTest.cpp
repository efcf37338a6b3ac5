// Changed areas of a frame: the region's union and clipping, the tracker's
// comparison of two frames, and the renderer's recording of footprints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::render::DamageRegion;
using engine::render::DamageTracker;
using engine::render::Footprint;
using engine::render::Renderer;
using engine::render::Sprite;
using engine::render::Texture;

namespace {

// SDL_Rect is a plain C struct with no equality operator, so the fields are compared one by one.
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Writes the rects in the order the region holds them, so an expected string pins their order as
// well as their sizes. An empty region gives "".
std::string Show(const DamageRegion& d) {
    std::string out;
    for (const SDL_Rect& r : d.Rects())
        out += "[" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
               std::to_string(r.h) + "]";
    return out;
}

struct RegionCase {
    std::string name;
    std::vector<SDL_Rect> added;
    std::string expected;
};

}  // namespace

TEST(DamageRegion, OverlappingAndTouchingRectsMergeDisjointOnesStayApart) {
    // In the three-rect case the last rect spans x 5 to 35 and so overlaps both earlier ones,
    // which were 20 apart. The result has to be their joint box, x 0 to 40 and y 0 to 10, not two
    // overlapping rects.
    const std::vector<RegionCase> cases = {
        {"empty rects are ignored", {{5, 5, 0, 10}, {5, 5, 10, -1}}, ""},
        {"overlap: the bounding box", {{0, 0, 10, 10}, {5, 5, 10, 10}}, "[0,0 15x15]"},
        {"shared edge: one rect", {{0, 0, 10, 10}, {10, 0, 10, 10}}, "[0,0 20x10]"},
        {"apart: two rects", {{0, 0, 10, 10}, {50, 50, 10, 10}}, "[0,0 10x10][50,50 10x10]"},
        {"a merge that reaches a third rect",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 0, 30, 4}},
         "[0,0 40x10]"},
        {"inside another: unchanged", {{0, 0, 100, 100}, {10, 10, 5, 5}}, "[0,0 100x100]"},
    };
    for (const auto& c : cases) {
        DamageRegion d;
        for (const SDL_Rect& r : c.added) d.Add(r);
        EXPECT_EQ(Show(d), c.expected) << c.name;
    }
}

TEST(DamageRegion, ManyRectsCollapseIntoOneAndClippingKeepsTheInside) {
    DamageRegion d;
    // The <= adds one rect more than kMaxRects. Each is 5 wide at steps of 20, so none touch and
    // only the limit can force the collapse.
    for (int i = 0; i <= static_cast<int>(DamageRegion::kMaxRects); ++i) d.Add({i * 20, i * 20, 5, 5});
    ASSERT_EQ(d.Rects().size(), 1u);
    // The last rect starts at 8 * 20 = 160 and ends at 165, so this number holds for a kMaxRects
    // of 8 and must change with it.
    EXPECT_TRUE(Same(d.Rects()[0], {0, 0, 165, 165}));

    DamageRegion e;
    e.Add({-10, -10, 30, 30});
    e.Add({90, 90, 30, 30});
    e.Add({200, 0, 10, 10});
    // The first rect loses its negative part and ends at 20, the second is cut from 30 to 10 a
    // side, and the third starts at x 200 and is dropped.
    e.Clip({0, 0, 100, 100});
    EXPECT_EQ(Show(e), "[0,0 20x20][90,90 10x10]");
    EXPECT_EQ(e.Area(), 400 + 100);
    EXPECT_TRUE(e.Intersects({15, 15, 10, 10}));
    // This rect lies between the two that are left, inside their common bounding box, so the test
    // must go rect by rect.
    EXPECT_FALSE(e.Intersects({40, 40, 10, 10}));
}

TEST(DamageTracker, OnlyWhatChangedAppearedVanishedOrRoseIsDamaged) {
    // Only the addresses serve, as identities; the values are not read.
    int a = 0, b = 0, c = 0;  // keys
    auto item = [](const void* key, SDL_Rect r, std::uint64_t hash) {
        return DamageTracker::Item{key, Footprint{r, hash}};
    };
    // Each Compare is measured against the list given to the one before, so the calls below form
    // one sequence and can't be reordered.
    DamageTracker t;
    EXPECT_EQ(Show(t.Compare({item(&a, {0, 0, 10, 10}, 1), item(&b, {50, 0, 10, 10}, 2)})),
              "[0,0 10x10][50,0 10x10]")
        << "first frame: all of it";
    EXPECT_TRUE(t.Compare({item(&a, {0, 0, 10, 10}, 1), item(&b, {50, 0, 10, 10}, 2)}).Empty())
        << "same frame";
    EXPECT_EQ(Show(t.Compare({item(&a, {0, 0, 10, 10}, 1), item(&b, {70, 0, 10, 10}, 2)})),
              "[50,0 10x10][70,0 10x10]")
        << "b moved: its old and new place";
    EXPECT_EQ(Show(t.Compare({item(&a, {0, 0, 10, 10}, 9), item(&b, {70, 0, 10, 10}, 2)})), "[0,0 10x10]")
        << "a re-drawn in place";
    EXPECT_EQ(Show(t.Compare({item(&a, {0, 0, 10, 10}, 9)})), "[70,0 10x10]") << "b vanished";
    EXPECT_EQ(Show(t.Compare({item(&a, {0, 0, 10, 10}, 9), item(&c, {5, 5, 3, 3}, 4)})), "[5,5 3x3]")
        << "c appeared";
    // Keys, bounds and hashes are all as before; only the list order, which is the drawing order,
    // tells that a rose.
    EXPECT_EQ(Show(t.Compare({item(&c, {5, 5, 3, 3}, 4), item(&a, {0, 0, 10, 10}, 9)})), "[0,0 10x10]")
        << "a now drawn above c";
    // Without this the missing a would be damaged, giving [0,0 10x10], and the unchanged c would
    // not.
    t.Forget();
    EXPECT_EQ(Show(t.Compare({item(&c, {5, 5, 3, 3}, 4)})), "[5,5 3x3]") << "after Forget: all again";
}

TEST(RendererRecording, FootprintsCoverTheDrawWithoutDrawingAndFingerprintWhatIsDrawn) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(540, 960));  // scale 0.5
    // An empty black frame gives the target known pixels for the "nothing drawn" check below.
    r.BeginFrame(Color::black());
    r.EndFrame();
    const std::uint8_t px[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    Sprite red(Texture::FromPixels(2, 2, px));
    // Runs one draw between BeginRecording and EndRecording and returns the footprint of that draw
    // alone.
    auto record = [&](auto&& draw) {
        r.BeginRecording();
        draw();
        return r.EndRecording();
    };
    auto sprite = [&](engine::Vector2 at, Color c = Color::white()) {
        return record([&] { r.DrawSprite(red, at, {100, 60}, 0, 1, 1, c); });
    };
    Footprint f = sprite({0, 0});
    // 50 x 30 target pixels about the centre (270, 480), one pixel more around for filtering.
    EXPECT_TRUE(Same(f.bounds, {244, 464, 52, 32}));
    auto pixels = r.ReadPixels();
    EXPECT_TRUE(rendertest::PixelAt(pixels.get(), 270, 480).Near({0, 0, 0, 255})) << "nothing drawn";

    EXPECT_EQ(sprite({0, 0}).hash, f.hash) << "the same draw";
    EXPECT_NE(sprite({2, 0}).hash, f.hash) << "moved";
    EXPECT_NE(sprite({0, 0}, {1, 1, 1, 0.5f}).hash, f.hash) << "faded";
    // This changes the shared texture for the rest of the test, so the hash checks that vary only
    // position or colour come before it.
    red.texture->SetSmooth(false);
    EXPECT_NE(sprite({0, 0}).hash, f.hash) << "re-textured";
    EXPECT_NE(record([&] { r.FillRect({0, 0}, {100, 60}, Color::white()); }).hash, f.hash) << "another kind";

    r.PushClip({0, 0}, {40, 40});  // 20 x 20 pixels about the centre
    // The sprite covers x 245 to 295 and y 465 to 495, more than the clip on each side, so the
    // footprint is exactly the clip.
    EXPECT_TRUE(Same(sprite({0, 0}).bounds, {260, 470, 20, 20})) << "clipped";
    EXPECT_TRUE(sprite({300, 0}).Empty()) << "clipped away";
    r.PopClip();
    EXPECT_TRUE(sprite({0, 0}, {1, 1, 1, 0}).Empty()) << "invisible";
}
