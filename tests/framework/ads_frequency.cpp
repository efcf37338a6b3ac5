// The ad-frequency rules: thresholds on days since the first run, new deals
// and sessions; the copied remote values; the first-day stamp.
#include <chrono>

#include "ads_fixture.h"
#include "engine/core/Clock.h"

namespace adstest {
namespace {

using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

// Day thresholds need a known "now", so the fixture pins the clock at noon on 10 November 2024 and
// builds the rules component without going through BuildAds().
class FrequencyTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // With a zero offset local time equals UTC, so the stamp text checked further down does
        // not change with the machine's time zone.
        engine::Clock::SetLocalOffset(std::chrono::seconds(0));
        engine::Clock::SetNow(DateTime::FromYmd(2024, 11, 10, 12, 0, 0).ToSysSeconds());
        // Init is left to the tests: it copies the remote values and stamps the first day, and
        // some tests need the state before either has happened.
        rules = &engine::GameObject::Create("Rules")->AddComponent<AdsFrequencyController>();
    }
    void TearDown() override {
        // Clean() makes no clock call of its own, so the pinned time is undone here before the
        // base teardown.
        engine::Clock::Reset();
        AdsTest::TearDown();
    }
    // Writes the fields directly, past Init and the remote values. The argument order is days,
    // decks, sessions for interstitials, then the same for banners, which matches the column order
    // in Row.
    void Thresholds(int iDays, int iDecks, int iSessions, int bDays, int bDecks, int bSessions) {
        rules->interstitial_skip_first_x_days = iDays;
        rules->interstitial_skip_first_x_decks = iDecks;
        rules->interstitial_skip_first_x_sessions = iSessions;
        rules->banner_skip_first_x_days = bDays;
        rules->banner_skip_first_x_decks = bDecks;
        rules->banner_skip_first_x_sessions = bSessions;
    }
    // Fractions of a day count: 2 + 23/24 days before noon on 10 November is 13:00 on 7 November,
    // one hour short of three full days.
    static std::string Stamp(double daysAgo) { return DateTime::Now().AddDays(-daysAgo).ToString(); }
};

// The comparisons differ by rule. Days pass on reaching the threshold (3 of 3 is allowed), while
// decks and sessions must exceed it (4 decks of 4 is refused, 5 is allowed). All three must pass
// at once.
TEST_F(FrequencyTest, BothRulesFollowTheirThresholds) {
    struct Row {
        const char* what;
        int skipDays, skipDecks, skipSessions;
        // Zero is a real stamp, made at the pinned time, so only a negative value can stand for an
        // empty FirstDay.
        double firstDayDaysAgo;  // < 0: no stamp
        int decks, sessions;
        bool allowed;
    };
    const Row rows[] = {
        {"defaults, first session", 0, 0, 1, -1, 1, 1, false},
        {"defaults, no new deal yet", 0, 0, 1, -1, 0, 5, false},
        {"defaults, second session with a deal", 0, 0, 1, -1, 1, 2, true},
        {"2 days 23 hours of 3", 3, 0, 1, 2.0 + 23.0 / 24, 1, 2, false},
        {"3 days of 3", 3, 0, 1, 3, 1, 2, true},
        {"no stamp passes the day rule", 3, 0, 1, -1, 1, 2, true},
        {"decks equal to the threshold", 0, 4, 1, 0, 4, 2, false},
        {"one deck more", 0, 4, 1, 0, 5, 2, true},
        {"sessions equal to the threshold", 0, 0, 3, 0, 1, 3, false},
        {"one session more", 0, 0, 3, 0, 1, 4, true},
    };
    auto& data = GameData::Instance();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        data.FirstDay = r.firstDayDaysAgo < 0 ? "" : Stamp(r.firstDayDaysAgo);
        data.NewDecksCount = r.decks;
        data.UserSessionCount = r.sessions;
        // The interstitial thresholds alone (banners barred), then the banner ones.
        Thresholds(r.skipDays, r.skipDecks, r.skipSessions, 0, 0, 1000);
        EXPECT_EQ(rules->IsInterstitialAdsAllowed(), r.allowed);
        EXPECT_FALSE(rules->IsBannerAdsAllowed());
        // The sets are swapped to show that each rule reads its own fields. The highest session
        // count in the table is 5, so a threshold of 1000 bars the other format in each row.
        Thresholds(0, 0, 1000, r.skipDays, r.skipDecks, r.skipSessions);
        EXPECT_EQ(rules->IsBannerAdsAllowed(), r.allowed);
        EXPECT_FALSE(rules->IsInterstitialAdsAllowed());
    }
}

