// What a software window is sent at the end of a frame: the whole picture after
// a full frame, only the redrawn areas after a partial one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/Renderer.h"

using engine::Color;
using engine::render::Renderer;

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

class WindowPresent : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(renderer.InitWindow(108, 192, "present test"));
        ASSERT_FALSE(renderer.IsHeadless());
    }
    void TearDown() override { renderer.Shutdown(); }

    Renderer renderer;
};

}  // namespace

TEST_F(WindowPresent, PartialFramesSendOnlyTheirAreasWithinTheWindow) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    renderer.BeginFrame(red);
    renderer.EndFrame();
    ASSERT_EQ(renderer.Presents().full, 1u);
    ASSERT_TRUE(renderer.FrameKept()) << "a software window keeps its picture";

    // Two areas, one reaching past the right edge of the 108 x 192 window.
    const SDL_Rect inside{10, 20, 30, 40}, pastEdge{90, 100, 50, 10};
    renderer.BeginPartialFrame(inside, blue);
    renderer.BeginPartialFrame(pastEdge, blue);
    renderer.EndFrame();
    const auto& p = renderer.Presents();
    EXPECT_EQ(p.full, 1u) << "no whole-window present for a partial frame";
    EXPECT_EQ(p.partial, 1u);
    ASSERT_EQ(p.lastRects.size(), 2u);
    EXPECT_TRUE(SameRect(p.lastRects[0], inside));
    EXPECT_TRUE(SameRect(p.lastRects[1], SDL_Rect{90, 100, 18, 10}));

    // The kept picture: blue where redrawn, red elsewhere.
    auto px = renderer.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_TRUE(rendertest::PixelAt(px.get(), 20, 30).Near({0, 0, 255, 255}));
    EXPECT_TRUE(rendertest::PixelAt(px.get(), 60, 30).Near({255, 0, 0, 255}));

    renderer.BeginFrame(red);
    renderer.EndFrame();
    EXPECT_EQ(renderer.Presents().full, 2u);
    EXPECT_TRUE(renderer.Presents().lastRects.empty());
}
