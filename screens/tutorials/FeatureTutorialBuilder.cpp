// Scene set-up of the feature tutorials: the dim layer, the hand, the modes
// controller, and the table scene's buttons that lead into a tutorial.
#include <spdlog/spdlog.h>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Builders.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "screens/PopUpManager.h"
#include "screens/tutorials/FeatureTutorialController.h"
#include "screens/tutorials/FeatureTutorialLinks.h"
#include "screens/tutorials/FeatureTutorialManager.h"
#include "screens/tutorials/TutorialHandArt.h"
#include "screens/tutorials/TutorialLeadOnButton.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::UICanvas;
using Quenbrook::Controllers::FeatureTutorialType;
using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;

namespace {

// Side of the square hand picture, used for both the element and the requested sprite so that the
// two agree.
constexpr float kHandSize = 170;

GameObject* HandPicture(const char* name, GameObject* parent, float y, bool right) {
    auto* go = UICanvas::CreateElement(name, &parent->transform(), {0, y}, {kHandSize, kHandSize});
    auto& img = go->AddComponent<engine::ui::Image>();
    img.SetSprite(Quenbrook::Tutorials::TutorialHandSprite(static_cast<int>(kHandSize), right));
    // The hand lies over the target, so it must let taps through to the tap point beneath it.
    img.SetRaycastTarget(false);
    return go;
}

// Gives null as soon as one link is absent: the manager, the popup, its root object or the child
// named "Panel". Callers then skip that popup.
GameObject* PopUpPanel(PopUpId id) {
    auto* mgr = PopUpManager::Instance();
    auto* popup = mgr ? mgr->Get(id) : nullptr;
    auto* root = popup ? popup->_popup.get() : nullptr;
    auto* panel = root ? root->transform().Find("Panel") : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

engine::ui::Image& Pill(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color) {
    auto* go = UICanvas::CreateElement(name, &parent->transform(), pos, size);
    auto& img = go->AddComponent<engine::ui::Image>();
    img.SetColor(color);
    // Half the height rounds the ends fully: a 420 by 110 button gets radius 55, and a 96 by 96
    // one becomes a circle.
    img.SetCornerRadius(size.y / 2);
    return img;
}

}  // namespace

// Creates the hidden overlay objects first, then the manager, and hands it their references. These
// fields are filled after AddComponent has returned, so Awake must not rely on them; Start and the
// step helpers do.
FeatureTutorialManager& FeatureTutorialManager::BuildForScene(const std::string& sceneName) {
    auto* dimCanvas = UICanvas::CreateRoot("FeatureTutorial Canvas", kDimSortingOrder);
    auto* dim = UICanvas::CreateElement("DimBlocker", &dimCanvas->transform(), {},
                                        engine::ui::RectTransform::kCanvasSize);
    engine::ui::RectOf(*dim).StretchToParent();
    // Catches every tap that misses the lifted target.
    dim->AddComponent<engine::ui::Image>().SetColor({0.02f, 0.04f, 0.03f, 0.66f});
    dim->SetActive(false);

    auto* handCanvas = UICanvas::CreateRoot("TutorialHand Canvas", kHandSortingOrder);
    auto* hand = UICanvas::CreateElement("TutorialHand", &handCanvas->transform(), {}, {10, 10});
    auto& follow = hand->AddComponent<engine::ui::ParentConstraint>();
    // The hand follows its target's place but must not turn with it.
    follow.rotationAxis = false;
    // The offsets 95 and -95 are repeated in FeatureTutorialManager::Update as the rest heights of
    // the tap motion, so change them together.
    auto* down = HandPicture("TutorialHandPointingDown", hand, 95, false);
    auto* up = HandPicture("TutorialHandPointingUp", hand, -95, true);
    up->SetActive(false);
    hand->SetActive(false);

    // instance() also searches by object name, so a controller already in the scene is reused
    // instead of doubled.
    if (!FeatureTutorialController::instance())
        GameObject::Create(FeatureTutorialController::kObjectName)->AddComponent<FeatureTutorialController>();

    auto& mgr = GameObject::Create(kObjectName)->AddComponent<FeatureTutorialManager>();
    mgr.sceneName = sceneName;
    mgr.dimBlocker = dim;
    mgr.tutorialHand = hand;
    mgr.tutorialHandPointingDown = down;
    mgr.tutorialHandPointingUp = up;
    mgr.tutorialHandPConst = &follow;
    return mgr;
}

// Adds a button that leads straight into the tutorial to three feature popups, and a home button
// to the new-game popup. Start calls it on the table scene. Popups that cannot be found are passed
// over.
void FeatureTutorialManager::AddLeadOnButtons() {
    using M = FeatureTutorialManager;
    struct Feature {
        PopUpId popup;
        FeatureTutorialType type;
        // Pointer to the manager method that raises this feature's force flag; OK and the lead-on
        // button share it.
        void (M::*force)();
    };
    const Feature features[] = {
        {PopUpId::wheelSpinIsUnlocked, FeatureTutorialType::WheelSpin, &M::TurnOnForceWheelSpinTutorial},
        {PopUpId::dailyBonusIsUnlocked, FeatureTutorialType::DailyBonus, &M::TurnOnForceDailyBonusTutorial},
        {PopUpId::dailyChallengeIsUnlocked, FeatureTutorialType::DailyChallenge,
         &M::TurnOnForceDailyChallengeTutorial},
    };
    // The listeners live on popup buttons, which may outlast this manager, so they hold a handle
    // and check it at the time of the click.
    engine::ObjectHandle<M> self(this);
    for (const auto& f : features) {
        auto* panel = PopUpPanel(f.popup);
        // An existing TutorialGoBtn means this popup was already set up; going on would add a
        // second button and a second listener on OK.
        if (!panel || panel->transform().Find("TutorialGoBtn")) continue;
        Vector2 at{0, -220};
        if (auto* ok = panel->transform().Find("OKBtn")) {
            // The new button takes exactly the place of OK, because ShowUnlockedButtons swaps one
            // for the other. The default position serves panels without an OK button.
            at = ok->localPosition().xy();
            // OK sets the tutorial going for the next visit home.
            if (auto* b = ok->gameObject().GetComponent<engine::ui::Button>())
                b->onClick.AddListener([self, force = f.force] {
                    if (auto* m = self.get()) (m->*force)();
                });
        }
        auto& pill = Pill("TutorialGoBtn", panel, at, {420, 110}, Color::FromHex(0x2EAD5B));
        engine::ui::MakeLabel("Text", &pill.gameObject(), {}, {420, 110}, "Let's go!", 48, Color::white(),
                              true);
        auto& go = pill.gameObject().AddComponent<TutorialLeadOnButton>();
        // The popup id travels as an int, which LeaveTableFor casts back to find the popup's close
        // routine.
        go.onClick = [self, force = f.force, popup = f.popup] {
            if (auto* m = self.get()) m->LeaveTableFor(force, static_cast<int>(popup));
        };
        // Mode 2 is the one in which the player may go on through the tutorial only, so the button
        // starts hidden in the others.
        pill.gameObject().SetActive(FeatureTutorialController::ReadMode(f.type) == 2);
    }

    // The new-game popup's way home, the homepage tutorial's last step.
    if (auto* panel = PopUpPanel(PopUpId::newGame); panel && !panel->transform().Find("HomeBtn")) {
        const float top = engine::ui::RectOf(*panel).size().y / 2;
        const float left = -engine::ui::RectOf(*panel).size().x / 2;
        // Inset by 70 from the top left corner: a panel of 800 by 1000 puts the button at (-330,
        // 430).
        auto& round = Pill("HomeBtn", panel, {left + 70, top - 70}, {96, 96}, {1, 1, 1, 0.18f});
        engine::ui::MakeIcon("Icon", &round.gameObject(), {}, 60, engine::art::IconId::Home);
        auto& b = round.gameObject().AddComponent<engine::ui::Button>();
        b.SetTargetGraphic(&round);
        b.onClick.AddPersistentListener([self] {
            auto* m = self.get();
            // Without a manager the click does nothing at all, not even closing the popup.
            if (!m) return;
            if (auto* popups = PopUpManager::Instance()) popups->CloseNewGame();
            Quenbrook::Tutorials::FeatureTutorialLinks::Current().GoBackToGamePlay(m->IsTableScene());
        });
        // Filling the slot here spares the homepage tutorial a search by name for its last target.
        homepageButton = &round.gameObject();
    }
}