TEST_F(FrequencyTest, InitCopiesRemoteValuesOverInCodeDefaults) {
    EXPECT_EQ(rules->interstitial_skip_first_x_sessions, 0);  // nothing copied before Init
    rules->Init();
    EXPECT_EQ(rules->interstitial_every_x_new_games, 0);
    EXPECT_EQ(rules->interstitial_skip_first_x_sessions, 1);
    EXPECT_EQ(rules->banner_skip_first_x_sessions, 1);
    EXPECT_EQ(rules->banner_skip_first_x_days, 0);

    // The seven values are all different, so a key copied into the wrong field fails its own line
    // below.
    platform::RemoteConfig::SetDefaults({{"interstitial_every_x_new_games", 2},
                                         {"interstitial_skip_first_x_decks", 3},
                                         {"interstitial_skip_first_x_days", 4},
                                         {"interstitial_skip_first_x_sessions", 5},
                                         {"banner_skip_first_x_decks", 6},
                                         {"banner_skip_first_x_days", 7},
                                         {"banner_skip_first_x_sessions", 8}});
    // A second Init reads the remote values again; the numbers taken by the first call are not
    // kept.
    rules->Init();
    EXPECT_EQ(rules->interstitial_every_x_new_games, 2);
    EXPECT_EQ(rules->interstitial_skip_first_x_decks, 3);
    EXPECT_EQ(rules->interstitial_skip_first_x_days, 4);
    EXPECT_EQ(rules->interstitial_skip_first_x_sessions, 5);
    EXPECT_EQ(rules->banner_skip_first_x_decks, 6);
    EXPECT_EQ(rules->banner_skip_first_x_days, 7);
    EXPECT_EQ(rules->banner_skip_first_x_sessions, 8);
}

TEST_F(FrequencyTest, FirstRunStampsTheDayAndClearsTheDealCounters) {
    auto& data = GameData::Instance();
    data.NewDecksCount = 7;
    data.NewGamesCount = 3;
    data.LastDeckData = "x";
    rules->Init();
    // The stamp puts the day first: 10/11 is 10 November, the pinned date.
    EXPECT_EQ(data.FirstDay, "10/11/2024 12:00:00 PM");
    EXPECT_EQ(data.NewDecksCount, 0);
    EXPECT_EQ(data.NewGamesCount, 0);
    EXPECT_TRUE(data.LastDeckData.empty());
    EXPECT_FALSE(rules->IsInterstitialAdsAllowed());  // session count not above 1

    data.NewDecksCount = 4;
    // Thirty hours moves the clock to 18:00 on 11 November, so a second stamp would give a
    // different text and could not go unnoticed.
    engine::Clock::Advance(std::chrono::hours(30));
    rules->Init();  // a later start keeps the stamp and the counters
    EXPECT_EQ(data.FirstDay, "10/11/2024 12:00:00 PM");
    EXPECT_EQ(data.NewDecksCount, 4);
}

// The AM/PM suffix is not applied: "02:03:09 PM" reads as 2 o'clock, not 14, and the text may lack
// it altogether. Empty or short text, letters in place of digits and a day the month does not
// have, such as 31 February, all give MinValue.
TEST_F(FrequencyTest, ConverterReadsFixedPositionsOnly) {
    struct Row {
        const char* text;
        DateTime expected;
    };
    const Row rows[] = {
        {"05/11/2024 14:03:09 PM", DateTime::FromYmd(2024, 11, 5, 14, 3, 9)},
        {"05/11/2024 02:03:09 PM", DateTime::FromYmd(2024, 11, 5, 2, 3, 9)},
        {"05/11/2024 14:03:09", DateTime::FromYmd(2024, 11, 5, 14, 3, 9)},
        {"", DateTime::MinValue()},
        {"ab/11/2024 14:03:09 PM", DateTime::MinValue()},
        {"05/11/2024", DateTime::MinValue()},
        {"31/02/2024 10:00:00 AM", DateTime::MinValue()},
    };
    for (const Row& r : rows) EXPECT_EQ(AdsFrequencyController::Converter(r.text), r.expected) << r.text;
}

}  // namespace
}  // namespace adstest
