/*
 * Builds the frame-rate overlay and runs the manager that shows developer objects by the stored
 * developerMode flag. Awake lets one live manager stand and registers it with the rules context,
 * Start copies the stored data into the scene, and OnDestroy takes the registration back. Messages
 * from the rules arrive through that registration and are passed to the HUD if one exists. Scene
 * objects are held by handle and tested before use, so an unlinked one is skipped.
 */
#include "screens/DeveloperModeManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "screens/EasyFps.h"
#include "screens/FPSDragable.h"
#include "screens/HUDController.h"

using Quenbrook::Utilites::GameData;

DeveloperModeManager* DeveloperModeManager::Instance() {
    auto* live = _instance.get();
    // An instance that is already being destroyed counts as none, so a new manager can take over
    // while the old one is torn down.
    return live && !live->IsDestroying() ? live : nullptr;
}

DeveloperModeManager& DeveloperModeManager::BuildForScene() {
    auto* canvas = engine::ui::UICanvas::CreateRoot("FPS Canvas", 2000);
    auto* overlay = engine::ui::UICanvas::CreateElement("FPS", &canvas->transform(), {-400, 860}, {200, 80});
    auto& back = overlay->AddComponent<engine::ui::Image>();
    back.SetColor({0, 0, 0, 0.55f});
    back.SetCornerRadius(16);
    auto* label = engine::ui::UICanvas::CreateElement("Text", &overlay->transform(), {}, {200, 80});
    auto& text = label->AddComponent<engine::ui::Text>();
    text.SetFontSize(44);
    text.SetColor(engine::Color::FromHex(0x7CFC7C));
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    overlay->AddComponent<EasyFps>();
    overlay->AddComponent<FPSDragable>();
    canvas->SetActive(GameData::Instance().developerMode);

    auto& manager = engine::GameObject::Create(kObjectName)->AddComponent<DeveloperModeManager>();
    manager.FPSCanvas = canvas;
    return manager;
}

void DeveloperModeManager::Awake() {
    // A second manager returns before the lines below, so it replaces neither the instance nor the
    // developer service.
    if (auto* live = Instance(); live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = this;
    Quenbrook::RulesContext::Current().developerService = this;
}

void DeveloperModeManager::OnDestroy() {
    auto& context = Quenbrook::RulesContext::Current();
    // A duplicate rejected in Awake ends here too; the test keeps it from unregistering the live
    // manager.
    if (context.developerService == this) context.developerService = nullptr;
}

void DeveloperModeManager::Start() {
    UpdateDeveloperOptionVisibility();
    GetTestDeckLinkFromData();
    SetFPSActive(GameData::Instance().developerMode);
}

void DeveloperModeManager::ShowDeveloperModeMessage(const std::string& text) {
    const auto& data = GameData::Instance();
    if (!data.developerMode || !data.isDeckTestOn) return;
    if (auto* hud = Quenbrook::Controllers::HUDController::instance()) hud->ShowDeveloperModeMessage(text);
}

void DeveloperModeManager::SetFPSActive(bool active) {
    if (auto* fps = FPSCanvas.get()) fps->SetActive(active);
}

void DeveloperModeManager::UpdateDeveloperOptionVisibility() {
    const bool shown = GameData::Instance().developerMode;
    for (auto& option : developerOptionSettings)
        if (auto* g = option.get()) g->SetActive(shown);
}

void DeveloperModeManager::SetDataByLinkText() {
    // Without a linked field the stored link stays unchanged.
    if (auto* field = linkInputField.get()) GameData::Instance().testDeckLink = field->text();
}

void DeveloperModeManager::GetTestDeckLinkFromData() {
    if (auto* field = linkInputField.get()) field->SetText(GameData::Instance().testDeckLink);
}
