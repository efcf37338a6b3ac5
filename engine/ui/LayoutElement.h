#pragma once
// Sizes a layout group reads from its children. Values below 0 mean "not set".
// A LayoutElement overrides what the child's own elements (a Text's preferred
// size, a nested group's size) report; ignoreLayout takes it out of the group.
#include "engine/core/Component.h"

namespace engine::ui {

struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
};

class LayoutElement : public Component, public ILayoutElement {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    Component* CloneTo(GameObject& target) const override {
        return &target.AddComponent<LayoutElement>(*this);
    }

    bool ignoreLayout = false;
    float minWidthValue = -1, preferredWidthValue = -1, flexibleWidthValue = -1;
    float minHeightValue = -1, preferredHeightValue = -1, flexibleHeightValue = -1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
};

}  // namespace engine::ui

#include "engine/core/GameObject.h"
