/*
 * Abstract face of the review panel: opening, closing, moving between steps and leaving for the
 * store or feedback.
 */
#pragma once

namespace Ostrakit::ReviewModule {

class KSPanal;

class IKSReviewActions {
public:
    virtual ~IKSReviewActions() = default;
    virtual void onOpenStore() = 0;
    virtual void onOpenFeedback() = 0;
    virtual void onNextInFlow(KSPanal* panel) = 0;
    virtual bool InitReview() = 0;
    virtual void CloseReview() = 0;
};

}  // namespace Ostrakit::ReviewModule
