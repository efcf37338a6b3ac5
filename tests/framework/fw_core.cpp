// The framework core: log lines, module map, scene module, loading panel,
// splash and the step tutorial.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "framework/core/FrameworkCore.h"
#include "framework/core/KSHelper.h"
#include "framework/core/KSLoadingPanel.h"
#include "framework/core/KSSceneBehaviour.h"
#include "framework/core/KSSplashScene.h"
#include "framework/core/KSTutorialBehaviour.h"
#include "framework/core/KSTutorialController.h"
#include "framework/core/Ostrakit.h"
#include "fw_fixture.h"

namespace fwtest {
namespace {

using namespace Ostrakit::SceneManager;
using namespace Ostrakit::TutorialModule;
using engine::GameObject;

// Each level has its own letter after the shared prefix. The spelling LogWarnong is the helper's
// real name and has to be used as it stands.
TEST_F(FwTest, LogLinesCarryTheFrameworkPrefix) {
    LogCapture log;
    Ostrakit::KSHelper::LogInfo("ready");
    Ostrakit::KSHelper::LogError("broken");
    Ostrakit::KSHelper::LogWarnong("odd");
    const std::string text = log.text();
    EXPECT_NE(text.find("[info] Ostrakit: I: ready"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] Ostrakit: E: broken"), std::string::npos);
    EXPECT_NE(text.find("[warning] Ostrakit: W: odd"), std::string::npos);
}

// The order of creation matters. The entry component maps what exists when it is added, with no
// frame in between, so both modules are made first. A second entry neither replaces the instance
// nor maps anything.
TEST_F(FwTest, FirstEntryComponentMapsTheModulesItFinds) {
    auto& scenes = GameObject::Create("Scene Module")->AddComponent<KSSceneBehaviour>();
    auto& tutorial = GameObject::Create("Tutorial")->AddComponent<KSTutorialBehaviour>();
    auto& first = GameObject::Create("Ostrakit")->AddComponent<::Ostrakit::Ostrakit>();
    auto& later = GameObject::Create("Ostrakit 2")->AddComponent<::Ostrakit::Ostrakit>();
    using Module = ::Ostrakit::Ostrakit::Module;
    EXPECT_EQ(::Ostrakit::Ostrakit::Instance(), &first);
    EXPECT_EQ(first.Modules().at(Module::scene), &scenes);
    EXPECT_EQ(first.Modules().at(Module::tutorial), &tutorial);
    EXPECT_FALSE(first.Modules().count(Module::mediation)) << "no ads facade in this scene";
    EXPECT_TRUE(later.Modules().empty());
}

// Calling twice must leave one entry object. Comparing the pointer after a real scene load shows
// that the same object survived, not that a new one took its place.
TEST_F(FwTest, CoreIsMadeOnceAndOutlivesSceneLoads) {
    Ostrakit::EnsureFrameworkCore();
    Ostrakit::EnsureFrameworkCore();
    auto* entry = ::Ostrakit::Ostrakit::Instance();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<::Ostrakit::Ostrakit>().size(), 1u);
    EXPECT_EQ(entry->Modules().at(::Ostrakit::Ostrakit::Module::scene), KSSceneBehaviour::Instance());
    engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(2);
    EXPECT_EQ(::Ostrakit::Ostrakit::Instance(), entry);
    engine::SceneManager::Reset(true);
}

// Registers three scenes whose builders create nothing and only note their names, so `built` is
// the ordered record of scenes that were really constructed.
class SceneModuleTest : public FwTest {
protected:
    void SetUp() override {
        FwTest::SetUp();
        for (const char* name : {"Splash", "GamePlay", "Homepage"})
            engine::SceneManager::RegisterScene(name, [this](engine::Scene& s) { built.push_back(s.name); });
        scenes = &GameObject::Create("Scene Module")->AddComponent<KSSceneBehaviour>();
    }
    void TearDown() override {
        FwTest::TearDown();
        // The registered builders capture this fixture, so the manager is reset before the fixture
        // is destroyed.
        engine::SceneManager::Reset(true);
    }
    // Filled when a scene is built, not when its load is requested, so tests step frames before
    // reading it.
    std::vector<std::string> built;
    KSSceneBehaviour* scenes = nullptr;
};

// Both calls are made at the same moment, and only the one with a positive delay has any effect:
// it raises its event and hands the caller back to the callback.
TEST_F(SceneModuleTest, GameOverEventsAfterTheirDelay) {
    int won = 0, lost = 0;
    std::vector<engine::Component*> called;
    scenes->_onWon = [&] { ++won; };
    scenes->_onLost = [&] { ++lost; };
    auto& caller = GameObject::Create("Caller")->AddComponent<engine::Component>();
    auto record = [&](engine::Component* c) { called.push_back(c); };

    scenes->Win(0, &caller, record);
    scenes->Lose(1.5f, &caller, record);
    // The two runs bracket the 1.5 s delay: nothing at 1.4 s, the event by 1.6 s.
    RunFor(1.4);
    EXPECT_EQ(lost, 0);
    RunFor(0.2);
    EXPECT_EQ(won, 0) << "Win with 0 s does nothing at all";
    EXPECT_EQ(lost, 1);
    // A single entry shows that the callback given to Win was dropped together with its event.
    EXPECT_EQ(called, (std::vector<engine::Component*>{&caller}));
}

TEST_F(SceneModuleTest, LoadsRememberThePreviousSceneAndOtherNamesReadAsNone) {
    std::vector<std::string> heard;
    scenes->_onSceneLoaded = [&](engine::Scene& s, LoadSceneMode) { heard.push_back(s.name); };
    scenes->LoadScene(SceneEnum::GamePlay);
    Frames(2);
    EXPECT_EQ(scenes->_currentScene, SceneEnum::GamePlay);
    // This load goes round the module, which still notices it. "Homepage" has no matching
    // SceneEnum value here, so the current scene reads as None, and that None becomes the previous
    // scene of the next load.
    engine::SceneManager::LoadScene("Homepage");
    Frames(2);
    EXPECT_EQ(scenes->_currentScene, SceneEnum::None);
    scenes->LoadScene(SceneEnum::Splash);
    Frames(2);
    EXPECT_EQ(scenes->_prevScene, SceneEnum::None);
    EXPECT_EQ(scenes->_currentScene, SceneEnum::Splash);
    scenes->LoadScene(SceneEnum::GamePlay);
    Frames(2);
    scenes->LoadPrevScene();
    Frames(2);
    EXPECT_EQ(scenes->_currentScene, SceneEnum::Splash);
    // Going back does not record the scene just left: the previous scene is None here, not
    // GamePlay.
    EXPECT_EQ(scenes->_prevScene, SceneEnum::None);
    EXPECT_EQ(heard, (std::vector<std::string>{"GamePlay", "Homepage", "Splash", "GamePlay", "Splash"}));
}

// A loading panel with one "Splash" and one "None" child per group, a bar and a percent text.
struct PanelRig {
    KSLoadingPanel* panel = nullptr;
    KSLoadingBar* bar = nullptr;
    // The index follows the names in BuildPanel: 0 backgrounds, 1 banners, 2 hints, 3 texts.
    GameObject* groups[4] = {};
};

// Builds the object tree in code and fills in the handles the panel and bar work through, so each
// one must be set before the first Show().
PanelRig BuildPanel() {
    PanelRig rig;
    GameObject* canvas = engine::ui::UICanvas::CreateRoot("Loading Canvas");
    // The panel covers a scene change, so it has to survive the load that it is covering.
    engine::DontDestroyOnLoad(canvas);
    GameObject* root = engine::ui::UICanvas::CreateElement("Loading Panel", &canvas->transform());
    rig.panel = &root->AddComponent<KSLoadingPanel>();
    rig.panel->_loadingPanel = engine::ObjectHandle<GameObject>(root);
    const char* names[4] = {"Backgrounds", "Banners", "Hints", "Texts"};
    for (int i = 0; i < 4; ++i) {
        rig.groups[i] = engine::ui::UICanvas::CreateElement(names[i], &root->transform());
        // The child names must equal the enum value names, because the panel picks by name. "None"
        // is an ordinary child too: choosing LoadingSplash::None switches it on.
        engine::ui::UICanvas::CreateElement("Splash", &rig.groups[i]->transform());
        engine::ui::UICanvas::CreateElement("None", &rig.groups[i]->transform());
    }
    rig.panel->_loadingBackgroundGrp = engine::ObjectHandle<GameObject>(rig.groups[0]);
    rig.panel->_loadingBannerGrp = engine::ObjectHandle<GameObject>(rig.groups[1]);
    rig.panel->_loadingHintGrp = engine::ObjectHandle<GameObject>(rig.groups[2]);
    rig.panel->_loadingTextGrp = engine::ObjectHandle<GameObject>(rig.groups[3]);
    GameObject* barObject = engine::ui::UICanvas::CreateElement("Bar", &root->transform());
    rig.bar = &barObject->AddComponent<KSLoadingBar>();
    // Same field name, different target: the bar's handle points at the bar object, the panel's
    // own at the whole panel.
    rig.bar->_loadingPanel = engine::ObjectHandle<GameObject>(barObject);
    GameObject* fill = engine::ui::UICanvas::CreateElement("Fill", &barObject->transform());
    // Progress is the x scale of this rectangle, from 0 to 1, which is what the tests read.
    rig.bar->_loadingBarTrs = engine::ObjectHandle<engine::ui::RectTransform>(&engine::ui::RectOf(*fill));
    GameObject* percent = engine::ui::UICanvas::CreateElement("Percent", &barObject->transform());
    rig.bar->_percentTxt = engine::ObjectHandle<engine::ui::Text>(&percent->AddComponent<engine::ui::Text>());
    rig.panel->_loadingBar = engine::ObjectHandle<KSLoadingBar>(rig.bar);
    return rig;
}

// Looks at direct children only and stops at the first match. It reads the child's own flag, not
// whether its parents are active, and returns false both for a hidden child and for a missing one.
bool ChildOn(GameObject* group, const char* name) {
    auto& t = group->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().name() == name) return t.GetChild(i)->gameObject().activeSelf();
    return false;
}

TEST_F(SceneModuleTest, LoadingPanelShowsTheNamedChildrenAndTheBar) {
    PanelRig rig = BuildPanel();
    // The panel hides itself during this frame, so Show() is called only after it.
    Frames(1);
    EXPECT_FALSE(rig.panel->_loadingPanel->activeSelf()) << "hidden on its first frame";

    rig.panel->Show(LoadingBackgroungPanel::Splash, LoadingSplash::None, LoadingHint::Splash,
                    LoadingText::None, true, false, true);
    EXPECT_TRUE(rig.panel->_loadingPanel->activeSelf());
    EXPECT_TRUE(ChildOn(rig.groups[0], "Splash"));
    EXPECT_FALSE(ChildOn(rig.groups[0], "None"));
    EXPECT_TRUE(ChildOn(rig.groups[1], "None"));
    EXPECT_TRUE(rig.bar->_percentTxt->gameObject().activeSelf());

    rig.panel->UpdateLoadingBar(0.45f);
    EXPECT_FLOAT_EQ(rig.bar->_loadingBarTrs->transform().localScale().x, 0.45f);
    EXPECT_EQ(rig.bar->_percentTxt->text(), "45%");

    // Hiding also switches off the chosen children and empties the bar, so the next Show() does
    // not begin with the old picture or progress.
    rig.panel->Hide();
    EXPECT_FALSE(rig.panel->_loadingPanel->activeSelf());
    EXPECT_FALSE(ChildOn(rig.groups[0], "Splash"));
    EXPECT_FLOAT_EQ(rig.bar->_loadingBarTrs->transform().localScale().x, 0.0f);
}

TEST_F(SceneModuleTest, BackgroundLoadFillsTheBarThenHidesAndCallsBack) {
    PanelRig rig = BuildPanel();
    // The scene module reaches the panel through this handle, so it is set before the load starts.
    scenes->_loadingPanel = engine::ObjectHandle<KSLoadingPanel>(rig.panel);
    Frames(1);
    std::vector<float> seen;
    int callbacks = 0;
    scenes->LoadSceneAsync(SceneEnum::GamePlay, LoadingBackgroungPanel::Splash, LoadingSplash::Splash,
                           LoadingHint::None, LoadingText::None, true, true, 0.5f, true, nullptr,
                           [&](engine::Component*) { ++callbacks; });
    // Samples the bar once a frame until the scene is built, and gives up after 20 frames so that
    // a stuck load fails the check below instead of hanging.
    for (int i = 0; i < 20 && built.empty(); ++i) {
        Frames(1);
        seen.push_back(rig.bar->_loadingBarTrs->transform().localScale().x);
    }
    ASSERT_EQ(built, (std::vector<std::string>{"GamePlay"}));
    Frames(1);
    EXPECT_TRUE(rig.panel->_loadingPanel->activeSelf()) << "the panel waits the extra time";
    // Longer than the 0.5 s extra time passed to the load, after which the panel hides and the
    // callback runs once.
    RunFor(0.6);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(rig.panel->_loadingPanel->activeSelf());
    // Equal neighbours count as sorted, so the bar may stand still for a frame but must not move
    // back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(SceneModuleTest, SplashLoadsGamePlayAfterItsExtraTime) {
    auto* go = GameObject::Create("Splash");
    // Loading the "Splash" scene would otherwise destroy the object whose component is under test.
    engine::DontDestroyOnLoad(go);
    auto& splash = go->AddComponent<KSSplashScene>();
    splash._extraTimeToHideSplash = 1.0f;
    engine::SceneManager::LoadScene("Splash");  // the scene load the splash waits for
    Frames(1);
    ASSERT_EQ(built, (std::vector<std::string>{"Splash"}));
    RunFor(0.5);
    EXPECT_TRUE(built.size() == 1) << "still within the extra time";
    // About 1.3 s have now passed since the load, beyond the 1 s of extra time, so the splash has
    // asked for GamePlay and it has been built.
    RunFor(0.8);
    EXPECT_EQ(built, (std::vector<std::string>{"Splash", "GamePlay"}));
}

class TutorialTest : public FwTest {
protected:
    // The step objects are added after the controller but before any frame, in time for its
    // first-frame choice of step. Callers must therefore run a frame before they check what is
    // shown.
    KSTutorialController& Build(int steps, bool tutorialMode, bool debug, int debugIndex) {
        settings = &GameObject::Create("Tutorial Settings")->AddComponent<KSTutorialBehaviour>();
        settings->isTutuorialMode = tutorialMode;
        settings->isDebugMode = debug;
        settings->debugIndex = debugIndex;
        auto& controller = GameObject::Create("Tutorial")->AddComponent<KSTutorialController>();
        for (int i = 0; i < steps; ++i) {
            auto* step = GameObject::Create("Step " + std::to_string(i + 1));
            controller.tutorialObjects.emplace_back(step);
        }
        demo = &GameObject::Create("Demo Button")->AddComponent<TutorialDemo>();
        return controller;
    }
    // Gives one flag per step in list order, so a whole state can be compared in one line.
    std::vector<bool> Shown(const KSTutorialController& c) const {
        std::vector<bool> out;
        for (auto& s : c.tutorialObjects) out.push_back(s->activeSelf());
        return out;
    }
    KSTutorialBehaviour* settings = nullptr;
    TutorialDemo* demo = nullptr;
};

TEST_F(TutorialTest, FirstStepByMode) {
    struct Row {
        bool tutorialMode, debug;
        int debugIndex;
        std::vector<bool> shown;
    };
    // debugIndex counts from 1: with debug on, 3 shows the third step. With debug off it is
    // ignored and the first step shows. Outside tutorial mode each step is hidden.
    const Row rows[] = {
        {false, false, 0, {false, false, false, false}},
        {true, false, 3, {true, false, false, false}},
        {true, true, 3, {false, false, true, false}},
        {true, true, 9, {false, false, false, false}},  // outside the list: nothing shown
    };
    for (const Row& r : rows) {
        // Removes the settings, controller and steps of the previous row; Build() then points
        // `settings` and `demo` at new objects.
        ResetAll();
        auto& tutorial = Build(4, r.tutorialMode, r.debug, r.debugIndex);
        Frames(1);
        EXPECT_EQ(Shown(tutorial), r.shown) << "mode " << r.tutorialMode << " debug " << r.debug;
    }
}

TEST_F(TutorialTest, StepsAdvanceAndThePastLastCompletes) {
    auto& tutorial = Build(3, true, false, 0);
    Frames(1);
    // The demo button was given no reference to the controller, yet a click moves it on exactly as
    // onNextInTutorial() does.
    demo->buttonClick();
    EXPECT_EQ(Shown(tutorial), (std::vector<bool>{false, true, false}));
    tutorial.onNextInTutorial();
    EXPECT_EQ(Shown(tutorial), (std::vector<bool>{false, false, true}));
    // Showing the last step does not complete the tutorial; only the advance past it does, which
    // also hides that step.
    EXPECT_FALSE(settings->isTutorialCompleted);
    // Opened just before the last click, so the completion line found in it can only come from
    // that click.
    LogCapture log;
    demo->buttonClick();
    EXPECT_EQ(Shown(tutorial), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(settings->isTutorialCompleted);
    EXPECT_NE(log.text().find("Tutorial marked completed:True"), std::string::npos) << log.text();
}

}  // namespace
}  // namespace fwtest
