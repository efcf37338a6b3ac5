// Monthly trophies: stages by won days, stored and reported once, never lowered.
#include "calendar_fixture.h"
#include "engine/io/PlayerPrefs.h"
#include "services/FirebaseManager.h"

namespace calendartest {
namespace {

using Quenbrook::Utilites::PlayerRewards;
using Quenbrook::Utilites::TrophyEnum;

// Feeds won-day counts to the rewards controller and checks three results: the stored year
// records, the analytics events and the stage display. Judge writes the count into a static field
// before the controller reads it, and the records end up in the shared game data, where later
// calls in the same test find them. A trophy is held once its threshold is reached (7 days, 14
// days, the whole month), whereas DecideTrophyType names the stage being worked towards.
// TrophyMath needs no scene, as it calls static functions alone.
class TrophyTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        engine::GameObject::Create("FirebaseManager")
            ->AddComponent<Quenbrook::Managers::Analytics::FirebaseManager>();
        SetEnding("20281231");
    }
    // The items of every "DC_Trophy_Won" sent so far, with its month.
    static std::vector<std::string> TrophyEvents() {
        // Each event becomes one string such as "2026-04 Bronze", whatever the order of its
        // parameters.
        std::vector<std::string> out;
        for (const auto& r : platform::Analytics::Recorded()) {
            if (r.name != "DC_Trophy_Won") continue;
            std::string items, level;
            for (const auto& p : r.params) {
                // std::get throws if the parameter is not held as a string, so a changed parameter
                // type fails the test as well.
                if (p.name == "items") items = std::get<std::string>(p.value);
                if (p.name == "level") level = std::get<std::string>(p.value);
            }
            out.push_back(level + " " + items);
        }
        return out;
    }
    // The count has to be in place before the call, since CheckRewardStatus receives just the
    // date, which tells the month and year to judge.
    static void Judge(int won, DateTime date) {
        RewardsController::totalChallengesCompleted = won;
        RewardsController::CheckRewardStatus(date);
    }
};

TEST_F(TrophyTest, ThirtyDayMonthGoesBronzeSilverGoldOnce) {
    const DateTime april = DateTime::FromYmd(2026, 4, 1);
    struct Step {
        int won;
        int held;  // -1: no entry
        size_t events;
    };
    // The rows run in order on the same data and build on each other: a repeated count shows that
    // judging again sends no second event, and 13 and 29 sit one day below the next threshold.
    const Step steps[] = {
        {6, -1, 0},
        {7, TrophyEnum::Bronze, 1},  // the seventh win creates the year record
        {7, TrophyEnum::Bronze, 1},  // judged again: nothing new
        {13, TrophyEnum::Bronze, 1},
        {14, TrophyEnum::Silver, 2},
        {29, TrophyEnum::Silver, 2},
        {30, TrophyEnum::Gold, 3},
        {30, TrophyEnum::Gold, 3},
    };
    for (const auto& s : steps) {
        Judge(s.won, april);
        PlayerRewards* year = RewardsController::CheckReturnRewardAssigned("2026");
        // A missing year record is reported as -1, the same value that CheckMonthRewardExists
        // gives for a month without an entry.
        EXPECT_EQ(year ? year->CheckMonthRewardExists(4) : -1, s.held) << s.won;
        if (year) {
            // A better trophy replaces the month's entry; bronze, silver and gold do not pile up
            // as three.
            EXPECT_EQ(year->rewards.size(), 1u) << s.won;
        }
        EXPECT_EQ(TrophyEvents().size(), s.events) << s.won;
    }
    EXPECT_EQ(TrophyEvents(), (std::vector<std::string>{"2026-04 Bronze", "2026-04 Silver", "2026-04 Gold"}));
    EXPECT_EQ(Data().Rewards.size(), 1u);

    // Saved as "Player Rewards": a fresh load gives the same records.
    const auto saved = Data().Rewards;
    // Emptied first, so that equality afterwards can come from the stored copy alone.
    Data().Rewards.clear();
    Quenbrook::Managers::PlayerPrefManager::GetPlayerRewards();
    EXPECT_EQ(Data().Rewards, saved);
}

