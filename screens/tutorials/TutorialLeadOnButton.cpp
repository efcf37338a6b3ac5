#include "screens/tutorials/TutorialLeadOnButton.h"

void TutorialLeadOnButton::OnPointerClick(engine::ui::PointerEventData&) {
    Press();
}

void TutorialLeadOnButton::Press() {
    if (!isActiveAndEnabled() || !onClick) return;
    auto fn = onClick;  // the handler may take this button down
    fn();
}
