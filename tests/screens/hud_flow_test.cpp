// The game-flow buttons' hand-over to the interstitial, through the real input path.
#include <functional>

#include "hud_fixture.h"

namespace hudtest {
namespace {

// Presses the buttons that leave the current deal and checks which controller call follows, how
// often and when. The fixture's shared log records calls to the ads, match, power-up and
// controller doubles, so assertions count entries or compare their order. A flow first asks for an
// interstitial; links.ad decides whether none appears, one appears and must be closed, or one
// fails. The continuation stays stored until HUDController::OnInterstitialFinished or the failure
// releases it. The remaining tests cover the mode flags, the victory screen's choice of next deal,
// banner retries and the popups.
struct FlowCase {
    const char* name;
    std::function<void(HudTest&)> press;
    const char* controllerCall;
    // False for the draw-mode restart, which ends in the same controller call as the restart
    // button but leaves the power-ups alone.
    bool resetsPowerUps;
    bool dropsMatch;
};

class HudFlowTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto& data = GameData::Instance();
        // Level 10 with ten played decks lies past the unlock conditions, so the daily challenge
        // and event buttons accept presses.
        data.CurrentLevel = 10;
        data.PlayedDecks.assign(10, "deck");
        Build("Gameplay");
        AddFlowButtons();
        Frames(1);
        // Building the scene and its first frame also write to the log; without this the counts in
        // the tests would include start-up calls.
        log.clear();
    }

    static std::vector<FlowCase> Cases() {
        return {
            {"next deal", [](HudTest&) { ASSERT_TRUE(Press("Popups/Next")); }, "vm.OnNextLevelPressed", true,
             true},
            {"restart", [](HudTest&) { ASSERT_TRUE(Press("Popups/Restart")); }, "vm.OnRestartPressed", true,
             false},
            {"daily challenge", [](HudTest&) { ASSERT_TRUE(Press("Popups/PlayDaily")); },
             "vm.OnDailyChallengePressed", true, true},
            {"event level", [](HudTest&) { ASSERT_TRUE(Press("Popups/PlayEvent")); }, "vm.OnEventsPlay", true,
             true},
            {"draw-mode restart",
             [](HudTest&) {
                 // DrawThree sits inside the settings panel, so the panel has to be opened before
                 // that button can be pressed.
                 ASSERT_TRUE(Press("Canvas/HUD/Layout/BottomBar/Settings"));
                 ASSERT_TRUE(Press("Canvas/HUD/Settings/Panel/DrawThree"));
             },
             "vm.OnRestartPressed", false, false},
        };
    }
};

TEST_F(HudFlowTest, EachFlowRunsItsContinuationOnceWithNoAdAfterADismissedAdAndAfterAFailedAd) {
    for (const auto& flow : Cases()) {
        for (Ad ad : {Ad::None, Ad::Dismissed, Ad::Failed}) {
            SCOPED_TRACE(std::string(flow.name) + " ad " + std::to_string(static_cast<int>(ad)));
            log.clear();
            links.ad = ad;
            // The draw-mode flow leaves the setting on three cards. Going back to one card and
            // refreshing the buttons makes DrawThree pressable again for the next ad outcome.
            GameData::Instance().isOneCardSet = true;
            hud->setCardDrawModeBtn();
            flow.press(*this);
            EXPECT_EQ(Count("ads.ShowInterstitial"), 1);
            if (ad == Ad::Dismissed) {
                // Time alone must not release the continuation while an ad is showing; a dismissed
                // ad needs the finish event below, whereas a failed ad goes on without one.
                Seconds(1.0);  // the ad is on screen
                EXPECT_EQ(Count(flow.controllerCall), 0);
                HUDController::OnInterstitialFinished();
            }
            if (ad != Ad::None) {
                // The two waits straddle the 0.1 s delay: at 0.05 s nothing has run, at 0.15 s the
                // call has been made.
                Seconds(0.05);
                EXPECT_EQ(Count(flow.controllerCall), 0) << "runs 0.1 s after the ad";
                Seconds(0.1);
            }
            EXPECT_EQ(Count(flow.controllerCall), 1);
            EXPECT_EQ(Count("match.ClearAllDataCard"), flow.dropsMatch ? 1 : 0);
            EXPECT_EQ(Count("powerups.Reset"), flow.resetsPowerUps ? 1 : 0);
            if (flow.resetsPowerUps) {
                // No ad: the continuation comes before the power-up reset; with an ad, after it.
                const bool before = IndexOf(flow.controllerCall) < IndexOf("powerups.Reset");
                EXPECT_EQ(before, ad == Ad::None);
            }
            // A later ad closing (or a second close event) never replays the flow.
            HUDController::OnInterstitialFinished();
            // Twice the 0.1 s delay, so a replayed continuation would have reached the log by now.
            Seconds(0.2);
            EXPECT_EQ(Count(flow.controllerCall), 1);
        }
    }
}

TEST_F(HudFlowTest, RestartCountsANewGameAndResetsTheInventoryToTheDealsAllowance) {
    // Both counters start away from the allowance of 3, so the reset shows in the saved pair and
    // in the label.
    hud->countAdsHitHint = 0;
    hud->countAdsHitUndo = 1;
    const int before = GameData::Instance().XNewGamesCount;
    ASSERT_TRUE(Press("Popups/Restart"));
    EXPECT_EQ(GameData::Instance().XNewGamesCount, before + 1);
    EXPECT_EQ(Count("save 3/3"), 1);
    EXPECT_EQ(hud->countAdsHitHint, 3);
    EXPECT_EQ(hud->hintsInventory->text(), "3");
    EXPECT_FALSE(hud->hintsLock->activeSelf());
    EXPECT_GE(controller.touches, 1);
}

