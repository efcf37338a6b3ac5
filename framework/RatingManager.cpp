#include "framework/RatingManager.h"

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

long RatingManager::VersionNumber(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

void RatingManager::UpdateSessionCount() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    data.sessionCount += 1;
    const std::string version = platform::AppInfo::Version();
    if (data.ratingDone && VersionNumber(data.defualtVersion) < VersionNumber(version)) {
        data.defualtVersion = version;
        data.ratingDone = false;
    }
    Quenbrook::Managers::PlayerPrefManager::Set();
}

void RatingManager::CheckReview() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    if (data.sessionCount < RemoteValues::Int("native_review_session", 2)) return;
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
