#pragma once
// The game's own review panel after a win: a short flow of steps leading to
// the store page or a feedback mail. Due at the first win and then every
// `custom_review_session` wins (0: never again, -1: every win), until the
// player has rated or written for this version.
//
// A step is switched on through its object (KSPanal's own object); `popup`
// is the step's content and is not needed by the flow.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/KSAbstract.h"
#include "framework/review/IKSReviewActions.h"
#include "framework/review/KSReviewBehaviour.h"

namespace Ostrakit::ReviewModule {

class KSReviewController : public KSAbstract, public IKSReviewActions {
public:
    static KSReviewController* Instance() { return _instance; }

    engine::ObjectHandle<engine::GameObject> ReviewObject;
    std::vector<engine::ObjectHandle<KSPanal>> panels;
    // Run (once) when the panel closes: the win popup's continuation.
    std::function<void()> OnReviewStart;
    std::string url;
    std::string supportEmail = "support@quenbrook.example";
    std::string supportSubject = "Quenbrook Feedback";
    std::string supportBody;

    void Awake() override;
    void OnDestroy() override;

    // The win sequence's one call: when the panel of the current instance is
    // due it is shown, `onClose` waits in OnReviewStart and the answer is
    // true; otherwise (no panel in the scene, not due) false.
    static bool ShowIfDue(std::function<void()> onClose);

    // After a game: true when the panel is now shown (the caller then leaves
    // its continuation in OnReviewStart).
    bool getRating();
    bool InitReview() override;
    void CloseReview() override;
    void onOpenStore() override;
    void onOpenFeedback() override;
    void onNextInFlow(KSPanal* panel) override;
    void CloseAll();

    // What the panel's own rate and feedback buttons do when no popup
    // registry stands in between: ratingDone := true, save, then go on.
    void RateFromPanel();
    void FeedbackFromPanel();

    static std::string URLSanitization(const std::string& text);
    // Whether the panel may show after `gamesWon` wins with remote n.
    static bool IsPanelDue(int gamesWon, int customReviewSession);
    // "mailto:<email>?subject=<S(subject)>&body=<S(body)>"
    std::string FeedbackAddress() const;

private:
    static inline KSReviewController* _instance = nullptr;
};

}  // namespace Ostrakit::ReviewModule
