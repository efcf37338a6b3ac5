// Prize wheel rules: daily allowance and refill, cooldown countdowns, the
// end of a spent day with the scene open, respin offer and its payment.
#include <gtest/gtest.h>

#include "progression/MetaCountdown.h"
#include "progression/MetaPanels.h"
#include "progression/WheelSpinController.h"
#include "progression/WheelSpinRotation.h"
#include "wheel_bonus_fixture.h"

using Quenbrook::Progression::BuildWheelPanel;
using Quenbrook::Progression::WheelPanel;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::MetaCountdown;

namespace {

// Runs the prize wheel against a controlled wall clock and checks the daily spins, the cooldown
// and the paid respin. SetUp builds the panel but runs no frame, so a test can still set the
// level, the last spin or remote values before FirstFrame starts the controller. Run moves the
// wall clock and the engine clock together, so countdowns and wheel motion agree, while SetLocal
// jumps the wall clock alone. Reload acts as a new visit to the scene with the same game state.
class WheelRules : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Build();
    }
    void Build() {
        panel = BuildWheelPanel(&canvas_->transform());
        c = panel.controller;
    }
    // The old controller has to go before a new one is built, and c dangles in between. The added
    // frame lets the new one judge the day and the cooldown.
    void Reload() {
        engine::DestroyImmediate(&c->gameObject());
        Build();
        FirstFrame();
    }
    // A normal spin run to its end and the bonus popup's time.
    void SpinToEnd() {
        c->Spin(false);
        Run(WheelSpinRotation::totalDuration + 0.25);
    }
    // Reads the object's own flag, so an object under a hidden parent still counts as shown.
    bool Shown(const engine::ObjectHandle<engine::GameObject>& h) const { return h->activeSelf(); }

    WheelPanel panel;
    WheelSpinController* c = nullptr;
};

TEST_F(WheelRules, FirstVisitGrantsTheDailySpins) {
    FirstFrame();
    // Granting the daily spins does not count as a spin, so the stamp stays at the earliest date.
    EXPECT_EQ(G().LastSpin, "01/01/0001 00:00:00 AM");
    EXPECT_EQ(G().Spin, 3);
    EXPECT_EQ(G().SpinsUsed, 0);
    EXPECT_FALSE(c->InCoolDown);
    EXPECT_EQ(c->InventoryText->text(), "3");
    EXPECT_FALSE(Shown(c->TimerBackdrop));
    // Indices 0 and 11 are the first and last of the twelve prize labels.
    EXPECT_EQ(c->rewards[0]->text(), "5");
    EXPECT_EQ(c->rewards[11]->text(), "25");
    EXPECT_EQ(c->reSpinRewards[1]->text(), "500");
    EXPECT_EQ(c->RespinMultiplier->text(), "x10");
}

TEST_F(WheelRules, LockedBelowUnlockLevel) {
    G().CurrentLevel = 1;
    FirstFrame();
    EXPECT_EQ(c->LockedText->text(), "Unlocks at Level 2");
    EXPECT_TRUE(Shown(c->ChainedIcon));
    EXPECT_FALSE(Shown(c->Inventory));
    EXPECT_EQ(c->rewards[0]->text(), "0");  // nothing prepared
}

