/*
 * Builds a playable scene of HUD, popups, input lock and tutorial manager for the tutorial tests,
 * and records outgoing calls in one shared log. A test sets its GameData flags, calls BuildScene,
 * whose first frame can already start a tutorial, and then moves on by pressing the tap point.
 * Actions of the steps go through the bound link objects, which add lines to the log in call
 * order. The links are members of the fixture, so they are bound in SetUp and released in
 * TearDown.
 */
#pragma once
// A home or table scene as the game builds it (HUD, popups, input lock) with
// the feature tutorials on top, and links that record what the tutorials ask
// of the wheel, the bonus, the calendar, the profile and the scene loader.
#include <map>
#include <string>

#include "engine/ui/ShinyEffect.h"
#include "engine/ui/UITestDriver.h"
#include "hud_fixture.h"
#include "screens/PopUpLinks.h"
#include "screens/PopUpManager.h"
#include "screens/UtilityCanvas.h"
#include "screens/effects/ShinyEffectAnimator.h"
#include "screens/tutorials/FeatureTutorialLinks.h"
#include "screens/tutorials/FeatureTutorialManager.h"

namespace ftut {

using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;

struct TutorialLinks : Quenbrook::Tutorials::IFeatureTutorialLinks {
    // Held by reference: the tests read the same vector, and it has to outlive this object.
    std::vector<std::string>& log;
    // Tutorial modes by remote key. A test fills in just the keys it cares about.
    std::map<std::string, int> modes;
    explicit TutorialLinks(std::vector<std::string>& l) : log(l) {}
    int RemoteTutorialMode(const std::string& key) override {
        auto it = modes.find(key);
        // An unset key counts as mode 2, where the unlocked popup offers nothing but the way to
        // the tutorial.
        return it == modes.end() ? 2 : it->second;
    }
    bool Spin() override { return Hit("wheel.Spin(false)"); }
    bool ClaimDailyBonus() override { return Hit("bonus.claim"); }
    bool LoadDailyChallengeDeck() override { return Hit("calendar.OnDCLoadDeck"); }
    bool SelectPlayerProfile(int i) override { return Hit("profile.Select " + std::to_string(i)); }
    bool ConfirmPlayerProfile() override { return Hit("profile.Update"); }
    void GoBackToGamePlay(bool fromTable) override {
        Hit(fromTable ? "loader.GoBack(table)" : "loader.GoBack(home)");
    }
    void LoadGameplay() override { Hit("loader.LoadGameplay"); }
    // Returning true reports the action as done. The wheel test relies on this: the spin is logged
    // and the button itself is not pressed, whereas with no links bound the step presses the
    // target's button.
    bool Hit(const std::string& s) {
        log.push_back(s);
        return true;
    }
};

// The popup registry's tutorial calls, bound the way the app binds them.
struct TutorialPopUpLinks : Quenbrook::Controllers::IPopUpLinks {
    // These calls go to static functions of the manager, so this object holds no manager pointer
    // and can be bound before a scene is built.
    int TutorialMode(Quenbrook::Controllers::FeatureTutorialType t) override {
        return FeatureTutorialManager::PopUpTutorialMode(t);
    }
    void SetTutorialUI(Quenbrook::Controllers::FeatureTutorialType t) override {
        FeatureTutorialManager::PopUpSetTutorialUI(t);
    }
    void StartPlayTutorial() override { FeatureTutorialManager::PopUpStartPlayTutorial(); }
};

// The HUD's popup calls reach the real registry (the fixture's fakes only log them).
struct RegistryHudLinks : hudtest::FakeLinks {
    using FakeLinks::FakeLinks;
    void ShowNewGame() override {
        Log("pop.ShowNewGame");
        // The qualified name runs the interface's own body. A plain ShowNewGame() here would call
        // this override again without end.
        IHUDLinks::ShowNewGame();
    }
    void ShowDailyChallenge() override {
        Log("pop.ShowDailyChallenge");
        IHUDLinks::ShowDailyChallenge();
    }
};

class TutorialTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Comes after the base set-up, so that this binding replaces one made there.
        Quenbrook::Controllers::HUDLinks::Bind(&hudLinks);
        Quenbrook::Controllers::PopUpLinks::Bind(&popUpLinks);
        Quenbrook::Tutorials::FeatureTutorialLinks::Bind(&tutorialLinks);
    }
    void TearDown() override {
        // Releases the pointers while the link objects still exist, before the base class takes
        // down the rest.
        Quenbrook::Tutorials::FeatureTutorialLinks::Bind(nullptr);
        Quenbrook::Controllers::PopUpLinks::Bind(nullptr);
        HudTest::TearDown();
    }

    // The scene's pieces; the first frame runs when `firstFrame`.
    FeatureTutorialManager& BuildScene(const std::string& scene, bool firstFrame = true) {
        canvas = engine::ui::UICanvas::CreateRoot("HUD Canvas", 5);
        hud = hudtest::HUDController::BuildForScene(scene, canvas);
        // Order 10 puts the popups above the HUD at 5, so an open popup covers the HUD's buttons.
        popups = &PopUpManager::BuildForScene(scene, engine::ui::UICanvas::CreateRoot("PopUp Canvas", 10));
        UtilityCanvas::CreateSceneObject();
        // Needs popups, and runs before the manager's first frame so that the spin and claim
        // buttons exist when a step looks for them.
        if (scene == "Homepage") AddMetaButtons();
        manager = &FeatureTutorialManager::BuildForScene(scene);
        if (firstFrame) Frames(1);
        return *manager;
    }
    // What the progression panels put into the wheel and bonus popups.
    void AddMetaButtons() {
        // The name is what a step finds the button by; the other string is what the button logs
        // when pressed. The string is kept as a pointer, which works because the callers pass
        // literals.
        auto add = [this](PopUpId id, const char* name, const char* what) {
            auto* content = popups->Get(id)->_popup->transform().Find("Panel/Content");
            auto* b = Element(name, &content->gameObject(), {0, -300}, {420, 110});
            b->AddComponent<engine::ui::Image>().SetColor({0.18f, 0.68f, 0.36f, 1});
            b->AddComponent<engine::ui::Button>().onClick.AddListener([this, what] { log.push_back(what); });
            return b;
        };
        spinButton = add(PopUpId::WheelSpin, "SpinBtn", "SpinBtn pressed");
        spinButton->AddComponent<engine::ui::ShinyEffect>();
        spinButton->AddComponent<ShinyEffectAnimator>();
        add(PopUpId::DailyBonus, "ClaimBtn", "ClaimBtn pressed");
    }
    // Looked up by name each time and null when no step is waiting. Tap points change from step to
    // step, so a pointer should not be kept across a tap.
    static engine::GameObject* TapPoint() {
        return engine::GameObject::Find(FeatureTutorialManager::kTapPointName);
    }
    static bool TapTheTapPoint() {
        return engine::ui::UITestDriver::Press(FeatureTutorialManager::kTapPointName);
    }
    bool Logged(const std::string& s) const { return Count(s) > 0; }

    // The log belongs to the base class and is therefore constructed before the links that refer
    // to it.
    RegistryHudLinks hudLinks{log};
    TutorialPopUpLinks popUpLinks;
    TutorialLinks tutorialLinks{log};
    PopUpManager* popups = nullptr;
    FeatureTutorialManager* manager = nullptr;
    // Stays null outside the Homepage scene, where no meta buttons are added.
    engine::GameObject* spinButton = nullptr;
};

}  // namespace ftut
