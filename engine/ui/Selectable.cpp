/*
 * Turns a few interaction flags into the look of one target graphic. Setters and pointer handlers
 * change a flag or a setting and then run UpdateVisual, which asks currentSelectionState for the
 * state to show and applies it as a tint or a sprite. The resulting state is not stored but worked
 * out anew on each call, so a canvas group that changes higher up is picked up at the next layout
 * pass. Without a target graphic UpdateVisual does nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

// Copies the settings only. The target graphic, the remembered normal sprite and the pressed and
// selected flags start at their defaults, so a copy does not drive the source's graphic; Awake
// looks for one on its own object.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      IPointerDownHandler(),
      IPointerUpHandler(),
      ILayoutController(),
      interactable_(o.interactable_),
      transition_(o.transition_),
      colors_(o.colors_),
      spriteState_(o.spriteState_) {}

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // Drops the press, so that turning the widget on again before the button is released does not
    // show it pressed.
    if (!v) pressed_ = false;
    UpdateVisual();
    App::MarkDirty();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    UpdateVisual();
}
void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    UpdateVisual();
}
void Selectable::SetSpriteState(const SpriteState& s) {
    spriteState_ = s;
    UpdateVisual();
}
void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
    // The remembered sprite came from the old target; kept, it would be put on the new one.
    normalSpriteKnown_ = false;
    UpdateVisual();
}

void Selectable::Select() {
    selected_ = true;
    UpdateVisual();
}
void Selectable::Deselect() {
    selected_ = false;
    UpdateVisual();
}

SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a widget both pressed and selected shows Pressed,
    // and a non-interactable one shows Disabled whatever its flags.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}
void Selectable::OnEnable() {
    UpdateVisual();
}
void Selectable::OnDisable() {
    // Clears the press so that OnEnable does not bring it back, and the white tint leaves the
    // graphic its own colour while this component is off.
    pressed_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint)
        g->SetTint({1, 1, 1, 1});
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Has no button or interactable test, so a press also ends when the widget was disabled in the
    // meantime.
    pressed_ = false;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    SelectionState state = currentSelectionState();
    if (transition_ == Transition::ColorTint) {
        Color c = colors_.normalColor;
        switch (state) {
            case SelectionState::Normal:
                break;
            case SelectionState::Pressed:
                c = colors_.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors_.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors_.disabledColor;
                break;
        }
        // The multiplier also scales alpha, and the clamp caps the result: 0.78 with a multiplier
        // of 1.5 is 1.17 and becomes 1.
        float m = colors_.colorMultiplier;
        g->SetTint({Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
                    Mathf::Clamp01(c.a * m)});
    } else if (transition_ == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // Read before the first swap, because afterwards the image may hold the sprite of another
        // state.
        if (!normalSpriteKnown_) {
            normalSprite_ = image->sprite();
            normalSpriteKnown_ = true;
        }
        // A state without a valid sprite of its own falls back to the normal one.
        const render::Sprite* s = &normalSprite_;
        if (state == SelectionState::Pressed && spriteState_.pressedSprite.IsValid())
            s = &spriteState_.pressedSprite;
        if (state == SelectionState::Selected && spriteState_.selectedSprite.IsValid())
            s = &spriteState_.selectedSprite;
        if (state == SelectionState::Disabled && spriteState_.disabledSprite.IsValid())
            s = &spriteState_.disabledSprite;
        // UpdateVisual runs in each layout pass, so a sprite that already shows is not set again.
        if (image->sprite().texture != s->texture || image->sprite().rect.x != s->rect.x ||
            image->sprite().rect.y != s->rect.y)
            image->SetSprite(*s);
    }
}

}  // namespace engine::ui
