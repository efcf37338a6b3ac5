// The score keeper: score clamping, move counting and its reports, and the
// statistics of a won or abandoned deal.
#include <gtest/gtest.h>

#include "rules/logic/ManagerLogic.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::Interfaces::StatType;
using Quenbrook::logic::ManagerLogic;

// Each test gets a new fixture object and so a new keeper. What the keeper reports is read back
// from rec, and the lasting records from stats.
class RulesScoreKeeper : public RulesFixture {
protected:
    ManagerLogic keeper;
};

// 15 - 20 is held at 0, and the next 10 points count from there: the result is 10, not 5. Each
// change sets the crash property first and the shown score second.
TEST_F(RulesScoreKeeper, ScoreNeverGoesBelowZero) {
    keeper.score = 15;
    keeper.AddScore(-20);
    EXPECT_EQ(keeper.score, 0);
    keeper.AddScore(10);
    EXPECT_EQ(keeper.score, 10);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"SetCrashScoreProp 0", "SetScore 0",
                                                   "SetCrashScoreProp 10", "SetScore 10"}));
}

TEST_F(RulesScoreKeeper, TutorialMovesReportFifthToTenthMoveOfTheFirstSession) {
    G().UserSession = 1;
    G().TutorialDeck = true;
    std::vector<int> reported;
    for (int move = 1; move <= 11; ++move) {
        // Cleared before each move, so a report found below belongs to this move alone.
        rec.calls.clear();
        keeper.AddMoves();
        if (rec.Has("FtuxMovesEvent " + std::to_string(move))) reported.push_back(move);
        EXPECT_TRUE(rec.Has("SetCrashMovesProp " + std::to_string(move)));
    }
    // Both ends of the window are included: moves 4 and 11 report nothing.
    EXPECT_EQ(reported, (std::vector<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(G().sessionMoves, 11);
    EXPECT_EQ(G().lastSessionMoves, 11);
    // TutorialDeck is still set, so it is the session number alone that silences the report.
    G().UserSession = 2;
    keeper.InitScoring();
    rec.calls.clear();
    for (int move = 1; move <= 6; ++move) keeper.AddMoves();
    EXPECT_FALSE(rec.Has("FtuxMovesEvent 5"));
}

TEST_F(RulesScoreKeeper, FirstWinSetsRecordsWithoutNewBestMarks) {
    keeper.InitScoring();
    keeper.StartCountGame();
    // A second start of the same deal must not count as another game played.
    keeper.StartCountGame();
    EXPECT_EQ(stats.gamesPlayed(), 1);
    // The arguments are score, seconds and moves, so 95 shows as 01:35. A first win has nothing to
    // beat: it fills the records, but the score mark is sent as 0 and no time or move mark is set.
    keeper.SetStatsScoreAndTime(800, 95, 120);
    EXPECT_EQ(stats.gamesWon(), 1);
    EXPECT_EQ(stats.topScore(), 800);
    EXPECT_EQ(stats.shortestTime(), 95);
    EXPECT_EQ(stats.moves(), 120);
    EXPECT_TRUE(rec.Has("SetNewBestScore 0"));
    EXPECT_FALSE(rec.Has("SetNewBestTime 1"));
    EXPECT_FALSE(rec.Has("SetNewBestMove 1"));
    EXPECT_TRUE(rec.Has("SetMyStats 800 01:35 120"));
    EXPECT_TRUE(rec.Has("SetMyTopStats 800 01:35 120 1 1"));
    EXPECT_TRUE(rec.Has("AnalyticsRegularGameCompleted"));
    EXPECT_TRUE(rec.Has("AnalyticsNoPowerUpUsed"));
    EXPECT_EQ(G().sessionGamesWon, 1);
    // A better second win sets all three marks.
    rec.calls.clear();
    // Higher is better for the score, lower for time and moves: 900 beats 800, 60 beats 95 and 100
    // beats 120.
    keeper.SetStatsScoreAndTime(900, 60, 100);
    EXPECT_TRUE(rec.Has("SetNewBestScore 1"));
    EXPECT_TRUE(rec.Has("SetNewBestTime 1"));
    EXPECT_TRUE(rec.Has("SetNewBestMove 1"));

    // Minutes go on past the hour, as on the status bar.
    rec.calls.clear();
    // 3725 seconds are 62 full minutes and 5 seconds. A negative time, in the table below, is
    // shown as zero.
    keeper.SetStatsScoreAndTime(100, 3725, 300);
    EXPECT_TRUE(rec.Has("SetMyStats 100 62:05 300"));
    const std::pair<int, const char*> times[] = {{0, "00:00"}, {3599, "59:59"}, {6000, "100:00"}, {-5, "00:00"}};
    for (auto [seconds, text] : times) EXPECT_EQ(ManagerLogic::FormatTime(seconds), text) << seconds;
}

TEST_F(RulesScoreKeeper, AbandonedDealReportsByModeAndNothingAfterAWin) {
    G().isDailyChallenge = true;
    G().isEventActive = true;
    keeper.SendIncompleteGameStats(30, 12);
    EXPECT_TRUE(rec.Has("AnalyticsAVGDCNoOfMovesIncomplete 12"));  // daily tested before event here
    EXPECT_TRUE(rec.Has("AnalyticsNoPowerUpUsedIncomplete"));
    rec.calls.clear();
    // A game type passed in overrides the mode flags, both of which are still set.
    keeper.SendIncompleteGameStats(30, 12, Quenbrook::Interfaces::GameType::Regular);
    EXPECT_TRUE(rec.Has("AnalyticsNoOfMovesIncomplete 12"));
    rec.calls.clear();
    keeper.isGameWin = true;
    keeper.SendIncompleteGameStats(30, 12);
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(RulesScoreKeeper, LastSessionNumbersFromTheThirdSessionOn) {
    G().lastSessionMoves = 40;
    G().lastSessionTime = 300;
    G().UserSessionCount = 2;
    // With a session count of 2 nothing is sent, although both totals are filled.
    keeper.SendLastSessionGameStats(0, 0);
    EXPECT_TRUE(rec.calls.empty());
    G().UserSessionCount = 5;
    keeper.SendLastSessionGameStats(0, 0);
    // The totals belong to the session before, so count 5 reports them under 4. They are zeroed
    // once sent, which keeps them from being reported again.
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"AnalyticsMovesPerSession 4 40", "AnalyticsTimePerSession 4 300"}));
    EXPECT_EQ(G().lastSessionMoves, 0);
    EXPECT_EQ(G().lastSessionTime, 0);
    // The limit itself is already too many: 99999 turns still allow another, 100000 do not.
    G().countDeckTurn = 99999;
    EXPECT_TRUE(keeper.HasDeckTurn());
    G().countDeckTurn = 100000;
    EXPECT_FALSE(keeper.HasDeckTurn());
}

}  // namespace
}  // namespace rules_test
