/*
 * Simulates input by queueing events on EventSystem and then stepping App, so a handler has run by
 * the time a call returns. State is not kept between calls: a pointer left down stays down until a
 * later PointerUp. Paths are resolved to a canvas point first, and the event goes to that point,
 * not to the named object.
 */
#include "engine/ui/UITestDriver.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

namespace engine::ui {

void UITestDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) App::Step(frameTime);
}

bool UITestDriver::CenterOf(const std::string& path, Vector2& out) {
    GameObject* go = GameObject::Find(path);
    if (!go) return false;
    auto* rt = go->GetComponent<RectTransform>();
    // An object without a RectTransform still succeeds, using its transform's x and y.
    out = rt ? rt->worldCenter() : go->transform().position().xy();
    return true;
}

bool UITestDriver::Press(const std::string& path, int holdFrames) {
    Vector2 c;
    if (!CenterOf(path, c)) return false;
    Tap(c, holdFrames);
    return true;
}

bool UITestDriver::WouldHit(const std::string& path) {
    Vector2 c;
    GameObject* go = GameObject::Find(path);
    if (!go || !CenterOf(path, c)) return false;
    UICanvas::ForceUpdateCanvases();
    GameObject* hit = HitAt(c).gameObject;
    // A hit on a descendant counts too, such as a label drawn over its button.
    return hit && hit->transform().IsChildOf(&go->transform());
}

void UITestDriver::PointerDown(Vector2 p) {
    EventSystem::QueuePointerDown(p);
    Frames(1);
}
void UITestDriver::PointerMove(Vector2 p) {
    EventSystem::QueuePointerMove(p);
    Frames(1);
}
void UITestDriver::PointerUp(Vector2 p) {
    EventSystem::QueuePointerUp(p);
    Frames(1);
}

void UITestDriver::Tap(Vector2 p, int holdFrames) {
    EventSystem::QueuePointerDown(p);
    // At least one frame must run here, or down and up would be queued for the same frame. A hold
    // of 3 takes 4 frames in all.
    Frames(holdFrames < 1 ? 1 : holdFrames);
    PointerUp(p);
}

void UITestDriver::Drag(Vector2 from, Vector2 to, int moves, bool release) {
    PointerDown(from);
    if (moves < 1) moves = 1;
    // Counting from 1 skips the start point, already pressed, and ends at fraction 1: with 4 moves
    // the steps are 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= moves; ++i)
        PointerMove(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / moves));
    if (release) PointerUp(to);
}

void UITestDriver::LoseFocus() {
    EventSystem::QueueFocusLost();
    Frames(1);
}

void UITestDriver::PressKey(Key key) {
    EventSystem::QueueKeyDown(key);
    Frames(1);
    EventSystem::QueueKeyUp(key);
    Frames(1);
}

void UITestDriver::Type(const std::string& utf8) {
    EventSystem::QueueText(utf8);
    Frames(1);
}

RaycastResult UITestDriver::HitAt(Vector2 p) {
    return UICanvas::Raycast(p);
}

}  // namespace engine::ui
