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
    // version is forgotten; while unrated, defualtVersion follows the
    // running version, so a rating keeps the version it was given in;
    // saves the main record.
    void UpdateSessionCount();

    // Unless rated: when sessionCount >= native_review_session (default 2),
    // count back to 0, save, and request the store review.
    void CheckReview();

    // Dot-separated versions compared part by part as numbers: -1, 0 or 1
    // ("1.2.10" < "1.3.0").
    static int CompareVersions(const std::string& a, const std::string& b);

    // The pending review information, between request and launch.
    std::optional<platform::ReviewInfo> reviewInfo;
    bool requestRunning = false;

private:
    engine::Routine ReviewCall();
    engine::Routine LaunchCall();
};

}  // namespace Ostrakit::ReviewModule