// Refill by calendar day, across month and year ends; a stamp too short to
// read counts as the earliest date.
TEST_F(WheelRules, DayTestRefillsOnANewCalendarDay) {
    // The date decides, not the time elapsed: 23:50:00 to 00:00:05 is about ten minutes and
    // refills, while 00:00:01 to 23:59:00 on one day is almost 24 hours and does not.
    struct Case {
        std::string lastSpin;
        int now[6];
        bool refilled;
    } cases[] = {
        {LocalStamp(2026, 1, 31, 23, 50, 0), {2026, 2, 1, 0, 0, 5}, true},
        {LocalStamp(2025, 12, 31, 22, 0, 0), {2026, 1, 1, 9, 0, 0}, true},
        {LocalStamp(2026, 2, 28, 10, 0, 0), {2026, 3, 1, 8, 0, 0}, true},
        {LocalStamp(2026, 3, 15, 0, 0, 1), {2026, 3, 15, 23, 59, 0}, false},
        {"15/03/2026", {2026, 3, 15, 12, 0, 0}, true},
        {"garbage text that is long", {2026, 3, 15, 12, 0, 0}, true},
    };
    for (const auto& k : cases) {
        SetLocal(k.now[0], k.now[1], k.now[2], k.now[3], k.now[4], k.now[5]);
        G().LastSpin = k.lastSpin;
        // Plants a spent day in each round, so a 3 afterwards can come from the refill alone and
        // not from the round before.
        G().Spin = 0;
        G().SpinsUsed = 3;
        Reload();
        EXPECT_EQ(G().Spin, k.refilled ? 3 : 0) << k.lastSpin;
        EXPECT_EQ(c->InCoolDown, !k.refilled) << k.lastSpin;
    }
}

TEST_F(WheelRules, ThreeSpinsADayWithCooldownsThenSpentToMidnight) {
    AddSceneServices();
    G().forcePlayGameAfterFeatureTutorial = true;  // no respin offers here
    SetLocal(2026, 3, 15, 10, 0, 0);
    FirstFrame();

    c->Spin(false);
    c->Spin(false);  // pressed again while the wheel turns: one spin only
    Run(WheelSpinRotation::totalDuration + 0.25);
    EXPECT_EQ(G().Spin, 2);
    EXPECT_EQ(G().SpinsUsed, 1);
    EXPECT_TRUE(c->InCoolDown);
    // The hour counts from the press at 10:00:00, not from the moment the wheel stops.
    EXPECT_EQ(c->CoolDownTime, DateTime::FromYmd(2026, 3, 15, 11, 0, 0));
    // 59 min 47.75 s remain, and the label rounds up to the next whole second.
    EXPECT_EQ(c->timmerWheel->text(), "59m:48s");  // 12.25 s of spin gone
    EXPECT_EQ(c->InventoryText->text(), "2");

    // The cooldown runs out with the scene open.
    SetLocal(2026, 3, 15, 10, 59, 58);
    // Carries the clock from 10:59:58 to 11:00:01, past the end of the cooldown, with no reload.
    Run(3.0);
    EXPECT_FALSE(c->InCoolDown);
    EXPECT_FALSE(Shown(c->TimerBackdrop));
    EXPECT_TRUE(Shown(c->IconText));

    SpinToEnd();
    // The second spin began at 11:00:01, so its cooldown ends at 12:00:01 and this visit is clear
    // of it.
    SetLocal(2026, 3, 15, 12, 0, 30);
    Reload();
    EXPECT_FALSE(c->InCoolDown);
    SpinToEnd();
    EXPECT_EQ(G().Spin, 0);
    // With no spin left, the wait runs to the last second of the day instead of one hour.
    EXPECT_EQ(c->CoolDownTime, DateTime::FromYmd(2026, 3, 15, 23, 59, 59));
    EXPECT_FALSE(Shown(c->Inventory));
    // From one hour upwards the label shows hours and minutes; below that, minutes and seconds.
    EXPECT_EQ(c->timmerWheel->text(), "11h:59m");

    // A fourth spin is refused.
    const int coins = G().Coins;
    // Kept to show that the refused press leaves the time stamp alone as well; a new stamp would
    // shift the day test.
    const std::string last = G().LastSpin;
    c->Spin(false);
    EXPECT_EQ(G().Spin, 0);
    EXPECT_EQ(G().SpinsUsed, 3);
    EXPECT_EQ(G().LastSpin, last);
    EXPECT_FALSE(panel.wheel->isSpinning());
    EXPECT_EQ(G().Coins, coins);
}

