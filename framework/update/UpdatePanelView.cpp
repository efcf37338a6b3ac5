/*
 * Builds the update prompt hidden and links it to its controller. Build makes a module object for
 * the behaviour and controller and a panel under the canvas, then gives the controller handles to
 * the panel and its cancel button. The button callbacks come from the caller and do not pass
 * through the controller here. ShowVersions finds its label by name, so it can also refresh a
 * panel built earlier.
 */
#include "framework/update/UpdatePanelView.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "framework/KSUpdateBehaviour.h"
#include "framework/review/PanelParts.h"

namespace Ostrakit::UpdateModule {

using engine::GameObject;

namespace {

const engine::Vector2 kCardSize{880, 860};

// There is no early exit: if several texts share the name the last one wins, and with none the
// result is null.
engine::ui::Text* FindText(GameObject* root, std::string_view name) {
    engine::ui::Text* found = nullptr;
    for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(true))
        if (t->gameObject().name() == name) found = t;
    return found;
}

}  // namespace

KSUpdateController& UpdatePanelView::Build(GameObject* canvas, std::function<void()> onUpdate,
                                           std::function<void()> onContinue) {
    // Kept apart from the panel, so hiding the panel leaves the controller's object active.
    GameObject* module = GameObject::Create("Update Module");
    module->AddComponent<KSUpdateBehaviour>();
    auto& controller = module->AddComponent<KSUpdateController>();

    GameObject* panel = Panels::Backdrop(kPanelName, &canvas->transform());
    GameObject* card = Panels::Card(panel, "Update Card", kCardSize, "Update available");
    engine::ui::MakeIcon("Gift Icon", card, {0, 180}, 130, engine::art::IconId::Gift);
    Panels::Label(card, "Message", "A new version of Quenbrook is ready, with fixes and improvements.",
                  {0, 50}, {760, 120}, 40, Panels::kInk);
    // Starts empty and is filled by ShowVersions below; the name must match the one looked up
    // there.
    Panels::Label(card, "Versions", "", {0, -40}, {760, 60}, 34, Panels::kMuted);
    Panels::Button(card, "Update Button", "Update now", {0, -165}, {560, 124}, Panels::kPrimary,
                   engine::Color::white(), std::move(onUpdate));
    GameObject* cancel = Panels::Button(card, "Cancel Button", "Continue", {0, -310}, {560, 108},
                                        Panels::kPlain, Panels::kInk, std::move(onContinue));
    ShowVersions(panel, controller.getCurrentVersion(), controller.getLatestVersion());
    panel->SetActive(false);
    controller.UpdatePanel = engine::ObjectHandle<GameObject>(panel);
    controller.CancelBtn = engine::ObjectHandle<GameObject>(cancel);
    return controller;
}

void UpdatePanelView::ShowVersions(GameObject* panel, const std::string& current, const std::string& latest) {
    if (!panel) return;
    if (auto* text = FindText(panel, "Versions"))
        text->SetText("Installed " + current + "   \xE2\x86\x92   New " + latest);
}

}  // namespace Ostrakit::UpdateModule
