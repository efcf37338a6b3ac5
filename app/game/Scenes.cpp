#include "app/game/Scenes.h"

#include "app/game/GameLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "framework/review/ReviewPanelView.h"
#include "progression/CoinsController.h"
#include "progression/LevelController.h"
#include "progression/MetaPopups.h"
#include "progression/StatsManager.h"
#include "progression/events/EventMapView.h"
#include "rules/state/GameData.h"
#include "screens/DeveloperModeManager.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"
#include "screens/effects/SceneEffects.h"
#include "screens/tutorials/FeatureTutorialManager.h"
#include "services/BootScenes.h"
#include "services/SceneLoader.h"
#include "services/notifications/PushNotificationController.h"
#include "table/ContinueGameMode.h"
#include "table/GameFlow.h"
#include "table/TableView.h"
#include "table/ViewManager.h"
#include "table/WinEffects.h"
#include "table/powerups/PowerUpsBuilder.h"
#include "table/tutorial/FirstTimeUserExperience.h"

namespace Quenbrook {
namespace {

using engine::GameObject;
using engine::ui::UICanvas;

// Canvas sort orders: table below the HUD, popups above both; the input
// lock of UtilityCanvas sits above everything.
constexpr int kHudOrder = 5;
constexpr int kPopUpOrder = 10;
constexpr int kReviewOrder = 20;
constexpr int kBubbleOrder = 30;
constexpr int kSceneFadeOrder = 900;

// The scene's loader of the other scene (home <-> table), with its fade overlay.
void AddSceneLoader(const char* sceneToLoad) {
    GameObject* root = UICanvas::CreateRoot("Scene Loader", kSceneFadeOrder);
    GameObject* fade = UICanvas::CreateElement("Fade", &root->transform());
    engine::ui::RectOf(*fade).StretchToParent();
    auto& image = fade->AddComponent<engine::ui::Image>();
    image.SetColor(engine::Color{0, 0, 0, 1});
    image.SetRaycastTarget(false);
    auto& group = fade->AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& loader = root->AddComponent<SceneLoader>();
    loader.SceneToLoad = sceneToLoad;
    loader.fadeInOutCanvas = &group;
}

// The pieces both scenes carry: sound, HUD, popups, input lock, and the
// progression components the HUD and popups read.
void BuildCommon(const char* sceneName) {
    GameObject::Create(Managers::SoundsManger::kObjectName)->AddComponent<Managers::SoundsManger>();
    GameObject::Create("StatsManager")->AddComponent<Managers::StatsManager>();
    GameObject::Create(CoinsController::kObjectName)->AddComponent<CoinsController>();
    GameObject::Create(LevelController::kObjectName)->AddComponent<LevelController>();
    auto* hud =
        Controllers::HUDController::BuildForScene(sceneName, UICanvas::CreateRoot("HUD Canvas", kHudOrder));
    auto& popUps =
        Managers::PopUpManager::BuildForScene(sceneName, UICanvas::CreateRoot("PopUp Canvas", kPopUpOrder));
    Progression::InstallMetaPopups(popUps);
    EventScene::Install(sceneName, popUps, hud);
    // One settings surface: the registry's settings popup, holding the HUD's toggles.
    if (hud) hud->AttachSettingsToPopUps();
    FloatingGameMessageManager::Create(kBubbleOrder);
    FeatureTutorialManager::BuildForScene(sceneName);
    SceneEffects::AttachForScene(sceneName);
    Links::BindSceneInputs(UtilityCanvas::CreateSceneObject());
    // The reminder scheduler lives across scenes; the first scene that finds none makes it.
    if (!PushNotificationController::instance)
        GameObject::Create("Push Notification Controller")->AddComponent<PushNotificationController>();
    if (Utilites::GameData::Instance().developerMode) DeveloperModeManager::BuildForScene();
}

void BuildHomepage(engine::Scene&) {
    BuildCommon("Homepage");
    AddSceneLoader("Gameplay");
}

void BuildGameplay(engine::Scene&) {
    GameObject* canvas = GameObject::Find(Services::kTableCanvas);
    if (!canvas) canvas = UICanvas::CreateRoot(Services::kTableCanvas, -100);
    // The table draws its own background over the whole canvas: the scene's would only be
    // drawn under it and kept in memory.
    if (engine::Transform* hidden = canvas->transform().Find("Background"))
        engine::DestroyImmediate(&hidden->gameObject());
    Table::TableView& table = Table::TableView::Create(canvas->transform());
    BuildCommon("Gameplay");
    AddSceneLoader("Homepage");
    // The post-win review panel, above the popups.
    Ostrakit::ReviewModule::ReviewPanelView::Build(UICanvas::CreateRoot("Review Canvas", kReviewOrder));
    if (auto* hud = Controllers::HUDController::instance()) {
        for (GameObject* effect : Table::BuildWinEffects(&canvas->transform()))
            hud->WinAnimations.emplace_back(effect);
        // The HUD's left-hand layout moves the table's own piles.
        const auto piles = table.PilesForHand();
        hud->deckTransform = piles.stock;
        hud->wasteTransform = piles.waste;
        hud->foundationATransform = piles.foundations[0];
        hud->foundationBTransform = piles.foundations[1];
        hud->foundationCTransform = piles.foundations[2];
        hud->foundationDTransform = piles.foundations[3];
    }
    auto& vm = GameObject::Create(Managers::ViewManager::kObjectName)->AddComponent<Managers::ViewManager>();
    vm.table = &table;
    vm.services = &Links::ControllerLinks();
    GameObject::Create("Continue Game Mode")->AddComponent<Utilites::ContinueGameMode>();
    auto& flow = GameObject::Create(Utilites::GameFlow::kObjectName)->AddComponent<Utilites::GameFlow>();
    flow.viewManager = &vm;
    Utilites::PowerUpsBuilder::BuildForScene(table);
    Utilites::FirstTimeUserExperience::Create(table);
}

}  // namespace

std::vector<int> AddGameSceneContent() {
    return {Services::AddSceneContent("Homepage", BuildHomepage),
            Services::AddSceneContent("Gameplay", BuildGameplay)};
}

}  // namespace Quenbrook
