#pragma once
// The "go on" button of a feature-unlocked popup in the table scene. It is a
// plain click handler, not a Button: the popup registry hides every Button of
// a popup whose tutorial mode is 2, and this one must stay to lead on.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

class TutorialLeadOnButton : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    std::function<void()> onClick;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void Press();
};
