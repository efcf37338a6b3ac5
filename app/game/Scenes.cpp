#include "app/game/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UICanvas.h"
#include "progression/CoinsController.h"
#include "progression/LevelController.h"
#include "progression/StatsManager.h"
#include "rules/state/GameData.h"
#include "screens/DeveloperModeManager.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"
#include "services/BootScenes.h"
#include "table/ContinueGameMode.h"
#include "table/GameFlow.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace Quenbrook {
namespace {

using engine::GameObject;
using engine::ui::UICanvas;

// Canvas sort orders: table below the HUD, popups above both; the input
// lock of UtilityCanvas sits above everything.
constexpr int kHudOrder = 5;
constexpr int kPopUpOrder = 10;

// The pieces both scenes carry: sound, HUD, popups, input lock, and the
// progression components the HUD and popups read.
void BuildCommon(const char* sceneName) {
    GameObject::Create(Managers::SoundsManger::kObjectName)->AddComponent<Managers::SoundsManger>();
    GameObject::Create("StatsManager")->AddComponent<Managers::StatsManager>();
    GameObject::Create(CoinsController::kObjectName)->AddComponent<CoinsController>();
    GameObject::Create(LevelController::kObjectName)->AddComponent<LevelController>();
    Controllers::HUDController::BuildForScene(sceneName, UICanvas::CreateRoot("HUD Canvas", kHudOrder));
    Managers::PopUpManager::BuildForScene(sceneName, UICanvas::CreateRoot("PopUp Canvas", kPopUpOrder));
    UtilityCanvas::CreateSceneObject();
    if (Utilites::GameData::Instance().developerMode) DeveloperModeManager::BuildForScene();
}

void BuildHomepage(engine::Scene&) { BuildCommon("Homepage"); }

void BuildGameplay(engine::Scene&) {
    GameObject* canvas = GameObject::Find(Services::kTableCanvas);
    if (!canvas) canvas = UICanvas::CreateRoot(Services::kTableCanvas, -100);
    Table::TableView& table = Table::TableView::Create(canvas->transform());
    BuildCommon("Gameplay");
    auto& vm = GameObject::Create(Managers::ViewManager::kObjectName)->AddComponent<Managers::ViewManager>();
    vm.table = &table;
    GameObject::Create("Continue Game Mode")->AddComponent<Utilites::ContinueGameMode>();
    auto& flow = GameObject::Create(Utilites::GameFlow::kObjectName)->AddComponent<Utilites::GameFlow>();
    flow.viewManager = &vm;
}

}  // namespace

void AddGameSceneContent() {
    Services::AddSceneContent("Homepage", BuildHomepage);
    Services::AddSceneContent("Gameplay", BuildGameplay);
}

}  // namespace Quenbrook
