#pragma once
// The store's in-app review, requested every few app sessions. Kept across
// scene loads; the first instance wins, a later one destroys its own object.
//
//   UpdateSessionCount()  once per app start (the boot)
//   CheckReview()         on the HUD's first frame in every scene
//
// A request that errors ends quietly; the flow's outcome is not read.
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/KSAbstract.h"
#include "platform/review/ReviewService.h"

namespace Ostrakit::ReviewModule {

class RatingManager : public KSAbstract {
public:
    static inline RatingManager* instance = nullptr;

    void Awake() override;
    // Creates the store's review manager: the review flow is shown as the
    // small rating panel of StoreReviewPanel.
    void Start() override;
    void OnDestroy() override;

    // Once per app start: sessionCount + 1; a rating given for an older
    // version is forgotten; saves the main record.
    void UpdateSessionCount();

    // When sessionCount >= native_review_session (default 2): count back to
    // 0, save, and request the store review.
    void CheckReview();

    // "1.2.10" -> 1210: the version with every "." removed, read as a number
    // (0 when that is not a number).
    static long VersionNumber(const std::string& version);

    // The pending review information, between request and launch.
    std::optional<platform::ReviewInfo> reviewInfo;
    bool requestRunning = false;

private:
    engine::Routine ReviewCall();
    engine::Routine LaunchCall();
};

}  // namespace Ostrakit::ReviewModule
