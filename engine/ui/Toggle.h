#pragma once
// An on/off switch: a click flips isOn and runs onValueChanged(isOn); the
// graphic (a check mark) is shown while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& o) : Selectable(o), IPointerClickHandler(), isOn_(o.isOn_) {}
    Component* CloneTo(GameObject& target) const override;

    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
    ObjectHandle<Graphic> graphic_;
};

}  // namespace engine::ui
