/*
 * Builds the game's three scenes in code. The loading scene makes the long-lived services before
 * its own screen and starts the boot object last. The other two scenes share one builder, which
 * lays down the background and the downloader and then runs the content builders whose scene name
 * matches. Those builders sit in one process-wide list that the add, remove and clear functions
 * edit, so content must be added before its scene is built to appear in it. Button callbacks hold
 * the boot through a handle rather than a pointer, because the objects can die separately.
 */
#include "services/BootScenes.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "framework/AdsFrequencyController.h"
#include "framework/KSMediationBehaviour.h"
#include "framework/KSUpdateBehaviour.h"
#include "framework/KSUpdateController.h"
#include "framework/RatingManager.h"
#include "framework/core/FrameworkCore.h"
#include "services/FirebaseManager.h"
#include "services/ServerDataHandler.h"
#include "services/ServerManager.h"
#include "services/Services.h"
#include "services/SessionTime.h"

namespace Quenbrook::Services {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectOf;
using engine::ui::UICanvas;

// One registration: `id` is the key for removal, `sceneName` is compared only when a scene is
// built, and an empty `build` is kept in the list but skipped there.
struct ContentBuilder {
    int id;
    std::string sceneName;
    SceneContentBuilder build;
};

// A function-local static is constructed on first use, so content can be added even while other
// globals are still being initialized.
std::vector<ContentBuilder>& ContentBuilders() {
    static std::vector<ContentBuilder> builders;
    return builders;
}

// The table background at the target's pixel size (drawn again when that
// changes), shared by the scenes that show it and freed when none does.
std::shared_ptr<engine::render::Texture> Background() {
    using engine::render::Texture;
    // The cache holds only a weak reference, so the images own the texture. A shared_ptr here
    // would keep the pixels for the life of the process.
    static std::weak_ptr<Texture> shared;
    std::shared_ptr<Texture> texture = shared.lock();
    if (!texture) {
        // One rule gives the pixel size both to the texture and to the drawing step, so the two
        // agree at each scale. The drawing lambda copies it because it can run after this call has
        // returned.
        auto size = [](float scale) {
            return SDL_Point{Texture::ScaledPixels(engine::art::kCanvasWidth, scale),
                             Texture::ScaledPixels(engine::art::kCanvasHeight, scale)};
        };
        texture = Texture::ScaledOnDemand(
            [size](float scale) {
                const SDL_Point px = size(scale);
                return engine::art::DrawBackground(0, px.x, px.y);
            },
            size, "table background");
        // When creation gave null, the weak reference stays empty and the next call tries again.
        shared = texture;
    }
    return texture;
}

// Stretches one image over the whole canvas. Without a texture it falls back to a flat green, so
// the scene still has a table to show.
void AddBackground(GameObject* canvas) {
    GameObject* bg = UICanvas::CreateElement("Background", &canvas->transform());
    RectOf(*bg).StretchToParent();
    auto& image = bg->AddComponent<Image>();
    if (auto tex = Background())
        image.SetSprite(engine::render::Sprite(tex));
    else
        image.SetColor(engine::Color::FromHex(0x1f6b3a));
    // The image covers the whole canvas, so as a raycast target it could take input meant for the
    // scene.
    image.SetRaycastTarget(false);
}

// The caller reads T's instance pointer, which becomes `present`: null creates an object with the
// component, non-null does nothing. This keeps a second pass through the loading scene from adding
// another service.
template <class T>
void EnsureService(const char* name, bool present) {
    if (present) return;
    GameObject::Create(name)->AddComponent<T>();
}

void BuildServices() {
    // The Firebase instance alone decides whether CreateServiceObjects runs; the services below
    // are each tested by their own instance.
    if (!Managers::Analytics::FirebaseManager::instance) CreateServiceObjects();
    EnsureService<Ostrakit::MediationService::KSMediationBehaviour>(
        "Mediation", Ostrakit::MediationService::KSMediationBehaviour::Instance());
    EnsureService<AdsFrequencyController>("Ads Frequency Controller", AdsFrequencyController::Instance());
    EnsureService<Ostrakit::ReviewModule::RatingManager>("Rating Manager",
                                                         Ostrakit::ReviewModule::RatingManager::instance);
    EnsureService<SessionTime>("Session Time", SessionTime::Instance);
    Ostrakit::EnsureFrameworkCore();
}

// Returns the label so that the caller can chain the colour, which is not set here.
engine::ui::Text& AddText(GameObject* parent, const char* name, const std::string& text, Vector2 pos,
                          Vector2 size, float fontSize) {
    GameObject* go = UICanvas::CreateElement(name, &parent->transform(), pos, size);
    auto& label = go->AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    // A label that took raycasts would cover the button it is laid on and could keep clicks from
    // it.
    label.SetRaycastTarget(false);
    return label;
}

// Every button is 360 by 120, and its caption is a child of the same size at offset zero, so the
// text is centred on it.
GameObject* AddButton(GameObject* parent, const char* name, const std::string& caption, Vector2 pos,
                      std::function<void()> onClick) {
    GameObject* go = UICanvas::CreateElement(name, &parent->transform(), pos, {360, 120});
    auto& image = go->AddComponent<Image>();
    image.SetColor(engine::Color::FromHex(0x2e9b4f));
    image.SetCornerRadius(24);
    go->AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
    AddText(go, "Label", caption, {}, {360, 120}, 44).SetColor(engine::Color::white());
    return go;
}

// The update panel (hidden) and the module that shows it; its buttons go to the boot.
void BuildUpdatePanel(GameObject* canvas, Managers::ServerManager& boot) {
    // The module is an object of its own, not part of the panel, so hiding the panel at the end
    // leaves the controller active and able to show it.
    GameObject* module = GameObject::Create("Update Module");
    module->AddComponent<Ostrakit::UpdateModule::KSUpdateBehaviour>();
    auto& controller = module->AddComponent<Ostrakit::UpdateModule::KSUpdateController>();

    GameObject* panel = UICanvas::CreateElement(kUpdatePanel, &canvas->transform());
    RectOf(*panel).StretchToParent();
    panel->AddComponent<Image>().SetColor(engine::Color{0, 0, 0, 0.75f});
    GameObject* box = UICanvas::CreateElement("Box", &panel->transform(), {0, 0}, {860, 640});
    auto& boxImage = box->AddComponent<Image>();
    boxImage.SetColor(engine::Color::FromHex(0xf4f1e8));
    boxImage.SetCornerRadius(40);
    AddText(box, "Title", "A new version is available", {0, 180}, {780, 120}, 52)
        .SetColor(engine::Color::FromHex(0x203040));
    // The callbacks stay with the buttons, so they hold a handle: a click after the boot is
    // destroyed finds it empty and does nothing.
    engine::ObjectHandle<Managers::ServerManager> self(&boot);
    AddButton(box, "Update Button", "Update", {0, -20}, [self] {
        if (self) self->UpdateGame();
    });
    GameObject* cancel = AddButton(box, "Cancel Button", "Continue", {0, -180}, [self] {
        if (self) self->CancelUpdate();
    });
    // Hidden only once the whole panel is built. The controller then receives handles to the panel
    // and to its cancel button.
    panel->SetActive(false);
    controller.UpdatePanel = engine::ObjectHandle<GameObject>(panel);
    controller.CancelBtn = engine::ObjectHandle<GameObject>(cancel);
}

}  // namespace

