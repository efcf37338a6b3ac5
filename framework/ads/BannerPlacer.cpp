/*
 * Takes the banner view over from its spawned holder and centres it under this component's own
 * transform.
 */
#include "framework/ads/BannerPlacer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void BannerPlacer::Start() {
    engine::GameObject* source = engine::GameObject::Find(kSourceName);
    if (!source) return;
    engine::Transform* holder = source->transform().GetChild(0);
    engine::Transform* view = holder ? holder->GetChild(0) : nullptr;
    if (view) {
        // Has to happen before the source is destroyed, or the view would go with it.
        view->SetParent(&transform(), false);
        engine::GameObject& go = view->gameObject();
        if (go.GetComponent<engine::ui::RectTransform>()) {
            auto& rect = engine::ui::RectOf(go);
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetAnchoredPosition({0, 0});
        }
        view->SetLocalScale({1, 1, 1});
    }
    engine::Destroy(source);
}