TEST_F(WheelRules, VisitHalfAnHourAfterASpinShowsThirtyMinutes) {
    G().LastSpin = LocalStamp(2026, 3, 15, 19, 30, 0);
    G().Spin = 2;
    FirstFrame();
    EXPECT_TRUE(c->InCoolDown);
    // The visit is at 20:00 and the cooldown ends at 20:30. The first frame has already taken 1/64
    // s, which rounding up hides; the label drops to 29m:59s after a full second.
    EXPECT_EQ(c->timmerWheel->text(), "30m:00s");
    Run(0.5);
    EXPECT_EQ(c->timmerWheel->text(), "30m:00s");
    Run(0.5);
    EXPECT_EQ(c->timmerWheel->text(), "29m:59s");
}

// The end-of-day countdown reached with the scene open refills the wheel at
// midnight instead of unlocking it with no spin left.
TEST_F(WheelRules, SpentDayReachesMidnightWithTheSceneOpen) {
    AddSceneServices();
    G().forcePlayGameAfterFeatureTutorial = true;
    G().LastSpin = LocalStamp(2026, 3, 15, 23, 0, 0);
    G().Spin = 0;
    G().SpinsUsed = 3;
    SetLocal(2026, 3, 15, 23, 59, 55);
    FirstFrame();
    EXPECT_TRUE(c->InCoolDown);
    EXPECT_EQ(c->timmerWheel->text(), "00m:04s");
    // Reaches about 23:59:59.5: the countdown to 23:59:59 has run out, but the date has not
    // changed yet.
    Run(4.5);
    EXPECT_TRUE(c->InCoolDown) << "23:59:59 is still the spent day";
    EXPECT_EQ(G().Spin, 0);
    // Reaches about 00:00:01 on the 16th, where the day test grants three new spins.
    Run(1.5);
    EXPECT_FALSE(c->InCoolDown);
    EXPECT_EQ(G().Spin, 3);
    EXPECT_EQ(G().SpinsUsed, 0);
    EXPECT_EQ(c->InventoryText->text(), "3");
    EXPECT_TRUE(Shown(c->Inventory));
    SpinToEnd();
    EXPECT_EQ(G().Spin, 2);
}

TEST_F(WheelRules, UnparsablePrizeTablesShowTheDefaults) {
    // The first text is incomplete JSON, so the default table is used. The second parses and
    // replaces just the entries it names: "REWARD12" matches despite its capitals and sets index
    // 11, while index 1 keeps 500.
    Remote({{"wheel_spin_rewards", "[5, 50"}, {"wheel_respin_rewards", R"({"reward1": 7, "REWARD12": 9})"}});
    FirstFrame();
    EXPECT_EQ(c->rewards[0]->text(), "5");
    EXPECT_EQ(c->rewards[1]->text(), "50");
    EXPECT_EQ(c->reSpinRewards[0]->text(), "7");
    EXPECT_EQ(c->reSpinRewards[1]->text(), "500");
    EXPECT_EQ(c->reSpinRewards[11]->text(), "9");
}

class WheelRespin : public WheelRules {
protected:
    // Method 2 takes coins and method 1 a video. The values must be set before the first frame, in
    // which the controller reads them.
    void Coins(int method, bool fallback) {
        Remote({{"wheel_respin_method", method}, {"wheel_respin_activation_fallback_ads", fallback}});
        FirstFrame();
    }
    // Opens the offer without a spin before it. The check compares the balance with the cost, so a
    // test sets its coins first.
    void OpenOffer() {
        panel.reSpinOffer->SetActive(true);
        c->CheckSetReSpinBtnUI();
    }
};