// Ids count up from 1 and are not reused: the first call stores and returns 1, the next 2. The
// post-increment returns the same id that was just stored.
int AddSceneContent(const std::string& sceneName, SceneContentBuilder builder) {
    static int nextId = 1;
    ContentBuilders().push_back({nextId, sceneName, std::move(builder)});
    return nextId++;
}

// Ids are unique, so at most one entry goes, and the others keep their order.
void RemoveSceneContent(int id) {
    auto& builders = ContentBuilders();
    std::erase_if(builders, [id](const ContentBuilder& b) { return b.id == id; });
}

void ClearSceneContent() {
    // The id counter is not reset. After ids 1 to 3 and a clear, the next is 4, so an id kept from
    // before cannot remove newer content.
    ContentBuilders().clear();
}

std::size_t SceneContentCount() {
    // Counts the entries for all scenes together.
    return ContentBuilders().size();
}

void BuildLoadingScene(engine::Scene&) {
    // Services come first, so they exist before the boot object is activated below.
    BuildServices();

    GameObject* canvas = UICanvas::CreateRoot(kLoadingCanvas, 0);
    AddBackground(canvas);
    AddText(canvas, "Title", "Quenbrook", {0, 300}, {900, 200}, 110).SetColor(engine::Color::white());
    GameObject* track = UICanvas::CreateElement("Loading Track", &canvas->transform(), {0, -600},
                                                {Managers::ServerManager::kBarFullWidth, 28});
    auto& trackImage = track->AddComponent<Image>();
    trackImage.SetColor(engine::Color{0, 0, 0, 0.35f});
    trackImage.SetCornerRadius(14);
    // The bar grows to the right from the track's left edge; its height follows the track.
    GameObject* bar = UICanvas::CreateElement(kLoadingBar, &track->transform());
    auto& barRect = RectOf(*bar);
    // Both x anchors are 0, so the size delta's x is the bar's width itself. The y anchors span 0
    // to 1, so a y delta of 0 gives the track's full 28 units. With the pivot at x 0, widening the
    // bar moves only its right edge.
    barRect.SetAnchors({0, 0}, {0, 1});
    barRect.SetPivot({0, 0.5f});
    barRect.SetAnchoredPosition({0, 0});
    barRect.SetSizeDelta({Managers::ServerManager::kBarStartWidth, 0});
    auto& barImage = bar->AddComponent<Image>();
    barImage.SetColor(engine::Color::FromHex(0xf2c14e));
    barImage.SetCornerRadius(14);

    GameObject* bootObject = GameObject::Create(kServerManagerObject);
    // The boot stays inactive while its bar, the update panel and the downloader are put in place.
    // Activating it earlier could let it run with an empty bar handle or no panel.
    bootObject->SetActive(false);
    auto& boot = bootObject->AddComponent<Managers::ServerManager>();
    boot.loadingBar = engine::ObjectHandle<engine::ui::RectTransform>(&barRect);
    BuildUpdatePanel(canvas, boot);
    GameObject::Create(kServerDataHandlerObject)->AddComponent<Utilites::ServerDataHandler>();
    bootObject->SetActive(true);
}

void BuildContentScene(engine::Scene& scene) {
    GameObject* canvas = UICanvas::CreateRoot(kTableCanvas, -100);
    AddBackground(canvas);
    GameObject::Create(kServerDataHandlerObject)->AddComponent<Utilites::ServerDataHandler>();
    // A copy: a builder may add content for a later scene.
    auto builders = ContentBuilders();
    // Adding to the live list could reallocate it under this loop. With the copy, additions and
    // removals made by a builder count from the next scene build on.
    for (auto& b : builders)
        if (engine::SceneManager::SameName(b.sceneName, scene.name) && b.build) b.build(scene);
}

void RegisterScenes() {
    // The homepage and gameplay scenes share one builder, which tells them apart by the name of
    // the scene it is given.
    engine::SceneManager::RegisterScene(Managers::ServerManager::kLoadingScene, BuildLoadingScene);
    engine::SceneManager::RegisterScene(Managers::ServerManager::kHomepageScene, BuildContentScene);
    engine::SceneManager::RegisterScene(Managers::ServerManager::kGameplayScene, BuildContentScene);
}

}  // namespace Quenbrook::Services
