#pragma once
// A one-line text entry. A press selects it (keyboard focus); typed text from
// the frame's text-input events is filtered by the content type, the allowed
// characters and characterLimit; Backspace deletes, Return submits; a press
// elsewhere, Return or Escape ends the edit (onEndEdit). The placeholder shows
// while the text is empty. Text set by code is cut to the limit too.
// The label stays on one line: a text wider than it shows its end (where the
// caret is). SelectAll (Ctrl+A) selects the whole text: the next character
// replaces it, Backspace or Delete clears it. An optional counter text shows
// "length/limit".
#include <string>

#include "engine/ui/InputFilter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
public:
    InputField() = default;
    InputField(const InputField& o);
    Component* CloneTo(GameObject& target) const override;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);

    int characterLimit() const { return rules_.characterLimit; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return rules_.contentType; }
    void SetContentType(ContentType t) { rules_.contentType = t; }
    const std::string& allowedCharacters() const { return rules_.allowedCharacters; }
    void SetAllowedCharacters(std::string chars) { rules_.allowedCharacters = std::move(chars); }
    InputRules& rules() { return rules_; }

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);
    // "12/28" while the field has a limit.
    void SetCounter(Text* t);
    // Shown behind the label while the whole text is selected.
    void SetSelectionGraphic(Graphic* g);
    bool allSelected() const { return allSelected_; }
    void SelectAll();

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;

private:
    void UpdateLabel();
    void EndEdit();

    std::string text_;
    InputRules rules_;
    ObjectHandle<Text> textComponent_;
    ObjectHandle<Graphic> placeholder_;
    ObjectHandle<Text> counter_;
    ObjectHandle<Graphic> selection_;
    bool focused_ = false;
    bool allSelected_ = false;
};

}  // namespace engine::ui
