#pragma once
// Shows or hides the developer objects (frame-rate overlay, developer-only
// controls, the test-deck link field) by GameData.developerMode, and relays
// developer messages to the HUD while the deck test is on. In a normal build
// the objects stay hidden and the messages are dropped. Serves the rules'
// developer messages from Awake to OnDestroy.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rules/context/IDeveloperMessages.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
}

class DeveloperModeManager : public engine::Component, public Quenbrook::Interfaces::IDeveloperMessages {
public:
    // The first live instance; later ones destroy their scene object.
    static DeveloperModeManager* Instance();

    engine::ObjectHandle<engine::GameObject> FPSCanvas;
    std::vector<engine::ObjectHandle<engine::GameObject>> developerOptionSettings;
    engine::ObjectHandle<engine::ui::InputField> linkInputField;

    static constexpr const char* kObjectName = "Developer Mode";
    // The scene's developer objects: a manager and, on a canvas of its own
    // above everything, the draggable frame-rate overlay.
    static DeveloperModeManager& BuildForScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Only with developerMode and isDeckTestOn: HUDController.ShowDeveloperModeMessage.
    void ShowDeveloperModeMessage(const std::string& text) override;
    void SetFPSActive(bool active);
    void UpdateDeveloperOptionVisibility();
    // GameData.testDeckLink := the field's text (saved with the next "Setting" save).
    void SetDataByLinkText();
    void GetTestDeckLinkFromData();

private:
    static inline engine::ObjectHandle<DeveloperModeManager> _instance;
};
