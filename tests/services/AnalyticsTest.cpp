/*
 * Calls the event methods of FirebaseManager and reads back what landed in the analytics sink on
 * disk, so names, parameter order and value types are checked as stored. SetUp gives each test a
 * started manager: services configured, component created, frames pumped until remote config
 * reports ready. The tests then fill the GameData singleton, from which the manager takes levels,
 * dates and the event name, so those fields must be set before the call that reports them.
 * Start-up writes records of its own, which is why most checks go through a filter on the record
 * kind.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "services/FirebaseManager.h"
#include "services/Services.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using platform::Parameter;
using Quenbrook::Managers::Analytics::FirebaseManager;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;
using Params = std::vector<Parameter>;

class AnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base has to run first: it moves the app root to a new folder and resets the
        // services, so configuration done before it would not belong to this test's run.
        ServicesTest::SetUp();
        Quenbrook::Services::Configure({});
        fm_ = &engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // half-started manager.
        ASSERT_TRUE(RunUntil([this] { return fm_->firebaseRemoteConfigInitialized; }));
    }
    // The events of the sink, read back from the file.
    static std::vector<platform::AnalyticsRecord> SinkEvents() {
        // Reads the sink again on each call, so a result taken before an event does not contain
        // it. Settings and user properties are left out, because start-up has already written
        // three of those.
        std::vector<platform::AnalyticsRecord> out;
        for (auto& r : platform::Analytics::ReadSink())
            if (r.kind == "event") out.push_back(std::move(r));
        return out;
    }
    FirebaseManager* fm_ = nullptr;
};

// No event is sent here; the three records come from starting the manager in SetUp. The whole sink
// is read, not SinkEvents, which would drop them.
TEST_F(AnalyticsTest, StartUpRecordsTheServiceSettings) {
    std::vector<std::string> lines;
    for (const auto& r : platform::Analytics::ReadSink()) {
        // Fatal, because the next line indexes the first parameter.
        ASSERT_EQ(r.params.size(), 1u);
        const auto& v = r.params[0].value;
        // Flattens a record to one line: kind "setting", name "session_timeout_seconds" and
        // integer 1800 give "setting session_timeout_seconds=1800". A value that is neither text
        // nor a 64-bit integer makes std::get throw and fails the test.
        lines.push_back(r.kind + " " + r.name + "=" +
                        (std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                                : std::to_string(std::get<std::int64_t>(v))));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"setting analytics_collection_enabled=true",
                                               "user_property sign_up_method=Google",
                                               "setting session_timeout_seconds=1800"}));
}

TEST_F(AnalyticsTest, EventsCarryTheirParametersInOrderWithTheirTypes) {
    GameData& g = GameData::Instance();
    // Stored levels count from zero and are reported from one: levelReached 0 is sent as level 1,
    // and mapEventLevel 2 as level 3.
    g.levelReached = 0;
    g.activeDate = DateTime::FromYmd(2024, 3, 5);
    g.mapEventLevel = 2;
    g.currentActiveEvent = "Harvest";
    g.SpinsUsed = 2;

    fm_->AnalyticsNoOfMoves(57);
    fm_->AnalyticsDCGameLost(12, 340, false);
    // The trophy belongs to a month, so the date is cut to "2024-03", while the lost game above
    // reports the full day.
    fm_->AnalyticsDCTrophyWon("gold", DateTime::FromYmd(2024, 3, 5));
    fm_->AnalyticsAVGEventsNoOfMoves(33);
    fm_->AnalyticsWheelSpin();
    fm_->AnalyticsTimePerSession(3, 610);
    // The third argument, the deck text, does not appear in the expected record; the fourth
    // becomes possible_error_cause.
    fm_->ReportErrorLogs("bad suit", 17, "1:1:0:0*...", "53:1:9:0");
    fm_->FtuxMovesEvent(4);  // no event name: nothing is sent
    fm_->FtuxLoadingEvent();

    // The literals fix the value types too: a regular game sends its 57 moves as an integer, a
    // daily challenge sends its 12 moves as the text "12".
    const std::vector<std::pair<std::string, Params>> expected = {
        {"Regular_Game_Number_Of_Moves", {{"level", 1}, {"quantity", 57}}},
        {"DC_Game_Terminated",
         {{"number_of_moves", "12"},
          {"game_won_status", "False"},
          {"level", "2024-03-05"},
          {"dc_score", "340"}}},
        {"DC_Trophy_Won", {{"level", "2024-03"}, {"items", "gold"}}},
        {"Events_Game_Avg_Moves", {{"level", 3}, {"quantity", 33}, {"level_name", "Harvest"}}},
        {"Wheel_Spin_Used", {{"level", 1}, {"value", 2}}},
        {"Time_Per_Session", {{"value", 3}, {"quantity", 610}}},
        {"ERROR_IN_DECK_CONFIGURATIONS",
         {{"possible_cause", "bad suit"},
          {"json_index", 17},
          {"possible_error_cause", "53:1:9:0"},
          {"deck_loaded_status", "FALSE"}}},
        {"FTUX_Loading_Screen_Displayed", {}},
    };
    const auto events = SinkEvents();
    // Nine calls, eight events: the nameless one is dropped. The check is fatal because the loop
    // below indexes events by the expected count.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].first);
        EXPECT_EQ(events[i].params, expected[i].second) << expected[i].first;
    }
    // The in-memory twin saw the same.
    EXPECT_EQ(platform::Analytics::Recorded().back().name, "FTUX_Loading_Screen_Displayed");
}

// One hint call yields a single event, whose name and level source depend on the two mode flags.
TEST_F(AnalyticsTest, FamilyMethodsPickOneEventByMode) {
    GameData& g = GameData::Instance();
    g.levelReached = 4;
    g.activeDate = DateTime::FromYmd(2024, 3, 5);
    g.mapEventLevel = 0;
    g.currentActiveEvent = "Harvest";
    // The first row sets both flags and shows that the event mode wins over the daily challenge.
    // The level comes from mapEventLevel + 1 = 1, from the active date, or from levelReached + 1 =
    // 5.
    const struct {
        bool event, dc;
        std::string name;
        Params params;
    } cases[] = {
        {true, true, "Hint_Used_Events", {{"level", 1}, {"quantity", 2}, {"level_name", "Harvest"}}},
        {false, true, "Hint_Used_DC", {{"level", "2024-03-05"}, {"quantity", 2}}},
        {false, false, "Hint_Used_Regular", {{"level", 5}, {"quantity", 2}}},
    };
    for (const auto& c : cases) {
        g.isEventActive = c.event;
        g.isDailyChallenge = c.dc;
        // The sink keeps growing across the rows, so only the difference shows that this call
        // added exactly one event.
        const size_t before = SinkEvents().size();
        fm_->AnalyticsHintUsed(2);
        const auto events = SinkEvents();
        ASSERT_EQ(events.size(), before + 1) << c.name;
        EXPECT_EQ(events.back().name, c.name);
        EXPECT_EQ(events.back().params, c.params) << c.name;
    }
    // The last row already leaves both flags false; setting them again keeps this part independent
    // of the table's order.
    g.isEventActive = false;
    g.isDailyChallenge = false;
    fm_->AnalyticsNoPowerUpUsedIncomplete();
    EXPECT_EQ(SinkEvents().back().name, "Level_Incomplete_Without_PowerUp_Regular");
    EXPECT_EQ(SinkEvents().back().params, (Params{{"level", 5}}));
}

TEST_F(AnalyticsTest, TheRulesReportThroughTheirInterface) {
    // The rules layer reaches the manager only through this interface, which starting the manager
    // has put in place.
    auto& reports = Quenbrook::RulesContext::Current().analytics();
    reports.AnalyticsSessionAVGMoves(0);
    // A crash key goes to the crash reporter, not to analytics, so the event count below stays at
    // two.
    reports.SetCrashMovesProp("9");
    GameData::Instance().sessionMoves = 88;
    reports.AnalyticsSessionAVGMoves(0);
    const auto events = SinkEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].params, (Params{{"quantity", 0}}));
    EXPECT_EQ(events[1].params, (Params{{"quantity", 88}}));  // the session counter, not the argument
    EXPECT_EQ(platform::CrashReporter::CustomKeys().at(0).second, "9");
}

// Setting a key twice replaces its value, so 41 gives way to 42 and three entries remain after
// five calls. The text is compared exactly, and a missing file fails the comparison as well.
TEST_F(AnalyticsTest, CrashKeysAreRewrittenWholeWithTheLastValues) {
    fm_->SetCrashLevelProp("3");
    fm_->SetCrashMovesProp("41");
    fm_->SetCrashScoreProp("250");
    fm_->SetCrashMovesProp("42");
    fm_->SetCrashLevelProp("2024-03-05");
    EXPECT_EQ(engine::files::ReadAll(AppRoot() / "crash_keys.json"),
              R"({"level":"2024-03-05","moves_before_crash":"42","score_before_crash":"250"})");
    // Beside the data folder, never inside it.
    EXPECT_FALSE(engine::files::Exists(engine::AppFolders::DataPath() / "crash_keys.json"));
    EXPECT_FALSE(engine::files::Exists(engine::AppFolders::DataPath() / "analytics.jsonl"));
}

TEST_F(AnalyticsTest, CollectionSwitchedOffDropsEvents) {
    platform::Analytics::SetAnalyticsCollectionEnabled(false);
    fm_->InterstitialAdStartedEvent();
    // Switching collection back on does not bring the earlier event back: it was dropped, not
    // queued.
    platform::Analytics::SetAnalyticsCollectionEnabled(true);
    fm_->InterstitialAdDismissedEvent();
    const auto events = SinkEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Interstitial_Ad_Ended");
}

}  // namespace
}  // namespace servicestest
