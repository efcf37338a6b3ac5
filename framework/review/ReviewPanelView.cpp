/*
 * Builds the review panel as one tree of objects and wires its buttons to the controller on the
 * root. Three steps share the same place on the card, and the answer given on the first picks the
 * second or the third through onNextInFlow. Whichever way the player leaves, control ends in
 * CloseReview, which releases the waiting win sequence.
 */
#include "framework/review/ReviewPanelView.h"

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "framework/review/PanelParts.h"

namespace Ostrakit::ReviewModule {

using engine::GameObject;
using engine::ObjectHandle;

namespace {

const engine::Vector2 kCardSize{880, 900};

// Covers the card below its header: 900 - 170 = 730 high and centred 85 lower, so it runs from 280
// down to the card's bottom at -450. A step's children are placed from this centre, not from the
// card's.
KSPanal& Step(GameObject* card, const char* name) {
    GameObject* go = engine::ui::UICanvas::CreateElement(name, &card->transform(), {0, -85},
                                                         {kCardSize.x, kCardSize.y - 170});
    return go->AddComponent<KSPanal>();
}

}  // namespace

KSReviewController& ReviewPanelView::Build(GameObject* canvas) {
    GameObject* root = Panels::Backdrop(kObjectName, &canvas->transform());
    auto& controller = root->AddComponent<KSReviewController>();
    root->AddComponent<KSReviewBehaviour>();
    controller.ReviewObject = ObjectHandle<GameObject>(root);
    // Callbacks copy this handle and test it at click time, so a click after the controller is
    // gone does nothing.
    ObjectHandle<KSReviewController> self(&controller);

    GameObject* card = Panels::Card(root, "Review Card", kCardSize, "Rate Quenbrook");
    Panels::CloseButton(card, kCardSize, [self] {
        if (self) self->CloseReview();
    });

    KSPanal& ask = Step(card, "Ask");
    KSPanal& rate = Step(card, "Rate");
    KSPanal& feedback = Step(card, "Feedback");
    // Needed before the first step's buttons are built, as their callbacks copy these handles.
    ObjectHandle<KSPanal> rateStep(&rate), feedbackStep(&feedback);
    const engine::Color white = engine::Color::white();

    GameObject* a = &ask.gameObject();
    Panels::Stars(a, {0, 230}, 92, 5);
    Panels::Label(a, "Question", "Enjoying Quenbrook?", {0, 90}, {760, 90}, 56, Panels::kInk, true);
    Panels::Label(a, "Message", "Your answer helps us make the game better.", {0, 5}, {820, 80}, 34,
                  Panels::kMuted);
    Panels::Button(a, "Yes Button", "Yes, I love it!", {0, -125}, {560, 124}, Panels::kPrimary, white,
                   [self, rateStep] {
                       if (self) self->onNextInFlow(rateStep.get());
                   });
    Panels::Button(a, "No Button", "Not really", {0, -270}, {560, 108}, Panels::kPlain, Panels::kInk,
                   [self, feedbackStep] {
                       if (self) self->onNextInFlow(feedbackStep.get());
                   });

    GameObject* r = &rate.gameObject();
    Panels::Stars(r, {0, 230}, 92, 5);
    Panels::Label(r, "Question", "Thank you!", {0, 90}, {760, 90}, 56, Panels::kInk, true);
    Panels::Label(r, "Message", "Would you rate us on the store? It only takes a moment.", {0, -5},
                  {740, 120}, 38, Panels::kMuted);
    // Calls RateFromPanel rather than onOpenStore, so the answer is recorded before the store
    // opens.
    Panels::Button(r, "Rate Button", "Rate now", {0, -140}, {560, 124}, Panels::kWarm, white, [self] {
        if (self) self->RateFromPanel();
    });
    Panels::Button(r, "Later Button", "Maybe later", {0, -280}, {560, 108}, Panels::kPlain, Panels::kInk,
                   [self] {
                       // Closes without setting ratingDone, so the panel can return at a later due
                       // win.
                       if (self) self->CloseReview();
                   });

    GameObject* f = &feedback.gameObject();
    Panels::Label(f, "Question", "Sorry to hear that", {0, 200}, {760, 90}, 56, Panels::kInk, true);
    Panels::Label(f, "Message", "Tell us what we could do better. We read every message.", {0, 80},
                  {740, 120}, 38, Panels::kMuted);
    Panels::Button(f, "Feedback Button", "Send feedback", {0, -110}, {560, 124}, Panels::kPrimary, white,
                   [self] {
                       if (self) self->FeedbackFromPanel();
                   });
    Panels::Button(f, "No Thanks Button", "No thanks", {0, -250}, {560, 108}, Panels::kPlain, Panels::kInk,
                   [self] {
                       if (self) self->CloseReview();
                   });

    // Order matters: CloseReview switches index 0 on and the others off, so the question has to
    // come first.
    controller.panels = {ObjectHandle<KSPanal>(&ask), rateStep, feedbackStep};
    rate.gameObject().SetActive(false);
    feedback.gameObject().SetActive(false);
    // Hides the whole tree while the first step stays switched on within it, so InitReview needs
    // to activate just the root to open at the question.
    root->SetActive(false);
    return controller;
}

}  // namespace Ostrakit::ReviewModule
