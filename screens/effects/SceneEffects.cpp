/*
 * Attaches effect components to scene objects found by the end of their path. AttachForScene makes
 * sure a manager for the ready-made effects exists and creates this component; the search waits
 * for Start, so objects built after the call are found too. Each pass skips objects that already
 * have the component it adds, and attached_ counts the additions.
 */
#include "screens/effects/SceneEffects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ShinyEffect.h"
#include "engine/ui/UICanvas.h"
#include "screens/effects/ButtonAnimation.h"
#include "screens/effects/InGameFxManager.h"
#include "screens/effects/ShinyEffectAnimator.h"
#include "screens/effects/UIEmphasizingAnimation.h"

namespace {

using engine::GameObject;

// Joins the names from the root down, as in Canvas/Layout/Play, with no slash in front.
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const GameObject* p = go.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Every object (hidden ones too) whose path ends with "/" + suffix.
std::vector<GameObject*> FindAll(const std::string& suffix) {
    std::vector<GameObject*> out;
    // The slash makes the first name match whole: Layout/Play fits Canvas/Layout/Play but not
    // Canvas/MyLayout/Play. A path equal to the suffix, starting at the root, does not match
    // either.
    const std::string tail = "/" + suffix;
    GameObject::ForEachObject(true, [&](GameObject& g) {
        const std::string path = PathOf(g);
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
            out.push_back(&g);
        return true;
    });
    return out;
}

}  // namespace

SceneEffects& SceneEffects::AttachForScene(const std::string& sceneName) {
    if (!InGameFxManager::Instance()) {
        GameObject* canvas = GameObject::Find(kFxCanvasName);
        if (!canvas) canvas = engine::ui::UICanvas::CreateRoot(kFxCanvasName, kFxSortingOrder);
        InGameFxManager::BuildForScene(canvas);
    }
    auto& fx = GameObject::Create(kObjectName)->AddComponent<SceneEffects>();
    fx.sceneName = sceneName;
    return fx;
}

void SceneEffects::Start() {
    // A press zoom on the big buttons of the home screen.
    // (Not the event button: its pulse owns its scale.)
    for (const char* name : {"Layout/Play", "Layout/DailyChallenge", "Features/Wheel", "Features/DailyBonus"})
        for (GameObject* go : FindAll(name)) {
            auto* button = go->GetComponent<engine::ui::Button>();
            // An object that already has the animation is left alone, so it does not get a second
            // press listener.
            if (!button || go->GetComponent<ButtonAnimation>()) continue;
            auto& anim = go->AddComponent<ButtonAnimation>();
            engine::ObjectHandle<ButtonAnimation> a(&anim);
            // The listener keeps a handle, so a press after the animation component has gone does
            // nothing.
            button->onClick.AddPersistentListener([a] {
                if (a) a->AnimateButtonPressed_Zoom();
            });
            ++attached_;
        }
    // The event button pulses while the live-event controller wants it noticed.
    for (GameObject* go : FindAll("Features/Event")) {
        if (go->GetComponent<UIEmphasizingAnimation>()) continue;
        go->AddComponent<UIEmphasizingAnimation>();
        ++attached_;
    }
    // A shine sweep over the buttons that pay or play.
    for (const char* name : {"Layout/Play", "SpinBtn", "ClaimBtn"})
        for (GameObject* go : FindAll(name)) {
            if (go->GetComponent<ShinyEffectAnimator>()) continue;
            // The animator looks up its ShinyEffect in Awake, so the effect must be there before
            // the animator is added.
            if (!go->GetComponent<engine::ui::ShinyEffect>()) go->AddComponent<engine::ui::ShinyEffect>();
            go->AddComponent<ShinyEffectAnimator>();
            ++attached_;
        }
}
