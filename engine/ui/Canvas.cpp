/*
 * Keeps the sort settings of canvases and answers which of them are roots. The setters and the
 * enable and disable hooks mark the app dirty, since order, layers and clipping all change the
 * picture.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

Component* Canvas::CloneTo(GameObject& target) const {
    return &target.AddComponent<Canvas>(*this);
}
Component* GraphicRaycaster::CloneTo(GameObject& target) const {
    return &target.AddComponent<GraphicRaycaster>(*this);
}
Component* RectMask2D::CloneTo(GameObject& target) const {
    return &target.AddComponent<RectMask2D>(*this);
}

void Canvas::SetOverrideSorting(bool v) {
    overrideSorting_ = v;
    App::MarkDirty();
}
void Canvas::SetSortingOrder(int v) {
    sortingOrder_ = v;
    App::MarkDirty();
}

// The walk starts at the parent, so a canvas never counts itself. Disabling the only canvas above
// a nested one makes that one a root.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        for (auto* c : g->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

void Canvas::OnEnable() {
    App::MarkDirty();
}
void Canvas::OnDisable() {
    App::MarkDirty();
}
void RectMask2D::OnEnable() {
    App::MarkDirty();
}
void RectMask2D::OnDisable() {
    App::MarkDirty();
}

}  // namespace engine::ui
