/*
 * Puts up a rating panel on a canvas of its own and runs a callback when the panel goes away. Show
 * builds everything and returns the component placed on that canvas; star clicks come back to
 * SetRating, the two lower buttons to Close. Close and OnDestroy share Finish, so an end by button
 * or by destruction reaches the callback the same way.
 */
#include "framework/review/StoreReviewPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "framework/review/PanelParts.h"

namespace Ostrakit::ReviewModule {

using engine::GameObject;

StoreReviewPanel& StoreReviewPanel::Show(std::function<void()> finished) {
    GameObject* canvas = engine::ui::UICanvas::CreateRoot(kCanvasName, 200);
    engine::DontDestroyOnLoad(canvas);
    auto& panel = canvas->AddComponent<StoreReviewPanel>();
    panel.finished_ = std::move(finished);
    engine::ObjectHandle<StoreReviewPanel> self(&panel);

    GameObject* dim = Panels::Backdrop("Dim", &canvas->transform());
    const engine::Vector2 size{820, 760};
    GameObject* card = Panels::Card(dim, "Rating Card", size, "Rate Quenbrook");
    Panels::Label(card, "Message", "Enjoying the game? Tap a star to rate it.", {0, 150}, {740, 90}, 38,
                  Panels::kMuted);
    panel.card_ = engine::ObjectHandle<GameObject>(card);
    GameObject* first = Panels::Stars(card, {0, 20}, 104, 0);
    // Each star is a button that lights itself and those before it.
    auto& row = first->parent()->transform();
    // The stars are direct children of the card, among its header and labels. The name prefix
    // picks them out and index numbers them 1 to 5, so no other child may have a name starting
    // that way.
    int index = 0;
    for (int i = 0; i < row.childCount(); ++i) {
        GameObject& star = row.GetChild(i)->gameObject();
        if (star.name().rfind("Star ", 0) != 0) continue;
        const int stars = ++index;
        star.GetComponent<engine::ui::Image>()->SetRaycastTarget(true);
        star.AddComponent<engine::ui::Button>().onClick.AddListener([self, stars] {
            if (self) self->SetRating(stars);
        });
    }
    Panels::Button(card, "Submit Button", "Submit", {0, -150}, {460, 120}, Panels::kPrimary,
                   engine::Color::white(), [self] {
                       if (self) self->Close();
                   });
    Panels::Button(card, "Not Now Button", "Not now", {0, -290}, {460, 100}, Panels::kPlain, Panels::kInk,
                   [self] {
                       if (self) self->Close();
                   });
    return panel;
}

// SetRating(3) turns stars 1 to 3 white and greys 4 and 5 in the shade Panels::Stars uses;
// clicking a lower star takes the rating back down.
void StoreReviewPanel::SetRating(int stars) {
    rating = stars;
    GameObject* card = card_.get();
    if (!card) return;
    auto& t = card->transform();
    int index = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& star = t.GetChild(i)->gameObject();
        if (star.name().rfind("Star ", 0) != 0) continue;
        ++index;
        star.GetComponent<engine::ui::Image>()->SetColor(
            index <= stars ? engine::Color::white() : engine::Color{0.35f, 0.35f, 0.35f, 0.45f});
    }
}

void StoreReviewPanel::Finish() {
    // Cleared before it runs, so the second call, from OnDestroy after Close, finds nothing to do.
    if (auto done = std::exchange(finished_, nullptr)) done();
}

void StoreReviewPanel::Close() {
    Finish();
    // The component sits on the canvas root, so the backdrop and card go with it.
    engine::Destroy(&gameObject());
}

void StoreReviewPanel::OnDestroy() {
    Finish();
}

}  // namespace Ostrakit::ReviewModule
