/*
 * Counts app starts and, once enough have passed without a rating, asks the platform's review
 * service for a review. The counts live in GameData and are saved through PlayerPrefManager.
 * CheckReview starts ReviewCall, which waits for the request's answer and passes its info through
 * reviewInfo to LaunchCall, which waits for the flow to end. Start installs the panel that the
 * flow is shown in.
 */
#include "framework/RatingManager.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "framework/core/KSHelper.h"
#include "framework/core/RemoteValues.h"
#include "framework/review/StoreReviewPanel.h"
#include "platform/review/AppInfo.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Ostrakit::ReviewModule {

void RatingManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RatingManager::Start() {
    if (instance != this) return;
    platform::ReviewService::SetPresenter(
        [](std::function<void()> finished) { StoreReviewPanel::Show(std::move(finished)); });
}

void RatingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int RatingManager::CompareVersions(const std::string& a, const std::string& b) {
    // The number at the start of each dot-separated part; a missing or
    // unreadable part counts as 0, so "1.2" equals "1.2.0".
    auto part = [](const std::string& text, size_t& pos) {
        long value = 0;
        const size_t end = std::min(text.find('.', pos), text.size());
        // Stops at the first character that is no digit, so "3b" gives 3; with no leading digit
        // value keeps its 0.
        std::from_chars(text.data() + pos, text.data() + end, value);
        // Steps over the dot. At the end of the text pos stays put, so the shorter version yields
        // zeros while the longer one is read out.
        pos = end < text.size() ? end + 1 : end;
        return value;
    };
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const long x = part(a, i), y = part(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void RatingManager::UpdateSessionCount() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    data.sessionCount += 1;
    const std::string version = platform::AppInfo::Version();
    if (!data.ratingDone) {
        // A rating given in this run then belongs to the running version.
        data.defualtVersion = version;
    } else if (CompareVersions(data.defualtVersion, version) < 0) {
        // A rating given in 1.3.0 stops counting once 1.4.0 runs; an equal or lower running
        // version leaves it standing.
        data.defualtVersion = version;
        data.ratingDone = false;
    }
    Quenbrook::Managers::PlayerPrefManager::Set();
}

void RatingManager::CheckReview() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    if (data.ratingDone) return;  // rated or feedback sent: no store prompt until a newer version
    if (data.sessionCount < RemoteValues::Int("native_review_session", 2)) return;
    // Reset before the request, so a request that fails also waits for a full round of sessions.
    data.sessionCount = 0;
    Quenbrook::Managers::PlayerPrefManager::Set();
    StartCoroutine(ReviewCall());
}

engine::Routine RatingManager::ReviewCall() {
    // The answer lives on the heap: the request's callback may outlive this routine.
    auto answer = std::make_shared<std::optional<platform::ReviewRequestResult>>();
    requestRunning = true;
    platform::ReviewService::RequestReviewFlow(
        [answer](const platform::ReviewRequestResult& result) { *answer = result; });
    while (!answer->has_value()) co_await engine::WaitForFrame{};
    requestRunning = false;
    if ((*answer)->isError) co_return;
    reviewInfo = (*answer)->info;
    StartCoroutine(LaunchCall());
}

// The flag is shared with the callback for the same reason as the answer in ReviewCall. Without
// review info the flow counts as finished at once.
engine::Routine RatingManager::LaunchCall() {
    auto finished = std::make_shared<bool>(false);
    if (reviewInfo)
        platform::ReviewService::LaunchReviewFlow(*reviewInfo, [finished] { *finished = true; });
    else
        *finished = true;
    while (!*finished) co_await engine::WaitForFrame{};
    reviewInfo.reset();
}

}  // namespace Ostrakit::ReviewModule
