#pragma once
// The UI system: walks every canvas of the loaded scenes, runs the layout
// controllers, draws the active elements in order and answers pointer rays.
//
// Order: root canvases by sortingOrder (then scene order); inside a canvas,
// sibling order, parents before children, components in their order; a nested
// Canvas with overrideSorting forms a layer of its own placed by its
// sortingOrder among all layers. Canvas groups multiply alpha down the tree,
// RectMask2D clips drawing and hits, and rays go to the topmost raycast target
// whose groups all block raycasts.
//
// Set-up (the app's main):
//   UICanvas::Install(renderer);               // draw hook + input pump
//   GameObject* root = UICanvas::CreateRoot("HUD Canvas", 0);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class Transform;
namespace render {
class Renderer;
}
}  // namespace engine

namespace engine::ui {

class Graphic;

// A component that places its children (layout groups, fitters) or itself
// (constraints that must settle before drawing). Run parent first before every
// draw and every ray cast.
struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayout() = 0;
    // Lower runs first among the controllers of one object (size fitters before groups).
    virtual int LayoutOrder() const { return 0; }
};

class UICanvas {
public:
    // A root object with a 1080 x 1920 RectTransform at the canvas origin and a Canvas.
    static GameObject* CreateRoot(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
    // A child object with a RectTransform of the given size at local (x, y).
    static GameObject* CreateElement(const std::string& name, Transform* parent, Vector2 position = {},
                                     Vector2 size = {100, 100});

    // Registers the draw hook (drawing into `renderer`, or Renderer::Main() when
    // null) and the input pump (EventSystem::Pump). Calling it again replaces them.
    static void Install(render::Renderer* renderer = nullptr);
    static void Uninstall();
    static void SetClearColor(Color c);

    // Runs every layout controller now (parents first).
    static void ForceUpdateCanvases();
    // Draws one frame into the renderer. Only what changed since the last frame
    // is redrawn (over the kept picture, clipped to the changed rectangles); the
    // whole frame when the renderer kept no picture, the back end or the clear
    // colour changed, or most of the screen changed. Nothing changed: nothing drawn.
    static void DrawFrame(render::Renderer& renderer);
    // The next DrawFrame draws everything.
    static void ForgetLastFrame();
    struct RepaintStats {
        std::uint64_t full = 0;     // frames drawn in full
        std::uint64_t partial = 0;  // frames that redrew only changed rectangles
        std::int64_t pixels = 0;    // target pixels redrawn in all
    };
    static RepaintStats Repaints();
    // Draws the canvases without starting or ending a frame.
    static void DrawCanvases(render::Renderer& renderer);
    // Draws a fresh frame (in full) and writes it as PNG.
    static bool Screenshot(render::Renderer& renderer, const std::string& path);

    // Every raycast target under the point, topmost first.
    static void RaycastAll(Vector2 canvasPoint, std::vector<RaycastResult>& out);
    static RaycastResult Raycast(Vector2 canvasPoint);

    // Objects of the drawn elements in draw order (diagnostics and tests).
    static std::vector<GameObject*> DrawOrder();
    // Queries rebuild the element list from the tree each time, except inside a
    // batch (the event pump's frame start), where it is kept until Invalidate:
    // the event system invalidates after every delivered handler call.
    static void BeginBatch();
    static void EndBatch();
    static void Invalidate();
    static int LastDrawCount();

    // Canvas units <-> screen pixels with the origin at the bottom-left corner and
    // y up (the convention of code that compares positions with the screen's
    // width and height). Identity scale without a renderer.
    static Vector2 ToScreenPoint(Vector2 canvasPoint, const render::Renderer* renderer = nullptr);
    static Vector2 FromScreenPoint(Vector2 screenPoint, const render::Renderer* renderer = nullptr);

    // Extra drawing after the canvases (debug overlays).
    static int AddOverlay(std::function<void(render::Renderer&)> fn);
    static void RemoveOverlay(int id);
};

}  // namespace engine::ui
