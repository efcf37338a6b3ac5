#pragma once
// A pressable button: onClick runs on a click (press and release on it) while
// it is active and interactable. Listeners from scene set-up
// (onClick.AddPersistentListener) survive onClick.RemoveAllListeners().
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& o) : Selectable(o), IPointerClickHandler() {}
    Component* CloneTo(GameObject& target) const override;

    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from code (same rules as a tap).
    void Press();
};

}  // namespace engine::ui
