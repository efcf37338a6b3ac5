#pragma once
// Pointer and keyboard input for the UI: one path for SDL events (window mode)
// and for the test API (headless), both queued and processed at the start of
// the frame by Pump() (registered with App::OnInput by UICanvas::Install).
//
// Per pointer:
//   down   ray at the point; OnPointerDown to the first handler from the hit up
//          its parents (the press receiver; the click handler when nobody takes
//          the down); the drag receiver is the first IDragHandler up from the hit
//   move   once it has moved dragThreshold canvas units from the press point:
//          OnBeginDrag, then OnDrag on every move; a press whose receiver is not
//          the drag receiver gets its OnPointerUp at that moment, and a dragged
//          press is never a click
//   up     OnDrop (to the first drop handler at the release point) and OnEndDrag
//          when dragging; OnPointerUp to the press receiver; OnPointerClick when
//          the click handler at the release point is the press receiver and the
//          press did not become a drag
//   focus lost: OnEndDrag and OnPointerUp for every held pointer (no click)
// So a drag delivers down, begin-drag, drag..., end-drag, up. A press on a
// blocker (an invisible raycast image above) reaches the blocker and stops
// there when it handles nothing. Every handler call is guarded.
#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Input.h"

namespace engine {
class GameObject;
namespace render {
class Renderer;
}
}  // namespace engine

namespace engine::ui {

class EventSystem {
public:
    // --- queueing (processed by the next Pump) ---
    static void QueuePointerDown(Vector2 canvasPoint, int pointerId = 0,
                                 PointerButton button = PointerButton::Left);
    static void QueuePointerMove(Vector2 canvasPoint, int pointerId = 0);
    static void QueuePointerUp(Vector2 canvasPoint, int pointerId = 0);
    static void QueueFocusLost();
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);
    static void QueueText(const std::string& utf8);

    // Start of a frame: new keyboard frame, SDL events (when polling), the queue,
    // then the selected object's per-frame update.
    static void Pump();
    // Whether Pump polls SDL's event queue (on by default; window mode needs it).
    static void SetPollSdl(bool poll);
    // Converts one SDL event into the queue; quit and resize are handled here too.
    static void HandleSdlEvent(const SDL_Event& e, render::Renderer* renderer);

    // --- immediate processing (what Pump does for each queued event) ---
    static void PointerDown(Vector2 p, int pointerId = 0, PointerButton button = PointerButton::Left);
    static void PointerMove(Vector2 p, int pointerId = 0);
    static void PointerUp(Vector2 p, int pointerId = 0);
    static void FocusLost();

    // Canvas units a press must travel before it becomes a drag.
    static inline float dragThreshold = 10.0f;

    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    // Whether a raycast target lies under the point.
    static bool IsPointerOverGameObject(Vector2 canvasPoint);
    static bool IsPointerHeld(int pointerId = 0);
    // Drops every pointer state, the queue and the selection (no events sent).
    static void Reset();

    // The first object from `go` up its parents with an enabled component implementing H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
    template <class H>
    static bool HasHandler(GameObject* go);
};

}  // namespace engine::ui

#include "engine/core/GameObject.h"

namespace engine::ui {

template <class H>
bool EventSystem::HasHandler(GameObject* go) {
    if (!go || !go->activeInHierarchy() || go->IsDestroying()) return false;
    for (auto& c : go->components())
        if (c->enabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (HasHandler<H>(g)) return g;
    return nullptr;
}

}  // namespace engine::ui
