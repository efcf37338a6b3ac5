/*
 * Holds one shared keyboard and pointer state that the Feed calls write and the getters read.
 * NewFrame must run before a frame's feeding, because it clears the pressed and released flags and
 * the text while held keys carry over.
 */
#include "engine/ui/Input.h"

#include <array>

namespace engine::ui {
namespace {

struct State {
    std::array<bool, static_cast<std::size_t>(Key::Count)> held{}, down{}, up{};
    std::string text;
    int pointers = 0;
};

State& S() {
    static State s;
    return s;
}

std::size_t Index(Key k) {
    // Values outside the enum land in slot 0 instead of past the array.
    return static_cast<std::size_t>(k) < static_cast<std::size_t>(Key::Count) ? static_cast<std::size_t>(k)
                                                                              : 0;
}

}  // namespace

bool Input::GetKeyDown(Key key) {
    return key != Key::None && S().down[Index(key)];
}
bool Input::GetKey(Key key) {
    return key != Key::None && S().held[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return key != Key::None && S().up[Index(key)];
}
const std::string& Input::InputString() {
    return S().text;
}
bool Input::AnyPointerDown() {
    return S().pointers > 0;
}

void Input::NewFrame() {
    S().down.fill(false);
    S().up.fill(false);
    S().text.clear();
}

void Input::FeedKeyDown(Key key, bool repeat) {
    if (key == Key::None) return;
    auto i = Index(key);
    // Tested before held is set, so a repeat or a second down without an up is not a new press.
    if (!repeat && !S().held[i]) S().down[i] = true;
    S().held[i] = true;
}

void Input::FeedKeyUp(Key key) {
    if (key == Key::None) return;
    auto i = Index(key);
    if (S().held[i]) S().up[i] = true;
    S().held[i] = false;
}

void Input::FeedText(const std::string& utf8) {
    S().text += utf8;
}

void Input::FeedPointer(bool down) {
    S().pointers += down ? 1 : -1;
    // A release without a matching press must not cancel out the next press.
    if (S().pointers < 0) S().pointers = 0;
}

void Input::ReleaseAll() {
    for (std::size_t i = 0; i < S().held.size(); ++i) {
        if (S().held[i]) S().up[i] = true;
        S().held[i] = false;
    }
    S().pointers = 0;
}

void Input::Reset() {
    S() = State{};
}

}  // namespace engine::ui
