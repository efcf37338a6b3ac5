/*
 * Edits one line of text while the field has focus and mirrors it into the label, placeholder,
 * counter and selection graphic. A click or a selection gives focus; from then on OnUpdateSelected
 * applies each frame's typed text and keys from Input. Return, Escape, deselection and disabling
 * all finish through EndEdit, and UpdateLabel rebuilds the visible parts from the stored state
 * after each change.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// Only text and rules are copied. Widget references, listeners and focus are not, so a clone must
// be wired up again.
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

void InputField::SetCounter(Text* t) {
    counter_ = t;
    UpdateLabel();
}

void InputField::SetSelectionGraphic(Graphic* g) {
    selection_ = g;
    UpdateLabel();
}

void InputField::SelectAll() {
    if (!focused_) return;
    allSelected_ = true;
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit first, so listeners still get onEndEdit when a focused field is disabled.
    if (focused_) EndEdit();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    if (EventSystem::currentSelectedGameObject() != &gameObject())
        EventSystem::SetSelectedGameObject(&gameObject());
    // Covers a field that was already the selected object but had lost focus, where the selection
    // call above is skipped.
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
    // Headless runs have no video subsystem, hence the check.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    UpdateLabel();
}

void InputField::OnDeselect() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the selection is dropped below, so an OnDeselect arriving from there finds no
    // focus and cannot end the edit twice.
    focused_ = false;
    allSelected_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    UpdateLabel();
    if (EventSystem::currentSelectedGameObject() == &gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnUpdateSelected() {
    if (!focused_) return;
    if (Input::GetKeyDown(Key::SelectAll)) SelectAll();
    bool changed = false;
    if (allSelected_) {
        // The selection goes with the first key that edits.
        const bool erase = Input::GetKeyDown(Key::Backspace) || Input::GetKeyDown(Key::Delete);
        std::string typed;
        // Accepted text replaces everything, because it is built from an empty string, and wins
        // over an erase key in the same frame.
        if (!Input::InputString().empty() && AppendFiltered(rules_, typed, Input::InputString())) {
            text_ = std::move(typed);
            changed = true;
        } else if (erase) {
            changed = !text_.empty();
            text_.clear();
        }
        if (changed) allSelected_ = false;
    } else {
        changed = AppendFiltered(rules_, text_, Input::InputString());
        // Runs after the append, so "a" and Backspace in one frame cancel out. DeleteLastChar
        // stands left of the || so that it runs even when text was added.
        if (Input::GetKeyDown(Key::Backspace)) changed = DeleteLastChar(text_) || changed;
    }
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
    if (Text* t = textComponent_.get()) {
        t->SetWrap(false);
        const std::string caret = focused_ && !allSelected_ ? "|" : "";
        // Scrolled to the end: leading characters go until the rest fits.
        const float width = RectOf(t->gameObject()).size().x;
        std::size_t from = 0;
        t->SetText(text_ + caret);
        // Measured with the caret included, so the caret stays visible too. Stepping by the length
        // of the lead byte keeps UTF-8 characters whole, and a width of 0 skips the trimming.
        while (from < text_.size() && width > 0 && t->preferredWidth() > width) {
            from += Utf8Length(static_cast<unsigned char>(text_[from]));
            t->SetText(text_.substr(from) + caret);
        }
        if (Graphic* sel = selection_.get()) {
            if (sel->enabled() != allSelected_) sel->SetEnabled(allSelected_);
            if (allSelected_) {
                auto& r = RectOf(sel->gameObject());
                // Text 80 wide in a field of 200 gives a highlight of 92.
                r.SetSizeDelta({std::min(width, t->preferredWidth()) + 12, r.sizeDelta().y});
            }
        }
    }
    if (Graphic* p = placeholder_.get()) {
        bool show = text_.empty() && !focused_;
        if (p->enabled() != show) p->SetEnabled(show);
    }
    if (Text* c = counter_.get())
        c->SetText(rules_.characterLimit > 0
                       ? std::to_string(Utf8Count(text_)) + "/" + std::to_string(rules_.characterLimit)
                       : std::string());
}

}  // namespace engine::ui