TEST_F(TrophyTest, ShortMonthsAndOtherYears) {
    // Gold depends on the length of the month, not on a fixed 30: 28 wins are enough here, while
    // March below needs 31.
    Judge(28, DateTime::FromYmd(2026, 2, 10));  // every day of February
    Judge(14, DateTime::FromYmd(2025, 12, 1));
    Judge(31, DateTime::FromYmd(2026, 3, 1));
    // Looked up after the last Judge call, because a call may add a year record and pointers into
    // the list may not survive that.
    auto* y2026 = RewardsController::CheckReturnRewardAssigned("2026");
    auto* y2025 = RewardsController::CheckReturnRewardAssigned("2025");
    ASSERT_TRUE(y2026 && y2025);
    EXPECT_EQ(y2026->CheckMonthRewardExists(2), TrophyEnum::Gold);
    EXPECT_EQ(y2026->CheckMonthRewardExists(3), TrophyEnum::Gold);
    EXPECT_EQ(y2025->CheckMonthRewardExists(12), TrophyEnum::Silver);
    // The total runs across years: two trophies in 2026 and one in 2025.
    EXPECT_EQ(RewardsController::CountTotalAwards(), 3);
}

TEST_F(TrophyTest, AStoredTrophyIsNeverLowered) {
    // Planted directly in the data, without judging, so no event belongs to it and the event list
    // has to stay empty to the end.
    Data().Rewards.emplace_back("2026").AssignRewardForMonth(3, TrophyEnum::Gold);
    // Alone, 10 wins would earn bronze and 20 silver. Both rank below the stored gold, so neither
    // the entry nor the event list changes.
    Judge(10, DateTime::FromYmd(2026, 3, 1));
    Judge(20, DateTime::FromYmd(2026, 3, 1));
    EXPECT_EQ(Data().Rewards[0].CheckMonthRewardExists(3), TrophyEnum::Gold);
    EXPECT_EQ(Data().Rewards[0].rewards.size(), 1u);
    EXPECT_TRUE(TrophyEvents().empty());
}

TEST_F(TrophyTest, OldMonthsOfTheWindowAreJudgedAcrossTheYearEnd) {
    SetToday(2026, 1, 10);  // window: November 2025 .. January 2026
    for (int d = 1; d <= 7; ++d) Won({"202511" + std::string(d < 10 ? "0" : "") + std::to_string(d)});
    // Days 11 to 14 lie after today, the 10th, and still count: ten wins would stop at bronze, but
    // silver is expected.
    for (int d = 1; d <= 14; ++d) Won({"202601" + std::string(d < 10 ? "0" : "") + std::to_string(d)});
    // Seven wins would be enough for bronze, so the -1 expected for October shows that the window
    // excludes it, not the count.
    Won({"20251001", "20251002", "20251003", "20251004", "20251005", "20251006", "20251007"});  // before it
    // The test sets no count here; the won days entered above decide each month.
    RewardsController::TransferOldTrophies();
    auto* y2025 = RewardsController::CheckReturnRewardAssigned("2025");
    auto* y2026 = RewardsController::CheckReturnRewardAssigned("2026");
    ASSERT_TRUE(y2025 && y2026);
    EXPECT_EQ(y2025->CheckMonthRewardExists(11), TrophyEnum::Bronze);
    EXPECT_EQ(y2025->CheckMonthRewardExists(10), -1);
    EXPECT_EQ(y2026->CheckMonthRewardExists(1), TrophyEnum::Silver);
}

