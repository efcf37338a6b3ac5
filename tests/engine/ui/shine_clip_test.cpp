// The shine sweep stays within its element's rounded shape.
#include <cmath>

#include "UiFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShinyEffect.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace engine::ui;

// A blue 400 x 100 pill with round ends and a white shine of the given band.
class ShineClip : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(1080, 1920));
    }
    void TearDown() override {
        renderer.Shutdown();
        UiTest::TearDown();
    }
    ShinyEffect& Pill(float width, float rotation) {
        GameObject* pill = Box("Pill", {}, {400, 100});
        auto& image = *pill->GetComponent<Image>();
        image.SetColor({0, 0, 1, 1});
        image.SetCornerRadius(50);
        auto& shine = pill->AddComponent<ShinyEffect>();
        shine.color = Color::white();
        shine.width = width;
        shine.rotation = rotation;
        UICanvas::ForceUpdateCanvases();
        return shine;
    }

    render::Renderer renderer;
};

TEST_F(ShineClip, TheBandNeverShowsPastARoundedEnd) {
    Pill(0.5f, 0).SetLocation(0.75f);  // the band lies over the right end
    UICanvas::DrawFrame(renderer);
    auto px = renderer.ReadPixels();
    ASSERT_TRUE(px);
    using rendertest::CanvasPixel;
    // Inside the end's arc the band shows; in the rectangle's corner beyond the arc it does not.
    EXPECT_TRUE(CanvasPixel(renderer, px.get(), {160, 0}).Near(rendertest::kWhite, 40));
    for (Vector2 corner : {Vector2{196, 46}, Vector2{196, -46}, Vector2{185, 40}}) {
        const auto seen = CanvasPixel(renderer, px.get(), corner);
        EXPECT_LT(seen.r, 60) << "at " << corner.x << "," << corner.y << ": " << seen;
    }
}

// A tilted band is drawn wherever it crosses the pill, its round ends too, with one
// fill while it lies between the ends.
TEST_F(ShineClip, TheTiltedBandShowsAlongTheWholePillWithFewFills) {
    auto& shine = Pill(0.25f, 25);  // a band 100 units wide whose top leans right
    const float lean = std::tan(25 * Mathf::Deg2Rad);
    using rendertest::CanvasPixel;
    // Centre x of the band at location l: from 100 left of the pill to 100 right of it.
    for (float l : {0.2f, 0.26f, 0.5f, 0.74f, 0.8f}) {
        shine.SetLocation(l);
        renderer.InvalidateFrame();
        UICanvas::DrawFrame(renderer);
        auto px = renderer.ReadPixels();
        ASSERT_TRUE(px);
        const float x = -300 + 600 * l;
        for (float y : {0.0f, 30.0f, -30.0f}) {
            const Vector2 at{x + y * lean, y};
            if (std::fabs(at.x) > 150 + std::sqrt(50 * 50 - y * y) - 4) continue;  // past the round end
            EXPECT_TRUE(CanvasPixel(renderer, px.get(), at).Near(rendertest::kWhite, 40))
                << "location " << l << " at " << at.x << "," << at.y;
        }
        // A blue pixel beside the band: it is no wider than it should be.
        const auto beside = CanvasPixel(renderer, px.get(), {x + 70, 0});
        if (std::fabs(x + 70) < 150) EXPECT_GT(beside.b, 200) << "location " << l << ": " << beside;
        if (l == 0.5f) EXPECT_LE(renderer.Stats().drawCalls, 7 + 2) << "the pill, then the band once";
    }
}
