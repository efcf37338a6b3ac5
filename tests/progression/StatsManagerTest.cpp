// Lifetime statistics: the "PlayerStats" record, its round trip, the update
// rules and the rules' calls through their context.
#include <string>

#include "ProgressionFixture.h"
#include "progression/StatsManager.h"

namespace progressiontest {
namespace {

using Quenbrook::Managers::StatsManager;
using Quenbrook::Managers::StatType;

// Each member's value is itself a small JSON object stored as a string, hence the escaped inner
// quotes. Tests compare the whole text, so member order and spacing count as part of the stored
// format.
const char* const kZeros = R"({"movesData":"{\"private_ad\":0}","topScoreData":"{\"private_ad\":0}",)"
                           R"("gamesPlayedData":"{\"private_ad\":0}","gamesWonData":"{\"private_ad\":0}",)"
                           R"("shortestTimeData":"{\"private_ad\":0}"})";

class StatsTest : public ProgressionTest {
protected:
    StatsManager& MakeStats() {
        return engine::GameObject::Create("StatsManager")->AddComponent<StatsManager>();
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(StatsManager::kKey); }
};

// The record must be absent before the manager exists, otherwise the zeros could have come from
// somewhere else.
TEST_F(StatsTest, FirstRunWritesFiveZeros) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("PlayerStats"));
    MakeStats();
    Frame();
    EXPECT_EQ(Stored(), kZeros);
}

// The repeated calls tell adding from replacing: three updates of gamesPlayed by 1 give 3 and two
// of gamesWon give 2, while moves, topScore and shortestTime hold the value passed in.
TEST_F(StatsTest, RecordTextRoundTrip) {
    auto& s = MakeStats();
    Frame();
    s.UpdateStats(StatType::moves, 87);
    s.UpdateStats(StatType::topScore, 1250);
    s.UpdateStats(StatType::gamesPlayed, 1);
    s.UpdateStats(StatType::gamesPlayed, 1);
    s.UpdateStats(StatType::gamesPlayed, 1);
    s.UpdateStats(StatType::gamesWon, 1);
    s.UpdateStats(StatType::gamesWon, 1);
    s.UpdateStats(StatType::shortestTime, 95);
    EXPECT_EQ(Stored(), R"({"movesData":"{\"private_ad\":87}","topScoreData":"{\"private_ad\":1250}",)"
                        R"("gamesPlayedData":"{\"private_ad\":3}","gamesWonData":"{\"private_ad\":2}",)"
                        R"("shortestTimeData":"{\"private_ad\":95}"})");

    // Another scene's manager reads the same values back (also after a flush and reopen).
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
    // The frame after Destroy lets the old manager go before the new one is made, so the values
    // below can come only from the store. The reference s must not be used from here on.
    engine::Destroy(&s.gameObject());
    Frame();
    auto& t = MakeStats();
    Frame();
    EXPECT_EQ(t.moves, 87);
    EXPECT_EQ(t.topScore, 1250);
    EXPECT_EQ(t.gamesPlayed, 3);
    EXPECT_EQ(t.gamesWon, 2);
    EXPECT_EQ(t.shortestTime, 95);
    EXPECT_EQ(StatsManager::Instance().gamesWon, 2);
}

