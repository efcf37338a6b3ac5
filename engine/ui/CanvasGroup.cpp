/*
 * Works out how visible and touchable a subtree is. Apply folds one group into the state above it,
 * and Combined runs Apply over the enabled groups from the top of the tree down to an object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

Component* CanvasGroup::CloneTo(GameObject& target) const {
    return &target.AddComponent<CanvasGroup>(*this);
}

// Clamping comes before the comparison, so a tween overshooting from 1 to 1.2 changes nothing and
// does not mark the app dirty.
void CanvasGroup::SetAlpha(float a) {
    a = Mathf::Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    App::MarkDirty();
}
void CanvasGroup::SetInteractable(bool v) {
    if (v != interactable_) App::MarkDirty();
    interactable_ = v;
}
void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v != blocksRaycasts_) App::MarkDirty();
    blocksRaycasts_ = v;
}
void CanvasGroup::SetIgnoreParentGroups(bool v) {
    ignoreParentGroups_ = v;
    App::MarkDirty();
}
void CanvasGroup::OnEnable() {
    App::MarkDirty();
}
void CanvasGroup::OnDisable() {
    App::MarkDirty();
}

// An alpha of 0.4 under 0.5 gives 0.2, while an ignoring group starts from the default state and
// gives 0.4.
CanvasGroup::State CanvasGroup::Apply(State above) const {
    if (ignoreParentGroups_) above = State{};
    return {above.alpha * alpha_, above.interactable && interactable_,
            above.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& go) {
    // Collect bottom-up, apply top-down; an ignoring group cuts off what is above.
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* g = &go; g; g = g->parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            groups.push_back(cg);
            // Only the climb to the parent stops; other groups on this same object are still
            // collected.
            if (cg->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    State s;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) s = (*it)->Apply(s);
    return s;
}

}  // namespace engine::ui
