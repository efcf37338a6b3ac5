/*
 * Declares the reporting calls with empty bodies, so an implementation overrides just the ones it
 * handles. A plain instance can therefore serve as the do-nothing fallback that RulesContext
 * returns when no service is set. Nothing is returned, so callers can't learn whether a report
 * arrived.
 */
#pragma once
// Analytics events and crash-report keys the rules send; the services layer
// implements it. Every call is fire-and-forget.
#include <string>

namespace Quenbrook::Interfaces {

class IAnalyticsReports {
public:
    virtual ~IAnalyticsReports() = default;

    // These keys take text, so the caller has to format moves and score first.
    virtual void SetCrashLevelProp(const std::string&) {}
    virtual void SetCrashMovesProp(const std::string&) {}
    virtual void SetCrashScoreProp(const std::string&) {}

    virtual void AnalyticsSessionAVGMoves(int) {}
    virtual void FtuxMovesEvent(int) {}

    // Event, DC and regular games have separate completion, move and time calls; the choice of
    // call tells them apart, as no argument carries the game type.
    virtual void AnalyticsAVGEventsNoOfMoves(int) {}
    virtual void AnalyticsAVGEventsTime(int) {}
    virtual void AnalyticsEventsGameCompleted() {}
    virtual void AnalyticsDCGameWon() {}
    virtual void AnalyticsAVGDCNoOfMoves(int) {}
    virtual void AnalyticsAVGDCTime(int) {}
    virtual void AnalyticsSessionDCGameComplete(int) {}
    virtual void AnalyticsNoOfMoves(int) {}
    virtual void AnalyticsAVGTime(int) {}
    virtual void AnalyticsRegularGameCompleted() {}
    virtual void AnalyticsSessionGameComplete(int) {}

    virtual void AnalyticsAVGShuffleUsed(int) {}
    virtual void AnalyticsAVGWandUsed(int) {}
    virtual void AnalyticsNoPowerUpUsed() {}
    virtual void AnalyticsUndoUsed(int) {}
    virtual void AnalyticsHintUsed(int) {}
    // Takes the same arguments as the five calls above; only the method name marks the game as
    // incomplete.
    virtual void AnalyticsAVGShuffleUsedIncomplete(int) {}
    virtual void AnalyticsAVGWandUsedIncomplete(int) {}
    virtual void AnalyticsNoPowerUpUsedIncomplete() {}
    virtual void AnalyticsUndoUsedIncomplete(int) {}
    virtual void AnalyticsHintUsedIncomplete(int) {}

    virtual void AnalyticsAVGDCNoOfMovesIncomplete(int) {}
    virtual void AnalyticsAVGDCTimeIncomplete(int) {}
    virtual void AnalyticsAVGEventsNoOfMovesIncomplete(int) {}
    virtual void AnalyticsAVGEventsTimeIncomplete(int) {}
    virtual void AnalyticsNoOfMovesIncomplete(int) {}
    virtual void AnalyticsAVGTimeIncomplete(int) {}

    // Both parameters are ints, so swapped arguments would compile unnoticed; the session comes
    // first.
    virtual void AnalyticsMovesPerSession(int /*session*/, int /*moves*/) {}
    virtual void AnalyticsTimePerSession(int /*session*/, int /*seconds*/) {}

    // A rejected deck: cause, position in the list, the deck's codes, the offending card.
    virtual void ReportErrorLogs(const std::string& /*log*/, int /*index*/,
                                 const std::string& /*configuration*/, const std::string& /*card*/) {}
};

}  // namespace Quenbrook::Interfaces