// The rows start from 50, 500, 10, 4 and 60. Type 1 with value 0 shows that a top score is
// replaced even by a lower one, since UpdateStats does not compare. Type 3 adds, 4 + 2 = 6. Types
// 7 and -1 name no statistic and change no value, yet the record is still written.
TEST_F(StatsTest, UpdateRulesByType) {
    struct Case {
        int type, value;
        int moves, topScore, played, won, shortest;
    } cases[] = {
        {0, 40, 40, 500, 10, 4, 60},  {1, 0, 50, 0, 10, 4, 60},    {2, 1, 50, 500, 11, 4, 60},
        {3, 2, 50, 500, 10, 6, 60},   {4, 33, 50, 500, 10, 4, 33}, {7, 99, 50, 500, 10, 4, 60},
        {-1, 99, 50, 500, 10, 4, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        Reset();
        // The record written by the previous row would otherwise be loaded by this row's manager.
        engine::PlayerPrefs::DeleteAll();
        auto& s = MakeStats();
        Frame();
        // The fields are set after the first frame, so that loading cannot replace them.
        s.moves = 50, s.topScore = 500, s.gamesPlayed = 10, s.gamesWon = 4, s.shortestTime = 60;
        // With the key gone, finding it again after the call proves that UpdateStats itself wrote
        // it.
        engine::PlayerPrefs::DeleteKey("PlayerStats");
        s.UpdateStats(static_cast<StatType>(c.type), c.value);
        EXPECT_EQ(s.moves, c.moves);
        EXPECT_EQ(s.topScore, c.topScore);
        EXPECT_EQ(s.gamesPlayed, c.played);
        EXPECT_EQ(s.gamesWon, c.won);
        EXPECT_EQ(s.shortestTime, c.shortest);
        ASSERT_TRUE(engine::PlayerPrefs::HasKey("PlayerStats")) << "every call rewrites the record";
        auto stored = StatsManager::ParseRecord(Stored());
        ASSERT_TRUE(stored);
        // The games won are checked in the stored text for every row, which shows that values
        // other than the updated one are written too.
        EXPECT_EQ(stored->gamesWonData, "{\"private_ad\":" + std::to_string(c.won) + "}");
    }
}

// The counter goes from 0 to the largest int, where adding 5 would overflow, so it has to stay at
// that limit. The reset reaches the store at once, without a frame in between.
TEST_F(StatsTest, ResetWritesZerosAndCountersSaturate) {
    auto& s = MakeStats();
    Frame();
    s.UpdateStats(StatType::gamesWon, std::numeric_limits<int>::max());
    s.UpdateStats(StatType::gamesWon, 5);
    EXPECT_EQ(s.gamesWon, std::numeric_limits<int>::max());
    s.ResetAllStats();
    EXPECT_EQ(Stored(), kZeros);
    EXPECT_EQ(s.gamesWon, 0);
}

// Damage is contained at two levels. Text that cannot be read as a record gives zeros throughout,
// whereas one unreadable inner string costs only its own value: the third row keeps 12 moves
// although its top score is garbage. Missing members read as 0 and unknown ones are ignored.
TEST_F(StatsTest, BrokenRecordsReadAsZerosWithoutBeingOverwritten) {
    struct Case {
        const char* stored;
        int moves, topScore, played;
    } cases[] = {
        {"not json", 0, 0, 0},
        {R"({"movesData":5})", 0, 0, 0},  // a member of the wrong type rejects the record
        {R"({"movesData":"{\"private_ad\":12}","topScoreData":"garbage","gamesPlayedData":"{}"})", 12, 0, 0},
        {R"({"topScoreData":"{\"private_ad\":300}","extra":1})", 0, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Reset();
        engine::PlayerPrefs::SetString("PlayerStats", c.stored);
        auto& s = MakeStats();
        Frame();
        EXPECT_EQ(s.moves, c.moves);
        EXPECT_EQ(s.topScore, c.topScore);
        EXPECT_EQ(s.gamesPlayed, c.played);
        EXPECT_EQ(Stored(), c.stored) << "loading alone keeps the stored text";
        // The first real update replaces the damaged text with a readable record, counting from 0
        // to 1.
        s.UpdateStats(StatType::gamesPlayed, 1);
        EXPECT_EQ(StatsManager::ParseRecord(Stored())->gamesPlayedData, "{\"private_ad\":1}");
    }
}

TEST_F(StatsTest, RulesReachTheManagerAndAnEarlyUpdateKeepsStoredValues) {
    engine::PlayerPrefs::SetString(
        "PlayerStats", R"({"movesData":"{\"private_ad\":80}","topScoreData":"{\"private_ad\":900}",)"
                       R"("gamesPlayedData":"{\"private_ad\":20}","gamesWonData":"{\"private_ad\":7}",)"
                       R"("shortestTimeData":"{\"private_ad\":120}"})");
    auto& s = MakeStats();
    // Before the first frame: the score keeper counts a game through its context.
    auto& stats = Quenbrook::RulesContext::Current().stats();
    // The stored 20 has to be loaded before the 1 is added. Counting from 0 would save 1 and wipe
    // the other four values.
    stats.UpdateStats(StatType::gamesPlayed, 1);
    EXPECT_EQ(stats.gamesPlayed(), 21);
    Frame();
    // Still 21 after the first frame: start-up neither loads the old 20 over the update nor counts
    // it twice.
    EXPECT_EQ(s.gamesPlayed, 21);
    EXPECT_EQ(stats.topScore(), 900);
    EXPECT_EQ(stats.moves(), 80);
    EXPECT_EQ(stats.gamesWon(), 7);
    EXPECT_EQ(stats.shortestTime(), 120);

    engine::Destroy(&s.gameObject());
    Frame();
    // The context is asked again because the reference taken earlier dates from before the manager
    // was destroyed.
    EXPECT_EQ(Quenbrook::RulesContext::Current().stats().gamesPlayed(), 0) << "the do-nothing default again";
    EXPECT_THROW(StatsManager::Instance(), std::runtime_error);
}

}  // namespace
}  // namespace progressiontest
