// The shine sweep stays within its element's rounded shape.
#include "UiFixture.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShinyEffect.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using namespace engine::ui;

class ShineClip : public UiTest {};

TEST_F(ShineClip, TheBandNeverShowsPastARoundedEnd) {
    render::Renderer renderer;
    ASSERT_TRUE(renderer.InitHeadless(1080, 1920));
    GameObject* pill = Box("Pill", {}, {400, 100});
    auto& image = *pill->GetComponent<Image>();
    image.SetColor({0, 0, 1, 1});
    image.SetCornerRadius(50);
    auto& shine = pill->AddComponent<ShinyEffect>();
    shine.color = Color::white();
    shine.width = 0.5f;
    shine.rotation = 0;
    shine.SetLocation(0.75f);  // the band lies over the right end
    UICanvas::ForceUpdateCanvases();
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
    renderer.Shutdown();
}
