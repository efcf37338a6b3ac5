/*
 * Turns a left click from the event system, or a Press from code, into onClick, with one shared
 * check of state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

Component* Button::CloneTo(GameObject& target) const {
    return &target.AddComponent<Button>(*this);
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine::ui
