// Daily bonus: streak, claim, pay-out read back from the reward texts,
// countdown on the virtual clock, bad stored stamps and reward tables.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "progression/DailyBonusController.h"
#include "progression/MetaCountdown.h"
#include "progression/MetaPanels.h"
#include "progression/RewardTables.h"
#include "progression/RewardTextReader.h"
#include "screens/text/RichTextUtils.h"
#include "wheel_bonus_fixture.h"

using Quenbrook::Progression::BuildDailyBonusPanel;
using Quenbrook::Progression::DailyBonusPanel;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::MetaCountdown;
using Quenbrook::Utilites::RewardTextReader;
using Quenbrook::Utilites::RichTextUtils;

namespace {

// Fields are taken from fixed positions and the hour is read as a 24-hour value, so 20 with or
// without PM is the same time. Anything unreadable, including a date that does not exist, becomes
// MinValue, the same value a player who never claimed has.
TEST(BonusTime, StampsReadByPositionNeverThrow) {
    struct Case {
        const char* stamp;
        DateTime expected;
    } cases[] = {
        {"15/03/2026 20:05:09 PM", DateTime::FromYmd(2026, 3, 15, 20, 5, 9)},
        {"01/01/0001 00:00:00 AM", DateTime::MinValue()},
        {"15/03/2026 08:05:09 XX", DateTime::FromYmd(2026, 3, 15, 8, 5, 9)},  // designator ignored
        {"15/03/2026 20:05:09", DateTime::FromYmd(2026, 3, 15, 20, 5, 9)},
        {"", DateTime::MinValue()},
        {"15/03/2026", DateTime::MinValue()},              // too short
        {"15/03/2026 20:05:0", DateTime::MinValue()},      // one character short
        {"aa/03/2026 20:05:09 PM", DateTime::MinValue()},  // not digits
        {"31/02/2026 10:00:00 AM", DateTime::MinValue()},  // no such day
        {"15/13/2026 10:00:00 AM", DateTime::MinValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(MetaCountdown::Converter(c.stamp), c.expected) << c.stamp;
}

// From one hour upwards the text shows hours and minutes and drops the seconds: 12359 s is
// 03h:25m. Below that it shows minutes and seconds, so 3599 s is 59m:59s. Negative spans show as
// zero, and hours do not wrap at 24.
TEST(BonusTime, CountdownTexts) {
    struct Case {
        long long seconds;
        const char* text;
    } cases[] = {
        {3 * 3600 + 25 * 60 + 59, "03h:25m"},
        {3600, "01h:00m"},
        {3599, "59m:59s"},
        {309, "05m:09s"},
        {1, "00m:01s"},
        {0, "00m:00s"},
        {-7, "00m:00s"},
        {25 * 3600 + 60, "25h:01m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetaCountdown::Text(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

// Known tags are stripped first, then surrounding spaces and a leading plus are accepted. What
// remains must be a whole number that fits an int, otherwise the amount is 0, as for 1.5 and
// 99999999999.
TEST(BonusRewardText, AmountReadBackFromShownText) {
    struct Case {
        const char* text;
        int amount;
    } cases[] = {
        {"<size=60>+</size>12", 12},
        {"+12", 12},
        {"<b>30</b>", 30},
        {"<color=#ffd54a>7</color>", 7},
        {" +15 ", 15},
        {"-5", -5},
        {"12", 12},
        {"", 0},
        {"abc", 0},
        {"+", 0},
        {"1.5", 0},
        {"99999999999", 0},
        {"<color=red", 0},  // cut-off value tag stays, so it is no number
    };
    for (const auto& c : cases) EXPECT_EQ(RewardTextReader::ReadAmount(c.text), c.amount) << c.text;
    EXPECT_EQ(RichTextUtils::RemoveRichText("<color=red"), "<color=red");
    EXPECT_EQ(RichTextUtils::RemoveRichText("a <b>bold</b> <i>word</i>"), "a bold word");
    // Only known tag names are removed; other text in angle brackets is kept as it stands.
    EXPECT_EQ(RichTextUtils::RemoveRichText("<unknown>x</unknown>"), "<unknown>x</unknown>");
}

TEST(BonusRewardTable, BadTablesFallBackPerDayOrWhole) {
    const DailyBonusRewards defaults;
    auto days = [](const DailyBonusRewards& r) {
        std::vector<int> v;
        for (int d = 1; d <= 7; ++d) v.push_back(r.Day(d));
        return v;
    };
    EXPECT_EQ(days(DailyBonusRewards::Parse("not json")), days(defaults));
    EXPECT_EQ(days(DailyBonusRewards::Parse("[1,2,3]")), days(defaults));
    // Names match in any letter case. Day 3 is missing, day 4 is a string and day 5 is not a whole
    // number, so just these three take their defaults 15, 18 and 20.
    EXPECT_EQ(
        days(DailyBonusRewards::Parse(
            R"({"rewardday1":1,"REWARDDAY2":2,"RewardDay4":"x","RewardDay5":5.5,"RewardDay6":6,"RewardDay7":7})")),
        (std::vector<int>{1, 2, 15, 18, 20, 6, 7}));
    EXPECT_EQ(defaults.Day(9), 30);  // past the table: the seventh day
}

// Builds the panel in SetUp but leaves its first frame to the test, because level, stored stamp
// and remote table have to be in place before the controller reads them.
class DailyBonus : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        panel = BuildDailyBonusPanel(&canvas_->transform());
        c = panel.controller;
    }
    // The home scene again: a fresh panel and its first frame.
    void Reload() {
        // Immediate destruction makes sure the old panel is gone before its successor is built.
        // The pointer c dangles until it is set again below.
        engine::DestroyImmediate(&panel.controller->gameObject());
        panel = BuildDailyBonusPanel(&canvas_->transform());
        c = panel.controller;
        FirstFrame();
    }
    int Marks() const {
        int n = 0;
        for (const auto& m : c->Claimed) n += m->activeSelf() ? 1 : 0;
        return n;
    }
    bool Shown(const engine::ObjectHandle<engine::GameObject>& h) const { return h->activeSelf(); }

    DailyBonusPanel panel;
    DailyBonusController* c = nullptr;
};

// The first frame writes the MinValue stamp into the empty save, which makes the bonus available
// at once with a streak of 0.
TEST_F(DailyBonus, FirstVisitIsAvailableWithNoMarks) {
    FirstFrame();
    EXPECT_EQ(G().LastDailyReward, "01/01/0001 00:00:00 AM");
    EXPECT_EQ(G().DailyRewardCount, 0);
    EXPECT_TRUE(c->CheckAvailable());
    EXPECT_EQ(Marks(), 0);
    EXPECT_TRUE(Shown(c->ClaimBtn));
    EXPECT_FALSE(Shown(c->PostClaimBtn));
    EXPECT_FALSE(Shown(c->TimerBackdrop));
    EXPECT_TRUE(Shown(c->Inventory));
    EXPECT_EQ(c->Rewards[0]->text(), "<size=60>+</size>10");
    EXPECT_EQ(c->Rewards[6]->text(), "<size=60>+</size>30");
}

// While locked, the controller stops before it fills the reward texts or writes a stamp, so both
// remain empty.
TEST_F(DailyBonus, LockedBelowUnlockLevelPreparesNothing) {
    G().CurrentLevel = 0;
    FirstFrame();
    EXPECT_TRUE(c->ChainedIcon->activeSelf());
    EXPECT_TRUE(c->LockedText->gameObject().activeSelf());
    EXPECT_EQ(c->LockedText->text(), "Unlocks at Level 1");
    EXPECT_FALSE(c->DailyIconBtn->interactable());
    EXPECT_FALSE(Shown(c->Inventory));
    EXPECT_EQ(c->Rewards[0]->text(), "");
    EXPECT_EQ(G().LastDailyReward, "");
}

// Seven claims 24 to 48 hours apart, then an eighth: the defaults' sequence,
// one more mark each time, the eighth day paying the seventh day's text.
TEST_F(DailyBonus, StreakPaysTheSequenceAndKeepsItAcrossRestarts) {
    // Every gap after the first lies between 25 and 47 hours, inside the window that allows a
    // claim and keeps the streak. The payments add up to 160. The eighth claim still raises the
    // stored count to 8, while the marks stop at the seven that exist.
    struct Step {
        int hoursAfterPrevious;
        int paid;
        int marks;
    } steps[] = {{0, 10, 1},      {25, 12, 2}, {47, 15, 3}, {30, 18, 4},
                 {24 + 1, 20, 5}, {40, 25, 6}, {36, 30, 7}, {26, 30, 7}};
    FirstFrame();
    int coins = 0;
    int count = 0;
    for (const auto& s : steps) {
        engine::Clock::Advance(std::chrono::hours(s.hoursAfterPrevious));
        Reload();
        ASSERT_TRUE(c->CheckAvailable()) << "day " << count + 1;
        c->claim();
        c->claim();  // a second press the same moment pays nothing
        coins += s.paid;
        ++count;
        EXPECT_EQ(G().Coins, coins) << "day " << count;
        EXPECT_EQ(G().DailyRewardCount, count);
        EXPECT_EQ(Marks(), s.marks);
        EXPECT_TRUE(Shown(c->PostClaimBtn));
        EXPECT_FALSE(Shown(c->ClaimBtn));
        // What was paid is stored with the streak and survives a new process.
        Restart();
        EXPECT_EQ(G().Coins, coins);
        EXPECT_EQ(G().DailyRewardCount, count);
        // The virtual clock has not moved since the claim, so the stored stamp must equal the
        // present time exactly.
        EXPECT_EQ(MetaCountdown::Converter(G().LastDailyReward), DateTime::Now());
    }
}

// The limit itself belongs to the reset: exactly 48 hours already ends the streak, while 47 hours
// keeps it. The count drops to 0 when the panel starts, before any claim.
TEST_F(DailyBonus, GapOfTwoDaysStartsAgainAtDayOne) {
    for (int gapHours : {48, 72}) {
        G().DailyRewardCount = 4;
        G().LastDailyReward = MetaCountdown::Stamp(DateTime::Now().AddHours(-gapHours));
        G().Coins = 0;
        Reload();
        EXPECT_EQ(G().DailyRewardCount, 0) << "reset on entry";
        c->claim();
        EXPECT_EQ(G().Coins, 10) << gapHours;
        EXPECT_EQ(Marks(), 1);
    }
    // 47 hours keeps the streak.
    G().DailyRewardCount = 4;
    G().LastDailyReward = MetaCountdown::Stamp(DateTime::Now().AddHours(-47));
    Reload();
    c->claim();
    EXPECT_EQ(G().DailyRewardCount, 5);
    // The 10 is left from the 72-hour pass, and the 20 is the fifth day's reward, since a kept
    // count of 4 makes this day five.
    EXPECT_EQ(G().Coins, 10 + 20);
}

// A cut-off stamp reads as MinValue, which lies far more than two days back. The bonus is
// therefore available, but the streak of 3 is lost and day one is paid.
TEST_F(DailyBonus, UnreadableStoredStampCountsAsNeverClaimed) {
    G().DailyRewardCount = 3;
    G().LastDailyReward = "15/03/20";
    FirstFrame();
    EXPECT_TRUE(c->CheckAvailable());
    EXPECT_EQ(G().DailyRewardCount, 0);
    c->claim();
    EXPECT_EQ(G().Coins, 10);
}

// One syntax error discards the whole remote table, so day one shows and pays the default 10.
TEST_F(DailyBonus, UnparsableRemoteTablePaysTheDefaults) {
    Remote({{"daily_bonus_rewards", "{\"RewardDay1\": oops"}});
    FirstFrame();
    EXPECT_EQ(c->Rewards[0]->text(), "<size=60>+</size>10");
    c->claim();
    EXPECT_EQ(G().Coins, 10);
}

// The remote table only fills the label, and claim takes its amount from there. A change to the
// label's format therefore touches the pay-out as well.
TEST_F(DailyBonus, PaysWhatTheDayTextShows) {
    Remote({{"daily_bonus_rewards", R"({"RewardDay1": 77})"}});
    FirstFrame();
    EXPECT_EQ(c->Rewards[0]->text(), "<size=60>+</size>77");
    c->Rewards[0]->SetText("<size=60>+</size>40");  // the popup shows 40: 40 is paid
    c->claim();
    EXPECT_EQ(G().Coins, 40);
}

// The countdown steps once per 1000 ms, switches format when the last hour
// begins and hands the claim button back at 23:59:59, with the claim itself
// still refused until 24 hours have passed.
TEST_F(DailyBonus, CountdownToTheEndOfTheDay) {
    // The countdown runs to 23:59:59, which is 3602 s away. The steps after 1 and 2 seconds leave
    // 3601 and 3600, both shown as 01h:00m, and the third leaves 3599, shown as 59m:59s. The first
    // half second brings no step.
    SetLocal(2026, 3, 15, 22, 59, 57);
    FirstFrame();
    c->claim();
    EXPECT_TRUE(c->isTimerActive);
    EXPECT_EQ(c->TimerText->text(), "01h:00m");
    EXPECT_EQ(c->TimerIconText->text(), "01h:00m");
    struct Tick {
        double after;
        const char* text;
    } ticks[] = {{0.5, "01h:00m"}, {0.5, "01h:00m"}, {1.0, "01h:00m"}, {1.0, "59m:59s"}, {1.0, "59m:58s"}};
    for (const auto& t : ticks) {
        Run(t.after);
        EXPECT_EQ(c->TimerText->text(), t.text);
    }
    // Half a second into a step the text holds.
    Run(0.5);
    EXPECT_EQ(c->TimerText->text(), "59m:58s");
    Run(0.5);
    EXPECT_EQ(c->TimerText->text(), "59m:57s");

    // The device sleeps until ten seconds before midnight.
    SetLocal(2026, 3, 15, 23, 59, 50);
    Run(1.0);
    EXPECT_EQ(c->TimerText->text(), "00m:08s");
    // Nine seconds carry the clock past 23:59:59, where the countdown stops and the claim view
    // returns.
    Run(9.0);
    EXPECT_FALSE(c->isTimerActive);
    EXPECT_FALSE(c->IsCountingDown());
    EXPECT_TRUE(Shown(c->ClaimBtn));
    EXPECT_FALSE(Shown(c->PostClaimBtn));
    EXPECT_FALSE(Shown(c->TimerBackdrop));
    EXPECT_TRUE(Shown(c->Inventory));

    const int coins = G().Coins;
    Run(2.0);
    // Only about an hour has passed since the claim at 22:59:57, so the visible button pays
    // nothing and the streak stays at 1.
    c->claim();  // after midnight but within 24 h
    EXPECT_EQ(G().Coins, coins);
    EXPECT_EQ(G().DailyRewardCount, 1);
}

TEST_F(DailyBonus, ReturnDuringTheDayShowsTheCountdown) {
    FirstFrame();
    c->claim();
    engine::Clock::Advance(std::chrono::minutes(90));  // 21:30
    Reload();
    EXPECT_TRUE(c->isTimerActive);
    EXPECT_TRUE(Shown(c->PostClaimBtn));
    EXPECT_FALSE(Shown(c->ClaimBtn));
    // From 21:30:00 to 23:59:59 there are 2 h 29 min 59 s, and the seconds are dropped.
    EXPECT_EQ(c->TimerText->text(), "02h:29m");
    EXPECT_EQ(Marks(), 1);
}

// The claim is made through the button's own press, which also proves that the button is wired to
// the controller. One paid claim must call each hook exactly once.
TEST_F(DailyBonus, ClaimButtonPressPaysThroughTheHooks) {
    int gained = 0, reminders = 0;
    MetaGameHooks::ShowBonusGained = [&] { ++gained; };
    MetaGameHooks::RescheduleDailyBonusReminder = [&] { ++reminders; };
    FirstFrame();
    c->ClaimBtn->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(G().Coins, 10);
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(reminders, 1);
}

}  // namespace