TEST_F(HudFlowTest, DailyChallengeAndEventSetTheModeFlagsAndSaveThem) {
    auto& data = GameData::Instance();
    // The daily flow copies selectedDate into activeDate, so the date must be chosen before the
    // press.
    data.selectedDate = Quenbrook::Utilites::DateTime::FromYmd(2026, 3, 14);
    ASSERT_TRUE(Press("Popups/PlayDaily"));
    EXPECT_TRUE(data.isDailyChallenge);
    EXPECT_FALSE(data.isEventActive);
    EXPECT_EQ(data.activeDate, data.selectedDate);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("NewDCSetting"));

    // The presses run in sequence on purpose: the event must clear the daily flag left by the
    // press before it, and the next deal must clear the event flag.
    ASSERT_TRUE(Press("Popups/PlayEvent"));
    EXPECT_FALSE(data.isDailyChallenge);
    EXPECT_TRUE(data.isEventActive);

    ASSERT_TRUE(Press("Popups/Next"));
    EXPECT_FALSE(data.isDailyChallenge);
    EXPECT_FALSE(data.isEventActive);
}

TEST_F(HudFlowTest, VictoryContinueOutsideADailyChallengeDealsTheNextRegularGame) {
    GameData::Instance().isDailyChallenge = false;
    hud->OnVictoryContinue();
    EXPECT_EQ(Count("vm.OnNextLevelPressed"), 1);
    EXPECT_EQ(Count("vm.OnDailyChallengePressed"), 0);
}

TEST_F(HudFlowTest, VictoryContinueAfterADailyChallengeLooksBackwardThenForwardForTheNextDay) {
    auto& data = GameData::Instance();
    data.isDailyChallenge = true;
    data.selectedDate = Quenbrook::Utilites::DateTime::FromYmd(2026, 3, 14);
    // With just the forward list filled, the backward search from 14 March finds nothing and the
    // forward search moves the selection to 16 March.
    links.forwardDates = {"20260316"};
    hud->OnVictoryContinue();
    EXPECT_EQ(Count("calendar.backward"), 1);
    EXPECT_EQ(Count("calendar.forward"), 1);
    EXPECT_EQ(data.selectedDate, Quenbrook::Utilites::DateTime::FromYmd(2026, 3, 16));
    EXPECT_EQ(Count("vm.OnDailyChallengePressed"), 1);
    EXPECT_EQ(Count("vm.OnNextLevelPressed"), 0);

    // No open day either way: the next regular deal.
    log.clear();
    hud->OnVictoryContinue();
    EXPECT_EQ(Count("vm.OnDailyChallengePressed"), 0);
    EXPECT_EQ(Count("vm.OnNextLevelPressed"), 1);
    EXPECT_FALSE(data.isDailyChallenge);
}

TEST_F(HudFlowTest, BannerRetryChecksEveryTenSecondsUntilOnline) {
    hud->bannerAdsContainer->SetActive(true);
    hud->CheckAds();
    EXPECT_FALSE(hud->bannerAdsContainer->activeSelf());
    // Covers the checks at 10 s and 20 s, both offline, so neither may initialise the banner.
    Seconds(25);
    EXPECT_EQ(Count("ads.IntializeBannerAds"), 0);
    links.online = true;
    Seconds(5.5);  // the third check at 30 s
    EXPECT_EQ(Count("ads.IntializeBannerAds"), 1);
    EXPECT_EQ(Count("ads.ShowBanner"), 0);
    // The banner is shown about 2 s after initialisation: 0.5 s after it the count is still 0, and
    // 2.6 s after it the count is 1.
    Seconds(2.1);
    EXPECT_EQ(Count("ads.ShowBanner"), 1);
    Seconds(30);
    EXPECT_EQ(Count("ads.IntializeBannerAds"), 1) << "the loop ends once the banner is shown";
}

// The second interstitial belongs to the popup's closing. If the continuation from Next were still
// stored, that ad's finish event would deal a new game the player did not ask for.
TEST_F(HudFlowTest, ClosingTheResumePopupDropsTheStoredContinuation) {
    links.ad = Ad::Dismissed;
    ASSERT_TRUE(Press("Popups/Next"));
    hud->CloseContinuePopUp();  // asks for an interstitial of its own
    EXPECT_EQ(Count("ads.ShowInterstitial"), 2);
    HUDController::OnInterstitialFinished();
    Seconds(0.3);
    EXPECT_EQ(Count("vm.OnNextLevelPressed"), 0);
}

TEST_F(HudFlowTest, TheNewGameAndDailyButtonsOpenTheirPopups) {
    ASSERT_TRUE(Press("Canvas/HUD/Layout/BottomBar/NewGame"));
    ASSERT_TRUE(Press("Canvas/HUD/Layout/BottomBar/DailyChallenge"));
    EXPECT_EQ(Count("pop.ShowNewGame"), 1);
    EXPECT_EQ(Count("pop.ShowDailyChallenge"), 1);
    Frames(2);
    EXPECT_GE(OneShots("message"), 1);
}

}  // namespace
}  // namespace hudtest
