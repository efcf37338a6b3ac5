/*
 * Tracks score, moves and time for the current deal and passes them to the HUD, statistics,
 * analytics and pop-ups found through RulesContext. InitScoring resets a deal, StartCountGame
 * counts it as played once, and AddScore and AddMoves follow the play. A deal then ends in
 * SetStatsScoreAndTime when won or SendIncompleteGameStats when left, the latter doing nothing
 * once isGameWin is set. Mode flags and session totals live in the GameData singleton, so they
 * outlast a deal.
 */
#include "rules/logic/ManagerLogic.h"

#include <algorithm>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"

namespace Quenbrook::logic {

using Interfaces::StatType;
using Utilites::GameData;

ManagerLogic::ManagerLogic() : scoreIncreaseTimer(SCORE_TIME), analyticsTimer(20.0f), hintTimer(HINT_TIME) {}

// The limit itself is excluded: turns are allowed while the count runs from 0 to DECK_TURN_LIMIT -
// 1. InitScoring does not reset this count.
bool ManagerLogic::HasDeckTurn() const {
    return GameData::Instance().countDeckTurn < DECK_TURN_LIMIT;
}

// Clearing isGameStarted lets the next StartCountGame count a new game. The HUD is not touched
// here.
void ManagerLogic::InitScoring() {
    moves = 0;
    timer = 0.0f;
    score = 0;
    scoreIncreaseTimer.Clear();
    hintTimer.Clear();
    isAllowBlinkHint = isAllowAutoComplete = isAllowFinish = true;
    isGameWin = false;
    GameData::Instance().isGameStarted = false;
}

// May be called repeatedly in a deal: each call restarts the hint wait, but the isGameStarted
// latch lets gamesPlayed rise only once.
void ManagerLogic::StartCountGame() {
    hintTimer.Clear();
    isAllowBlinkHint = true;
    auto& data = GameData::Instance();
    if (data.isGameStarted) return;
    data.isGameStarted = true;
    RulesContext::Current().stats().UpdateStats(StatType::gamesPlayed, 1);
}

void ManagerLogic::AddScore(int value) {
    // Penalties stop at zero and are not carried over: 10 points with -15 gives 0, and a later +5
    // gives 5.
    score = std::max(0, score + value);
    auto& context = RulesContext::Current();
    context.analytics().SetCrashScoreProp(std::to_string(score));
    context.hud().SetScore(score);
}

// Feeds three counters: the deal's moves and the two session totals in GameData, which a new deal
// leaves alone.
void ManagerLogic::AddMoves() {
    auto& data = GameData::Instance();
    auto& context = RulesContext::Current();
    ++data.sessionMoves;
    ++data.lastSessionMoves;
    if (data.UserSession == 1) context.analytics().AnalyticsSessionAVGMoves(data.sessionMoves);
    context.analytics().SetCrashMovesProp(std::to_string(moves + 1));
    ++moves;
    context.hud().SetMove(moves);
    // Uses the count after the increment and lets through moves 5 to 10: 5 by the remainder, 6 to
    // 10 by the comparison.
    if ((moves > 5 || moves % 5 == 0) && data.TutorialDeck && moves <= 10 && data.UserSession == 1)
        context.analytics().FtuxMovesEvent(moves);
}

void ManagerLogic::SetBeginTimer(int seconds) {
    timer = static_cast<float>(seconds);
    RulesContext::Current().hud().SetTime(seconds);
}

// Sets the deal's count without adding to the session totals, unlike AddMoves.
void ManagerLogic::SetBeginMove(int value) {
    moves = value;
    RulesContext::Current().hud().SetMove(moves);
}

// Has to run before InitScoring, which sets isGameWin back to false.
void ManagerLogic::SetStopStatsAndSetting() {
    GameData::Instance().isGameWon = isGameWin;
}

// Minutes are not split into hours, so 3725 seconds gives 62:05. Negative input shows as 00:00.
std::string ManagerLogic::FormatTime(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// Books a win in three stages: counters and analytics for the mode, then personal records, then
// the pop-up texts. The order matters because the pop-up reads the statistics back after they have
// been updated.
void ManagerLogic::SetStatsScoreAndTime(int winScore, int time, int winMoves) {
    auto& data = GameData::Instance();
    auto& context = RulesContext::Current();
    auto& stats = context.stats();
    auto& analytics = context.analytics();
    const std::string scoreText = std::to_string(winScore);
    const std::string movesText = std::to_string(winMoves);
    const std::string timeText = FormatTime(time);

    stats.UpdateStats(StatType::gamesWon, 1);
    SendPowerUpStats();
    // Exactly one mode is reported; an active event takes precedence over a daily challenge.
    if (data.isEventActive) {
        analytics.AnalyticsAVGEventsNoOfMoves(winMoves);
        analytics.AnalyticsAVGEventsTime(time);
        analytics.AnalyticsEventsGameCompleted();
    } else if (data.isDailyChallenge) {
        ++data.sessionDcGamesWon;
        analytics.AnalyticsDCGameWon();
        analytics.AnalyticsAVGDCNoOfMoves(winMoves);
        analytics.AnalyticsAVGDCTime(time);
        if (data.UserSession == 1) analytics.AnalyticsSessionDCGameComplete(data.sessionDcGamesWon);
    } else {
        data.isDeckStarted = false;
        ++data.sessionGamesWon;
        analytics.AnalyticsNoOfMoves(winMoves);
        analytics.AnalyticsAVGTime(time);
        analytics.AnalyticsRegularGameCompleted();
        if (data.UserSession == 1) analytics.AnalyticsSessionGameComplete(data.sessionGamesWon);
    }

    if (stats.topScore() < winScore) {
        // Must read the old top score before the update. A first score of 500 passes false, as
        // there was nothing to beat; a later 700 passes true.
        context.levelRecords().SetNewBestScore(stats.topScore() != 0);
        stats.UpdateStats(StatType::topScore, winScore);
    }
    // Zero means no time is stored yet. A first win in 90 seconds stores 90, and the strict
    // comparison below then finds 90 < 90 false, so it is not announced as a record. This relies
    // on the update being visible to the next read.
    if (stats.shortestTime() == 0) stats.UpdateStats(StatType::shortestTime, time);
    if (time < stats.shortestTime()) {
        stats.UpdateStats(StatType::shortestTime, time);
        context.levelRecords().SetNewBestTime(true);
    }
    // Same scheme as for the time: the first win sets the mark quietly, and an equal count is no
    // record.
    if (stats.moves() == 0) stats.UpdateStats(StatType::moves, winMoves);
    if (winMoves < stats.moves()) {
        stats.UpdateStats(StatType::moves, winMoves);
        context.levelRecords().SetNewBestMove(true);
    }

    context.popUps().SetMyStats(scoreText, timeText, movesText);
    context.popUps().SetMyTopStats(std::to_string(stats.topScore()), FormatTime(stats.shortestTime()),
                                   std::to_string(stats.moves()), std::to_string(stats.gamesPlayed()),
                                   std::to_string(stats.gamesWon()));
}

// Unused aids are not reported as zeros. Only shuffle and wand count as power-ups for the "none
// used" event, so a game with three undos and neither of those sends both that event and the undo
// count.
void ManagerLogic::SendPowerUpStats() {
    auto& context = RulesContext::Current();
    auto& used = context.powerUps();
    auto& analytics = context.analytics();
    if (used.shuffleUsed() > 0) analytics.AnalyticsAVGShuffleUsed(used.shuffleUsed());
    if (used.wandUsed() > 0) analytics.AnalyticsAVGWandUsed(used.wandUsed());
    if (used.shuffleUsed() <= 0 && used.wandUsed() <= 0) analytics.AnalyticsNoPowerUpUsed();
    if (used.undoUsed() > 0) analytics.AnalyticsUndoUsed(used.undoUsed());
    if (used.hintUsed() > 0) analytics.AnalyticsHintUsed(used.hintUsed());
}

// Applies the same choices as SendPowerUpStats, but to the separate events for unfinished games.
void ManagerLogic::SendPowerUpStatsIncompleteGame() {
    auto& context = RulesContext::Current();
    auto& used = context.powerUps();
    auto& analytics = context.analytics();
    if (used.shuffleUsed() > 0) analytics.AnalyticsAVGShuffleUsedIncomplete(used.shuffleUsed());
    if (used.wandUsed() > 0) analytics.AnalyticsAVGWandUsedIncomplete(used.wandUsed());
    if (used.shuffleUsed() <= 0 && used.wandUsed() <= 0) analytics.AnalyticsNoPowerUpUsedIncomplete();
    if (used.undoUsed() > 0) analytics.AnalyticsUndoUsedIncomplete(used.undoUsed());
    if (used.hintUsed() > 0) analytics.AnalyticsHintUsedIncomplete(used.hintUsed());
}

// Takes the mode from the GameData flags as they are at the time of the call.
void ManagerLogic::SendIncompleteGameStats(int time, int move) {
    if (isGameWin) return;
    auto& data = GameData::Instance();
    auto& analytics = RulesContext::Current().analytics();
    SendPowerUpStatsIncompleteGame();
    spdlog::info("time : {} move : {}", time, move);
    if (data.isDailyChallenge) {
        spdlog::info("dailyChallenge");
        analytics.AnalyticsAVGDCNoOfMovesIncomplete(move);
        analytics.AnalyticsAVGDCTimeIncomplete(time);
    } else if (data.isEventActive) {
        spdlog::info("event");
        analytics.AnalyticsAVGEventsNoOfMovesIncomplete(move);
        analytics.AnalyticsAVGEventsTimeIncomplete(time);
    } else {
        spdlog::info("regular");
        analytics.AnalyticsNoOfMovesIncomplete(move);
        analytics.AnalyticsAVGTimeIncomplete(time);
    }
}

// The caller names the mode, so the report does not depend on the current GameData flags; values
// other than DC and Event count as regular.
void ManagerLogic::SendIncompleteGameStats(int time, int move, Interfaces::GameType gameType) {
    if (isGameWin) return;
    auto& analytics = RulesContext::Current().analytics();
    SendPowerUpStatsIncompleteGame();
    if (gameType == Interfaces::GameType::DC) {
        analytics.AnalyticsAVGDCNoOfMovesIncomplete(move);
        analytics.AnalyticsAVGDCTimeIncomplete(time);
    } else if (gameType == Interfaces::GameType::Event) {
        analytics.AnalyticsAVGEventsNoOfMovesIncomplete(move);
        analytics.AnalyticsAVGEventsTimeIncomplete(time);
    } else {
        analytics.AnalyticsNoOfMovesIncomplete(move);
        analytics.AnalyticsAVGTimeIncomplete(time);
    }
}

// Both arguments are ignored; the figures come from GameData and are filed under the session
// before the current one, so a count of 5 reports session 4.
void ManagerLogic::SendLastSessionGameStats(int, int) {
    auto& data = GameData::Instance();
    // Returns before the reset, so with a count of 2 or less the totals are kept and go on
    // growing.
    if (data.UserSessionCount <= 2) return;
    auto& analytics = RulesContext::Current().analytics();
    analytics.AnalyticsMovesPerSession(data.UserSessionCount - 1, data.lastSessionMoves);
    analytics.AnalyticsTimePerSession(data.UserSessionCount - 1, data.lastSessionTime);
    // Comes after sending, so the same moves and time are not reported again.
    ResetLastSessionData();
}

void ManagerLogic::ResetLastSessionData() {
    auto& data = GameData::Instance();
    data.lastSessionMoves = 0;
    data.lastSessionTime = 0;
}

void ManagerLogic::ClearContinueAfterWin() {
    RulesContext::Current().continueGame().ClearAllDataCard(true);
}

}  // namespace Quenbrook::logic
