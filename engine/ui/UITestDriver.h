#pragma once
// Drives the UI the way a player would, through the same event path as SDL
// input (EventSystem queue -> Pump at the start of a frame), stepping the frame
// loop on the virtual clock. For tests and headless scripted runs.
//
//   UITestDriver::Press("HUD/UndoButton");         // tap at the widget's centre
//   UITestDriver::Drag({0, -300}, {200, 100}, 10); // press, 10 moves, release
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Input.h"

namespace engine::ui {

class UITestDriver {
public:
    static inline double frameTime = 1.0 / 60.0;

    // Centre of the object at that path ("HUD/UndoButton", or a plain name)
    // on the canvas; false when there is no such object or it has no rectangle.
    static bool CenterOf(const std::string& path, Vector2& out);
    // Taps the object's centre: whatever lies on top there receives it. Returns
    // false (and taps nothing) when the object is not found.
    static bool Press(const std::string& path, int holdFrames = 1);
    // Whether a tap at the object's centre would reach it (or a child of it).
    static bool WouldHit(const std::string& path);
    // Down, holdFrames frames, up; each event in its own frame.
    static void Tap(Vector2 canvasPoint, int holdFrames = 1);
    // Down at `from`, `moves` frames each moving a step toward `to`, then up
    // there unless `release` is false.
    static void Drag(Vector2 from, Vector2 to, int moves, bool release = true);
    static void PointerDown(Vector2 p);
    static void PointerMove(Vector2 p);
    static void PointerUp(Vector2 p);
    static void LoseFocus();
    // Key down in one frame, up in the next.
    static void PressKey(Key key);
    static void Type(const std::string& utf8);
    static void Frames(int n = 1);
    static RaycastResult HitAt(Vector2 canvasPoint);
};

}  // namespace engine::ui