TEST_F(WheelRespin, CoinsWithExactlyTheCostSpinsOnceAndLeavesZero) {
    AddSceneServices();
    Coins(2, false);
    EXPECT_TRUE(Shown(c->RespinCoins));
    EXPECT_FALSE(Shown(c->RespinWatchAds));
    EXPECT_EQ(c->RespinCoinsCost->text(), "50");
    G().Coins = 50;
    OpenOffer();
    c->Respin();
    c->Respin();  // a second press before the spin starts is not charged
    EXPECT_EQ(G().Coins, 0);
    // The spin starts shortly after the press, not within it. The second press above falls into
    // that gap and must not charge again.
    Run(0.25);
    EXPECT_TRUE(panel.reSpinWheel->isSpinning());
    EXPECT_FALSE(c->ReSpinBtn->interactable());
    c->Respin();
    EXPECT_EQ(G().Coins, 0);
    Run(WheelSpinRotation::totalDuration);
    EXPECT_FALSE(panel.reSpinWheel->isSpinning());
    // The sector is read from the angle at which the wheel stopped, so the test holds wherever it
    // lands.
    const int label = WheelSpinRotation::SectorForAngle(panel.reSpinWheel->Angle());
    // The balance was 0 after paying, so it now equals the prize.
    EXPECT_EQ(G().Coins, c->wheelReSpinRewards.Reward(label)) << "paid from the respin labels";
    EXPECT_EQ(G().Spin, 3) << "a respin uses no daily spin";
}

TEST_F(WheelRespin, CoinsShortWithFallbackSwitchesToVideo) {
    Coins(2, true);
    G().Coins = 49;
    OpenOffer();
    EXPECT_TRUE(c->forceRespinAdsMethod);
    EXPECT_TRUE(Shown(c->RespinWatchAds));
    EXPECT_FALSE(Shown(c->RespinCoins));
    // The button handle has moved to the video button, so code that enables or disables it acts on
    // the one in view.
    EXPECT_EQ(c->ReSpinBtn.get(), c->RespinWatchAds->GetComponent<engine::ui::Button>());
    int videos = 0;
    // Counts the request and drops the callback, so no reward arrives and the 49 coins must stay
    // untouched.
    MetaGameHooks::ShowRewardedVideo = [&](std::function<void()>) { ++videos; };
    c->Respin();
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(G().Coins, 49);
}

TEST_F(WheelRespin, CoinsShortWithoutFallbackClosesTheOffer) {
    Coins(2, false);
    G().Coins = 49;
    OpenOffer();
    EXPECT_TRUE(Shown(c->RespinCoins));
    c->Respin();
    EXPECT_FALSE(panel.reSpinOffer->activeSelf());
    EXPECT_EQ(G().Coins, 49);
    // A second of frames would expose a spin that was merely delayed.
    Run(1.0);
    EXPECT_FALSE(panel.reSpinWheel->isSpinning());
}

TEST_F(WheelRespin, VideoPaysOnlyWhenRewarded) {
    AddSceneServices();
    Coins(1, false);
    OpenOffer();
    std::function<void()> reward;
    MetaGameHooks::ShowRewardedVideo = [&](std::function<void()> onReward) { reward = std::move(onReward); };
    c->Respin();
    ASSERT_TRUE(reward);
    // The offer is hidden while the video runs, and the reward call brings it back.
    EXPECT_FALSE(panel.reSpinOffer->activeSelf());
    Run(2.0);  // declined or failed: nothing comes back
    EXPECT_FALSE(panel.reSpinWheel->isSpinning());

    reward();
    EXPECT_TRUE(panel.reSpinOffer->activeSelf());
    // The spin waits after the reward: still at rest after 0.75 s, turning by 0.875 s.
    Run(0.75);
    EXPECT_FALSE(panel.reSpinWheel->isSpinning());
    Run(0.125);
    EXPECT_TRUE(panel.reSpinWheel->isSpinning());
    reward();  // a repeated reward call does not spin again
    // Long enough for one spin to end; a second one started by the repeated call would still be
    // turning.
    Run(WheelSpinRotation::totalDuration + 0.25);
    EXPECT_FALSE(panel.reSpinWheel->isSpinning());
    EXPECT_GT(G().Coins, 0);
}

}  // namespace
