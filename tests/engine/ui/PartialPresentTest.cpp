// In a software window, a frame without changes sends nothing to the display
// and a change sends only its own area.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

class PartialPresent : public UiTest {};

TEST_F(PartialPresent, AStillFrameSendsNothingAndAChangeOnlyItsArea) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    render::Renderer renderer;
    ASSERT_TRUE(renderer.InitWindow(360, 640, "present test"));
    UICanvas::Install(&renderer);
    Box("Panel", {0, 300}, {600, 200})->GetComponent<Image>()->SetColor({0.2f, 0.3f, 0.8f, 1});
    auto& label =
        UICanvas::CreateElement("Clock", &root->transform(), {0, -300}, {400, 100})->AddComponent<Text>();
    label.SetFontSize(60);
    label.SetText("00:09");
    UICanvas::DrawFrame(renderer);
    const render::PresentStats first = renderer.Presents();
    ASSERT_EQ(first.full, 1u);

    UICanvas::DrawFrame(renderer);
    UICanvas::DrawFrame(renderer);
    EXPECT_EQ(renderer.Presents().full, first.full);
    EXPECT_EQ(renderer.Presents().partial, first.partial) << "nothing changed: nothing sent";

    label.SetText("00:10");
    UICanvas::DrawFrame(renderer);
    const render::PresentStats& ticked = renderer.Presents();
    EXPECT_EQ(ticked.full, first.full);
    ASSERT_EQ(ticked.partial, first.partial + 1);
    ASSERT_FALSE(ticked.lastRects.empty());
    // Within the label's box (400 x 100 canvas units at a third of a pixel each), below the panel.
    for (const SDL_Rect& r : ticked.lastRects) {
        EXPECT_LE(r.w, 400 / 3 + 3);
        EXPECT_LE(r.h, 100 / 3 + 3);
        EXPECT_GT(r.y, 640 / 2);
    }
    UICanvas::Uninstall();
    renderer.Shutdown();
}
