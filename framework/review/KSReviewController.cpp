/*
 * Decides after a win whether to show the review panel, then runs its steps and exits. ShowIfDue
 * asks getRating, which checks the win and the count and hands over to InitReview; a shown panel
 * takes the caller's continuation into OnReviewStart. The exits to the store and to mail both pass
 * through CloseReview, which runs that continuation before the address is opened.
 */
#include "framework/review/KSReviewController.h"

#include <utility>

#include "framework/core/RemoteValues.h"
#include "framework/review/UrlText.h"
#include "framework/update/StoreAddress.h"
#include "platform/UrlOpener.h"
#include "platform/review/AppInfo.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Ostrakit::ReviewModule {

void KSReviewController::Awake() {
    if (!_instance) _instance = this;
    url = FormatStoreUrl(AndroidRatingURI());
}

void KSReviewController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

bool KSReviewController::IsPanelDue(int gamesWon, int n) {
    // With the fallback of 4, wins 1, 4, 8 and 12 qualify: the first by this test, the rest by the
    // remainder.
    if (gamesWon <= 1) return true;
    if (n == 0) return false;  // would divide by zero: never again after the first win
    return gamesWon % n == 0;  // -1 divides everything: every win
}

bool KSReviewController::ShowIfDue(std::function<void()> onClose) {
    auto* review = Instance();
    if (!review || !review->getRating()) return false;
    // Stored once the panel is up; on false the callback is dropped without running and the caller
    // has to carry on itself.
    review->OnReviewStart = std::move(onClose);
    return true;
}

bool KSReviewController::getRating() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    if (!data.isGameWon) return false;
    const int won = Quenbrook::RulesContext::Current().stats().gamesWon();
    if (!IsPanelDue(won, RemoteValues::Int("custom_review_session", 4))) return false;
    // Must precede InitReview, which takes the behaviour's flag over the saved one whenever a
    // behaviour exists.
    if (auto* behaviour = KSReviewBehaviour::Instance()) behaviour->isReviewCompleted = data.ratingDone;
    return InitReview();
}

bool KSReviewController::InitReview() {
    auto* behaviour = KSReviewBehaviour::Instance();
    const bool completed =
        behaviour ? behaviour->isReviewCompleted : Quenbrook::Utilites::GameData::Instance().ratingDone;
    if (completed) return false;
    if (ReviewObject) ReviewObject->SetActive(true);
    return true;
}

void KSReviewController::CloseReview() {
    if (ReviewObject) ReviewObject->SetActive(false);
    // Emptied before the call, so a continuation that closes the panel again does not run twice,
    // and one that it stores anew is kept.
    if (auto next = std::exchange(OnReviewStart, nullptr)) next();
    if (panels.empty()) return;
    // Rewinds the flow to its first step for the next opening.
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->gameObject().SetActive(i == 0);
}

void KSReviewController::CloseAll() {
    for (auto& p : panels)
        if (p) p->gameObject().SetActive(false);
}

void KSReviewController::onNextInFlow(KSPanal* panel) {
    // Hiding every step first leaves at most one visible; a null panel leaves none.
    CloseAll();
    if (panel) panel->gameObject().SetActive(true);
}

void KSReviewController::onOpenStore() {
    CloseReview();
    if (!url.empty()) platform::UrlOpener::Open(url);
}

std::string KSReviewController::FeedbackAddress() const {
    return "mailto:" + supportEmail + "?subject=" + URLSanitization(supportSubject) +
           "&body=" + URLSanitization(supportBody);
}

void KSReviewController::onOpenFeedback() {
    CloseReview();
    supportBody = "Quenbrook Version:  " + platform::AppInfo::Version() +
                  "\nDevice:  " + platform::AppInfo::DeviceModel() +
                  "\nPlatform:  " + platform::AppInfo::OperatingSystem();
    platform::UrlOpener::Open(FeedbackAddress());
}

void KSReviewController::RateFromPanel() {
    // Set ahead of the save so that it is included; getRating then declines after later wins.
    Quenbrook::Utilites::GameData::Instance().ratingDone = true;
    Quenbrook::Managers::PlayerPrefManager::Set();
    onOpenStore();
}

void KSReviewController::FeedbackFromPanel() {
    Quenbrook::Utilites::GameData::Instance().ratingDone = true;
    Quenbrook::Managers::PlayerPrefManager::Set();
    onOpenFeedback();
}

std::string KSReviewController::URLSanitization(const std::string& text) {
    return ReviewModule::URLSanitization(text);
}

}  // namespace Ostrakit::ReviewModule
