#pragma once
// Builds an update panel for the loading scene: a hidden full-screen object
// with a card ("Update available", the running and the new version, an
// "Update now" button and a "Continue" button) and the update module
// (KSUpdateBehaviour, KSUpdateController) wired to it. The buttons call the
// given actions (the boot's UpdateGame and CancelUpdate).
#include <functional>

#include "engine/core/GameObject.h"
#include "framework/KSUpdateController.h"

namespace Ostrakit::UpdateModule {

struct UpdatePanelView {
    static inline const char* kPanelName = "Update Panel";
    static KSUpdateController& Build(engine::GameObject* canvas, std::function<void()> onUpdate,
                                     std::function<void()> onContinue);
    // Writes the versions into the panel's text (call before showing it).
    static void ShowVersions(engine::GameObject* panel, const std::string& current,
                             const std::string& latest);
};

}  // namespace Ostrakit::UpdateModule
