#pragma once
// Alpha and pointer rules for a subtree. Nested groups multiply their alpha
// and AND their flags, unless a group ignores the groups above it.
#include "engine/core/Component.h"
#include "engine/tween/AlphaTarget.h"

namespace engine::ui {

class CanvasGroup : public Component, public IAlphaTarget {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    Component* CloneTo(GameObject& target) const override;

    float alpha() const { return alpha_; }
    void SetAlpha(float a) override;
    float GetAlpha() const override { return alpha_; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v);

    void OnEnable() override;
    void OnDisable() override;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of every enabled group on `go` and above it.
    static State Combined(const GameObject& go);
    // This group applied over the state of the groups above it.
    State Apply(State above) const;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
