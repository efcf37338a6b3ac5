/*
 * Holds an on/off value and mirrors it in whether the check graphic is enabled; a click goes
 * through SetIsOn, which raises the event on a real change.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

Component* Toggle::CloneTo(GameObject& target) const {
    return &target.AddComponent<Toggle>(*this);
}

void Toggle::SetIsOn(bool v) {
    if (v == isOn_) return;
    SetIsOnWithoutNotify(v);
    // Runs last, so listeners already see the new value and graphic.
    onValueChanged.Invoke(v);
}

void Toggle::SetIsOnWithoutNotify(bool v) {
    isOn_ = v;
    ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the graphic back in line with the value, in case it was enabled or disabled
    // separately.
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

}  // namespace engine::ui
