#pragma once
// Builds the game's review panel in a scene: a hidden full-screen object
// with a KSReviewController, a KSReviewBehaviour and three steps:
//   "Ask"      Enjoying Quenbrook?  [Yes, I love it] [Not really]
//   "Rate"     stars, Rate us on the store   [Rate now] [Maybe later]
//   "Feedback" Tell us what to improve       [Send feedback] [No thanks]
// The rate and feedback buttons go through KSReviewController's
// RateFromPanel / FeedbackFromPanel; the close button and the second
// buttons close the panel.
#include "engine/core/GameObject.h"
#include "framework/review/KSReviewController.h"

namespace Ostrakit::ReviewModule {

struct ReviewPanelView {
    static inline const char* kObjectName = "Review Panel";
    // Under `canvas` (a UI canvas root or element).
    static KSReviewController& Build(engine::GameObject* canvas);
};

}  // namespace Ostrakit::ReviewModule
