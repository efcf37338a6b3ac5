#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace engine::ui {

InputField::InputField(const InputField& o)
    : Selectable(o),
      IPointerClickHandler(),
      ISelectHandler(),
      IDeselectHandler(),
      IUpdateSelectedHandler(),
      text_(o.text_),
      rules_(o.rules_) {}

Component* InputField::CloneTo(GameObject& target) const {
    return &target.AddComponent<InputField>(*this);
}

void InputField::SetText(std::string t) {
    ApplyLimit(t, rules_.characterLimit);
    if (t == text_) return;
    text_ = std::move(t);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string t) {
    ApplyLimit(t, rules_.characterLimit);
    text_ = std::move(t);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int n) {
    rules_.characterLimit = n;
    SetText(text_);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    if (t) t->SetSupportRichText(false);  // typed '<' is text, not markup
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (focused_) EndEdit();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    if (EventSystem::currentSelectedGameObject() != &gameObject())
        EventSystem::SetSelectedGameObject(&gameObject());
    if (!focused_) OnSelect();
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    if (!IsActive() || !IsInteractable()) return;
    focused_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    UpdateLabel();
}

void InputField::OnDeselect() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    UpdateLabel();
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    bool changed = AppendFiltered(rules_, text_, Input::InputString());
    if (Input::GetKeyDown(Key::Backspace)) changed = DeleteLastChar(text_) || changed;
    if (changed) {
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
    if (Input::GetKeyDown(Key::Return)) {
        onSubmit.Invoke(text_);
        EndEdit();
    } else if (Input::GetKeyDown(Key::Escape)) {
        EndEdit();
    }
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) t->SetText(focused_ ? text_ + "|" : text_);
    if (Graphic* p = placeholder_.get()) {
        bool show = text_.empty() && !focused_;
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

}  // namespace engine::ui
