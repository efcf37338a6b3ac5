// The review panel's gating and flow, the feedback mail, the store review
// every few sessions.
#include "engine/core/GameObject.h"
#include "engine/ui/UICanvas.h"
#include "framework/RatingManager.h"
#include "framework/review/KSReviewController.h"
#include "framework/review/ReviewPanelView.h"
#include "framework/review/StoreReviewPanel.h"
#include "fw_fixture.h"

namespace fwtest {
namespace {

using Ostrakit::ReviewModule::KSReviewBehaviour;
using Ostrakit::ReviewModule::KSReviewController;
using Ostrakit::ReviewModule::RatingManager;

class ReviewTest : public FwTest {
protected:
    // Call once per test, before ShowIfDue or anything else that looks for the panel through a
    // static entry point.
    KSReviewController& BuildPanel() {
        engine::GameObject* canvas = engine::ui::UICanvas::CreateRoot("Canvas");
        return Ostrakit::ReviewModule::ReviewPanelView::Build(canvas);
    }
};

// With n = 4 the panel is due at win 1 and then at 4 and 8, but not at 5. With n = 0 only the
// first win counts, and with n = -1 the listed wins 2, 3 and 7 all show it.
TEST_F(ReviewTest, PanelIsDueAtTheFirstWinThenEveryNthWin) {
    struct Row {
        int n;  // custom_review_session
        int gamesWon;
        bool shown;
    };
    const Row rows[] = {
        {4, 1, true}, {4, 2, false}, {4, 3, false}, {4, 4, true},  {4, 5, false}, {4, 8, true},
        {0, 1, true}, {0, 2, false}, {0, 4, false}, {-1, 2, true}, {-1, 3, true}, {-1, 7, true},
    };
    auto& review = BuildPanel();
    for (const Row& r : rows) {
        // One panel serves all rows, so getRating must read the setting on each call and not keep
        // the value from when it was built.
        Defaults({{"custom_review_session", r.n}});
        G().isGameWon = true;
        G().ratingDone = false;
        wins_.won = r.gamesWon;
        // A panel left open by the previous row would make the activeSelf check below pass or fail
        // for the wrong reason.
        review.ReviewObject->SetActive(false);
        EXPECT_EQ(review.getRating(), r.shown) << "n " << r.n << ", games won " << r.gamesWon;
        EXPECT_EQ(review.ReviewObject->activeSelf(), r.shown);
    }
}

TEST_F(ReviewTest, NoPanelAfterALossOrOnceRated) {
    auto& review = BuildPanel();
    // One win is otherwise enough to make the panel due, so the refusals below come from the loss
    // and from the rating alone.
    wins_.won = 1;
    G().isGameWon = false;
    EXPECT_FALSE(review.getRating());
    G().isGameWon = true;
    G().ratingDone = true;
    EXPECT_FALSE(review.getRating());
    // The refusal for an earlier rating also shows in the shared behaviour object, where other
    // code can read it.
    EXPECT_TRUE(KSReviewBehaviour::Instance()->isReviewCompleted);
    EXPECT_FALSE(review.ReviewObject->activeSelf());
}

TEST_F(ReviewTest, FlowStepsAndCloseRunTheContinuationOnce) {
    auto& review = BuildPanel();
    G().isGameWon = true;
    wins_.won = 1;
    int continued = 0;
    // The continuation is held while the panel is open and runs on closing, so whatever waits
    // behind the review goes on only then.
    ASSERT_TRUE(KSReviewController::ShowIfDue([&] { ++continued; }));
    ASSERT_EQ(review.panels.size(), 3u);
    EXPECT_TRUE(review.panels[0]->gameObject().activeSelf());

    // The argument is the step to go to, not the one being left: this jumps from the first panel
    // straight to the third and hides the first.
    review.onNextInFlow(review.panels[2].get());
    EXPECT_FALSE(review.panels[0]->gameObject().activeSelf());
    EXPECT_TRUE(review.panels[2]->gameObject().activeSelf());

    review.CloseReview();
    // The second close finds nothing left to run. If the continuation were kept after the first
    // close, the count would be 2.
    review.CloseReview();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(review.ReviewObject->activeSelf());
    EXPECT_TRUE(review.panels[0]->gameObject().activeSelf()) << "the next showing starts at the first step";
    EXPECT_FALSE(review.panels[2]->gameObject().activeSelf());
}

TEST_F(ReviewTest, StoreAndFeedbackAddresses) {
    // Fixed version and device texts make the mail body predictable enough to compare character by
    // character.
    platform::AppInfo::SetVersionForTests("1.3.0");
    platform::AppInfo::SetDeviceForTests("Desk Top 9", "Debian 12 (Linux 6.1)");
    auto& review = BuildPanel();
    review.supportEmail = "help@quenbrook.example";
    // The spaces and the plus sign are there to exercise the escaping: they must come out as %20
    // and %2B.
    review.supportSubject = "My Feedback + more";

    review.RateFromPanel();
    // Opening the store page already counts as rated; nothing reports back whether the player
    // really left a rating.
    EXPECT_TRUE(G().ratingDone);
    review.onOpenFeedback();
    const auto opened = platform::UrlOpener::Opened();
    // The opener records addresses in call order, so the store page is entry 0 and the mail entry
    // 1.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://" + platform::AppInfo::StoreHost() +
                             "/store/apps/details?id=" + platform::AppInfo::PackageIdentifier());
    EXPECT_EQ(
        opened[1],
        "mailto:help@quenbrook.example?subject=My%20Feedback%20%2B%20more&body=Quenbrook%20Version%3A%20%20"
        "1.3.0%0ADevice%3A%20%20Desk%20Top%209%0APlatform%3A%20%20Debian%2012%20%28Linux%206.1%29");
    // In a mailto address a plus sign is a literal plus and not a space, so form-style escaping
    // would put plus signs into the subject and body.
    EXPECT_EQ(opened[1].find('+'), std::string::npos);
    // The body is kept as plain text and escaped only for the link, where each line break becomes
    // %0A and each colon %3A.
    EXPECT_EQ(review.supportBody,
              "Quenbrook Version:  1.3.0\nDevice:  Desk Top 9\nPlatform:  Debian 12 (Linux 6.1)");
}

// A missing part counts as zero, so 1.3 equals 1.3.0 and the rating stays. An empty stored version
// counts as older than 1.0.0, so the rating is dropped.
TEST_F(ReviewTest, SessionCountForgetsARatingOnlyForANewerVersion) {
    struct Row {
        std::string stored;
        std::string running;
        bool stillRated;
    };
    // Versions compare part by part: 1.2.10 is older than 1.3.0 and newer than 1.2.9.
    const Row rows[] = {{"1.2.0", "1.3.0", false}, {"1.2.10", "1.3.0", false}, {"1.3.0", "1.3.0", true},
                        {"1.2.10", "1.2.9", true}, {"1.3", "1.3.0", true},     {"", "1.0.0", false}};
    auto* go = engine::GameObject::Create("Rating Manager");
    auto& rating = go->AddComponent<RatingManager>();
    for (const Row& r : rows) {
        platform::AppInfo::SetVersionForTests(r.running);
        G().ratingDone = true;
        G().defualtVersion = r.stored;
        G().sessionCount = 0;
        rating.UpdateSessionCount();
        EXPECT_EQ(G().sessionCount, 1);
        EXPECT_EQ(G().ratingDone, r.stillRated) << r.stored << " vs " << r.running;
        // The stored version moves only together with the forgotten rating. Running 1.2.9 after
        // 1.2.10 therefore leaves 1.2.10 in place.
        EXPECT_EQ(G().defualtVersion, r.stillRated ? r.stored : r.running);
    }
}

TEST_F(ReviewTest, ARatingHoldsForTheVersionItWasGivenIn) {
    // Installed as 1.2.0, updated to 1.3.0 unrated, rated in 1.3.0.
    platform::AppInfo::SetVersionForTests("1.3.0");
    G().ratingDone = false;
    G().defualtVersion = "1.2.0";
    // With 1 every session is due for a store prompt, so the zero requests further down can only
    // come from the rating.
    Defaults({{"native_review_session", 1}});
    auto& rating = engine::GameObject::Create("Rating Manager")->AddComponent<RatingManager>();
    auto& review = BuildPanel();
    // The stored version must have moved from 1.2.0 to 1.3.0 by the next start. Otherwise the
    // rating given below would look as if it belonged to an older version and be forgotten.
    rating.UpdateSessionCount();
    review.RateFromPanel();
    for (int start = 0; start < 2; ++start) {
        rating.UpdateSessionCount();
        rating.CheckReview();
        Frames(3);
        EXPECT_TRUE(G().ratingDone) << "next start of the same version";
    }
    EXPECT_EQ(platform::ReviewService::RequestCount(), 0) << "no store prompt once rated";
    // A first win would normally make the panel due, so this checks that the same rating blocks
    // the panel as well as the store prompt.
    G().isGameWon = true;
    wins_.won = 1;
    EXPECT_FALSE(review.getRating());

    platform::AppInfo::SetVersionForTests("1.4.0");
    rating.UpdateSessionCount();
    EXPECT_FALSE(G().ratingDone) << "a newer version may ask again";
}

TEST_F(ReviewTest, StoreReviewEveryFewSessionsAndQuietOnError) {
    Defaults({{"native_review_session", 2}});
    auto& rating = engine::GameObject::Create("Rating Manager")->AddComponent<RatingManager>();
    Frames(1);
    int shown = 0;
    std::function<void()> finish;
    // The presenter keeps the completion callback instead of calling it, which leaves the review
    // flow open until the loop below finishes it.
    platform::ReviewService::SetPresenter([&](std::function<void()> done) {
        ++shown;
        finish = std::move(done);
    });

    std::vector<int> requestsAfterStart;
    for (int start = 1; start <= 4; ++start) {
        rating.UpdateSessionCount();
        rating.CheckReview();
        Frames(3);
        // The exchange empties finish before the old callback runs, so a later round without a new
        // prompt cannot call it again. Rounds 1 and 3 find it empty and skip the call.
        if (finish) std::exchange(finish, nullptr)();
        Frames(3);
        requestsAfterStart.push_back(platform::ReviewService::RequestCount());
    }
    // The counts are running totals: sessions 2 and 4 are multiples of 2 and add one request each,
    // while sessions 1 and 3 add none.
    EXPECT_EQ(requestsAfterStart, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(rating.reviewInfo) << "the information is dropped once the flow finished";

    platform::ReviewService::SetFailRequests(true);
    // Setting the count directly to a due value skips UpdateSessionCount. The failing request is
    // still counted, which takes the total from 2 to 3.
    G().sessionCount = 2;
    rating.CheckReview();
    Frames(5);
    EXPECT_EQ(platform::ReviewService::RequestCount(), 3);
    EXPECT_EQ(shown, 2) << "an erroring request launches nothing";
    // The running flag must come down after an error too, not only after a finished flow.
    EXPECT_FALSE(rating.requestRunning);
}

TEST_F(ReviewTest, StoreReviewPanelFinishesOnce) {
    int finished = 0;
    auto& panel = Ostrakit::ReviewModule::StoreReviewPanel::Show([&] { ++finished; });
    panel.SetRating(4);
    EXPECT_EQ(panel.rating, 4);
    panel.Close();
    // The frames give the closed panel time to go away, so Find returns null for its canvas and a
    // second callback would have shown up in the count.
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(engine::GameObject::Find(Ostrakit::ReviewModule::StoreReviewPanel::kCanvasName), nullptr);
}

}  // namespace
}  // namespace fwtest