TEST(TrophyMath, StageAndFillHeight) {
    struct Case {
        int done;
        int stage;
        float height;  // fill + base
    };
    // The fill starts again at each threshold: 6 days nearly fill bronze, and day 7 shows silver
    // at the bare base height of 55. Gold runs from day 14 to day 31, so 31 gives the full 575.
    const Case cases[] = {
        {0, TrophyEnum::Bronze, 55},     {1, TrophyEnum::Bronze, 178.5f}, {2, TrophyEnum::Bronze, 230.0f},
        {6, TrophyEnum::Bronze, 500.7f}, {7, TrophyEnum::Silver, 55},     {13, TrophyEnum::Silver, 500.7f},
        {14, TrophyEnum::Gold, 55},      {15, TrophyEnum::Gold, 178.1f},  {31, TrophyEnum::Gold, 575},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(RewardsController::DecideTrophyType(k.done), k.stage) << k.done;
        // DecideAmmonutToFill returns the height above the base, so kFillBase is added to compare
        // with the height shown.
        EXPECT_NEAR(RewardsController::DecideAmmonutToFill(k.done) + RewardsController::kFillBase, k.height,
                    0.1f)
            << k.done;
    }
    // The fill only grows within a stage.
    for (int d = 1; d < 6; ++d)
        EXPECT_LT(RewardsController::DecideAmmonutToFill(d), RewardsController::DecideAmmonutToFill(d + 1))
            << d;
}

TEST_F(TrophyTest, StageDisplayOfAThirtyDayMonth) {
    auto parts = Build();
    auto& r = *parts.rewards;
    struct Case {
        int done;
        float height, bar;
        const char* counts;
    };
    // Bar and fill measure different things. At 15 days the bar is 15/30 = 0.5 of the month, but
    // the fill is one day into the gold stage. At 30 the bar is full, while the fill has done 16
    // of 17 days and stays below 575.
    const Case cases[] = {{15, 178.1f, 0.5f, "15/30"},
                          {14, 55, 14 / 30.0f, "14/30"},
                          {30, 544.4f, 1, "30/30"}};  // the gold stage fills over 17 days
    for (const auto& k : cases) {
        // The display reads totalDayCompleted, a different field from the totalChallengesCompleted
        // that Judge sets.
        RewardsController::totalDayCompleted = k.done;
        r.SetStage(4, 30);
        Run(1.2);
        EXPECT_NEAR(r.trophyFill->size().y, k.height, 0.2f) << k.done;
        EXPECT_NEAR(r.progressBar->transform().localScale().x, k.bar, 0.01f) << k.done;
        EXPECT_EQ(r.totalDaysCompletedTxt->text(), k.counts);
        EXPECT_EQ(r.totalDaysBarTxt->text(), "30");
        // Stage trophy: both images show the month's sprite of that stage.
        const auto& april = r.Rewards[static_cast<size_t>(r.FindMonthlyTrophy(4))].trophies;
        // Thresholds belong to the next stage, so 14, 15 and 30 days all select gold here.
        const auto& expected =
            RewardsController::DecideTrophyType(k.done) == TrophyEnum::Gold ? april.Gold : april.Silver;
        EXPECT_EQ(r.TrophyEnabled->sprite().texture, expected.texture) << k.done;
        EXPECT_EQ(r.TrophyDisabled->sprite().texture, expected.texture) << k.done;
    }
    // Rewards starts with January at index 0, so index 3 is April.
    EXPECT_EQ(r.TrophyBarBronze->sprite().texture, r.Rewards[3].trophies.Bronze.texture);

    // Awards so far / months of the window.
    Data().Rewards.emplace_back("2026").AssignRewardForMonth(1, TrophyEnum::Bronze);
    // No frames are run this time: the label is right as soon as SetStage returns. One stored
    // award over a three-month window gives "1/3".
    r.SetStage(4, 30);
    EXPECT_EQ(r.totalAvailableTrophies->text(), "1/3");

    // A month missing from the editor list leaves the stage images alone.
    const auto before = r.TrophyEnabled->sprite().texture;
    // Removing an entry shifts the later months down by one, so position and month no longer
    // agree. Asking for May must leave April's picture in place, not show June's.
    r.Rewards.erase(r.Rewards.begin() + 4);  // May
    r.SetStage(5, 31);
    EXPECT_EQ(r.TrophyEnabled->sprite().texture, before);
}

}  // namespace
}  // namespace calendartest
