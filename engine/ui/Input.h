#pragma once
// Keyboard state for game code, fed once a frame by the UI event pump
// (EventSystem) from SDL events in window mode and from the test API in
// headless runs: both take the same path (Input::Feed*).
//
//   if (Input::GetKeyDown(Key::Escape)) ...   // true for exactly one frame per press
//   if (Input::GetKey(Key::Escape)) ...       // true while held
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

enum class Key : std::uint8_t {
    None,
    Escape,  // the device back key
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    SelectAll,  // Ctrl+A
    Count
};

class Input {
public:
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // Text typed this frame (UTF-8), in order.
    static const std::string& InputString();
    // True while a pointer (mouse button or touch) is held.
    static bool AnyPointerDown();

    // --- feeding (the event pump and tests) ---
    // Starts a frame: the one-frame states of the previous frame end.
    static void NewFrame();
    static void FeedKeyDown(Key key, bool repeat = false);
    static void FeedKeyUp(Key key);
    static void FeedText(const std::string& utf8);
    static void FeedPointer(bool down);
    // Focus lost: every held key counts as released.
    static void ReleaseAll();
    static void Reset();
};

}  // namespace engine::ui
