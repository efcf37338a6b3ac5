#pragma once
// Base of the pressable widgets: interactable (also through canvas groups),
// a target graphic tinted or swapped per state (normal, pressed, selected,
// disabled). The state is re-applied before every draw, so a canvas group
// turning non-interactable shows at once.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UICanvas.h"

namespace engine::ui {

enum class Transition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

struct SpriteState {
    render::Sprite pressedSprite;
    render::Sprite selectedSprite;
    render::Sprite disabledSprite;
};

enum class SelectionState { Normal, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ILayoutController {
public:
    Selectable() = default;
    Selectable(const Selectable& o);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable itself and through every canvas group above it.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s);
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);

    // Shows as selected (a settings choice) until Deselect.
    void Select();
    void Deselect();
    bool isSelected() const { return selected_; }
    bool isPressed() const { return pressed_; }
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void SetLayout() override { UpdateVisual(); }

protected:
    void UpdateVisual();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    ObjectHandle<Graphic> targetGraphic_;
    render::Sprite normalSprite_;
    bool normalSpriteKnown_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace engine::ui
