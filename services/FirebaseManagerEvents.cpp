// FirebaseManager: analytics events and crash-report keys.
#include <spdlog/spdlog.h>

#include "platform/Analytics.h"
#include "platform/CrashReporter.h"
#include "rules/state/GameData.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Managers::Analytics {

using platform::Parameter;
using Params = std::vector<Parameter>;
using Utilites::GameData;
namespace names = platform::ParameterNames;

namespace {

// The single way out to the analytics service for this file's events. An event without parameters
// goes out with an empty list.
void Send(const char* event, Params params = {}) {
    platform::Analytics::LogEvent(event, std::move(params));
}

// The fixed fillings, read from GameData at the moment of the call.
Params RegularDeal() {
    // The level sent is one above the stored count: with levelReached at 4 the event carries 5.
    return {Parameter(names::kLevel, GameData::Instance().levelReached + 1)};
}
// The level is the date of the challenge being played, not today's date, as text such as
// 2024-03-05.
Params DailyChallenge() {
    return {Parameter(names::kLevel, GameData::Instance().activeDate.ToString("yyyy-MM-dd"))};
}
// The count is a pointer so that "no count" differs from zero: null leaves the quantity out, while
// a count of 0 is sent as 0. It is added here rather than through With to keep the order level,
// quantity, level name.
Params MapEvent(const int* count = nullptr) {
    const GameData& g = GameData::Instance();
    Params p{Parameter(names::kLevel, g.mapEventLevel + 1)};
    if (count) p.emplace_back(names::kQuantity, *count);
    p.emplace_back(names::kLevelName, g.currentActiveEvent);
    return p;
}
// Takes the list by value and appends to it, so a freshly built filling can be passed in and
// extended in one expression.
Params With(Params p, const char* name, int value) {
    p.emplace_back(name, value);
    return p;
}

}  // namespace

// Sends exactly one event, named and filled for the kind of deal being played. The map event is
// tested first, so it wins if both flags are set; with neither set the deal counts as regular. A
// null count omits the quantity: Undo used 0 times still sends quantity 0, but the events without
// power-ups send none.
void FirebaseManager::Family(const char* eventsName, const char* dcName, const char* regularName,
                             const int* count) {
    const GameData& g = GameData::Instance();
    if (g.isEventActive) {
        Send(eventsName, MapEvent(count));
    } else if (g.isDailyChallenge) {
        Send(dcName, count ? With(DailyChallenge(), names::kQuantity, *count) : DailyChallenge());
    } else {
        Send(regularName, count ? With(RegularDeal(), names::kQuantity, *count) : RegularDeal());
    }
}

// --- regular deals ---
void FirebaseManager::AnalyticsRegularGameStarted() {
    // The functions named for one kind of deal do not look at GameData's mode flags, so the caller
    // must choose the right group. Only those that go through Family choose for themselves.
    Send("Regular_Game_Started", RegularDeal());
}
void FirebaseManager::AnalyticsRegularGameCompleted() {
    Send("Regular_Level_Completed", RegularDeal());
    // The log shows the stored count, not the level sent: 4 here goes with level 5 in the event.
    spdlog::info("Regular_Level_Completed: {}", GameData::Instance().levelReached);
}
void FirebaseManager::AnalyticsNoOfMoves(int moves) {
    // The level comes from GameData when the call is made, so a caller that raises levelReached
    // first reports the move count under the next level.
    Send("Regular_Game_Number_Of_Moves", With(RegularDeal(), names::kQuantity, moves));
    spdlog::info("regular game moves : {}", moves);
}
void FirebaseManager::AnalyticsNoOfMovesIncomplete(int moves) {
    // Unfinished deals have an event name of their own, which keeps their counts out of the
    // figures for completed ones.
    Send("Regular_Incomplete_Game_Number_Of_Moves", With(RegularDeal(), names::kQuantity, moves));
}
void FirebaseManager::AnalyticsAVGTime(int time) {
    // In spite of the event's name nothing is averaged here: the value passed in is sent as it is,
    // one event per call.
    Send("Regular_Game_Avg_Time", With(RegularDeal(), names::kQuantity, time));
}
void FirebaseManager::AnalyticsAVGTimeIncomplete(int time) {
    Send("Regular_Incomplete_Game_Avg_Time", With(RegularDeal(), names::kQuantity, time));
}
void FirebaseManager::AnalyticsAVGAttempts(int attempts) {
    Send("Regular_Game_Avg_Attempts", With(RegularDeal(), names::kQuantity, attempts));
}

// --- daily challenges ---
void FirebaseManager::AnalyticsDCGameStarted() {
    // Carries only the challenge date, so activeDate must be set before this call.
    Send("DC_Game_Started", DailyChallenge());
}
void FirebaseManager::AnalyticsDCGameWon() {
    Send("DC_Game_Completed", DailyChallenge());
}
void FirebaseManager::AnalyticsAVGDCNoOfMoves(int moves) {
    // Move counts of daily challenges travel under the literal name "moves", while their times and
    // attempts use the quantity parameter. A report that reads only quantity would miss them.
    Send("DC_Game_AVG_Moves", With(DailyChallenge(), "moves", moves));
}
void FirebaseManager::AnalyticsAVGDCNoOfMovesIncomplete(int moves) {
    Send("DC_Incomplete_Game_AVG_Moves", With(DailyChallenge(), "moves", moves));
}
void FirebaseManager::AnalyticsAVGDCTime(int time) {
    // Back to the quantity parameter here, unlike the move counts above.
    Send("DC_Game_Avg_Time", With(DailyChallenge(), names::kQuantity, time));
}
void FirebaseManager::AnalyticsAVGDCTimeIncomplete(int time) {
    Send("DC_Incomplete_Game_Avg_Time", With(DailyChallenge(), names::kQuantity, time));
}
void FirebaseManager::AnalyticsDCAVGAttempts(int attempts) {
    Send("DC_Game_Avg_Attempts", With(DailyChallenge(), names::kQuantity, attempts));
}
void FirebaseManager::AnalyticsDCTrophyWon(const std::string& type, const Utilites::DateTime& date) {
    // The level is cut to the month, so a date of 5 March 2024 is sent as 2024-03, and the trophy
    // type goes in the items parameter. The date comes from the caller, not from activeDate.
    Send("DC_Trophy_Won",
         {Parameter(names::kLevel, date.ToString("yyyy-MM")), Parameter(names::kItems, type)});
}
void FirebaseManager::AnalyticsDCGameLost(int moves, int score, bool isGameWon) {
    // Numbers and the result are sent as text: 12 moves become "12" and a win becomes "True".
    // Turning them into integers or a flag would change the parameter types that reports receive
    // for this event.
    Send("DC_Game_Terminated",
         {Parameter("number_of_moves", std::to_string(moves)),
          Parameter("game_won_status", isGameWon ? "True" : "False"),
          Parameter(names::kLevel, GameData::Instance().activeDate.ToString("yyyy-MM-dd")),
          Parameter("dc_score", std::to_string(score))});
}

// --- map events ---
void FirebaseManager::AnalyticsEventsGameStarted() {
    // Without a count the event carries just the level and the name of the active map event.
    Send("Events_Game_Started", MapEvent());
}
void FirebaseManager::AnalyticsEventsGameCompleted() {
    Send("Events_Game_Completed", MapEvent());
    // This log line names the active event, where the regular one prints the level count.
    spdlog::info("Events_Game_Completed: {}", GameData::Instance().currentActiveEvent);
}
void FirebaseManager::AnalyticsAVGEventsTime(int time) {
    // Passing the address of a parameter is fine because MapEvent copies the value before it
    // returns; the pointer is not kept.
    Send("Events_Game_Avg_Time", MapEvent(&time));
}
void FirebaseManager::AnalyticsAVGEventsTimeIncomplete(int time) {
    Send("Events_Incomplete_Game_Avg_Time", MapEvent(&time));
}
void FirebaseManager::AnalyticsAVGEventsNoOfMoves(int moves) {
    Send("Events_Game_Avg_Moves", MapEvent(&moves));
}
void FirebaseManager::AnalyticsAVGEventsNoOfMovesIncomplete(int moves) {
    Send("Events_Incomplete_Game_Avg_Moves", MapEvent(&moves));
}
void FirebaseManager::AnalyticsEventsAVGAttempts(int attempts) {
    Send("Events_Game_Avg_Attempts", MapEvent(&attempts));
}

// --- by family ---
void FirebaseManager::AnalyticsNoPowerUpUsed() {
    // The null count marks these as plain occurrences: the event itself says that no power-up was
    // used, so there is no quantity to send.
    Family("Level_Complete_Without_PowerUp_Events", "Level_Complete_Without_PowerUp_DC",
           "Level_Complete_Without_PowerUp_Regular", nullptr);
}
void FirebaseManager::AnalyticsNoPowerUpUsedIncomplete() {
    Family("Level_Incomplete_Without_PowerUp_Events", "Level_Incomplete_Without_PowerUp_DC",
           "Level_Incomplete_Without_PowerUp_Regular", nullptr);
}
void FirebaseManager::AnalyticsAVGWandUsed(int times) {
    // With times at 3 in a daily challenge, this sends Avg_Wand_Used_DC with the challenge date
    // and quantity 3.
    Family("Avg_Wand_Used_Events", "Avg_Wand_Used_DC", "Avg_Wand_Used_Regular", &times);
}
void FirebaseManager::AnalyticsAVGWandUsedIncomplete(int times) {
    // Each name is written out in full because the pattern varies: here the suffix comes after the
    // kind of deal, while in the events without power-ups "Incomplete" stands before it. Building
    // the names from parts would change some of them.
    Family("Avg_Wand_Used_Events_Incomplete", "Avg_Wand_Used_DC_Incomplete",
           "Avg_Wand_Used_Regular_Incomplete", &times);
}
void FirebaseManager::AnalyticsAVGShuffleUsed(int times) {
    Family("Avg_Shuffle_Used_Events", "Avg_Shuffle_Used_DC", "Avg_Shuffle_Used_Regular", &times);
}
void FirebaseManager::AnalyticsAVGShuffleUsedIncomplete(int times) {
    Family("Avg_Shuffle_Used_Events_Incomplete", "Avg_Shuffle_Used_DC_Incomplete",
           "Avg_Shuffle_Used_Regular_Incomplete", &times);
}
void FirebaseManager::AnalyticsUndoUsed(int times) {
    Family("Undo_Used_Events", "Undo_Used_DC", "Undo_Used_Regular", &times);
}
void FirebaseManager::AnalyticsUndoUsedIncomplete(int times) {
    Family("Undo_Used_Events_Incomplete", "Undo_Used_DC_Incomplete", "Undo_Used_Regular_Incomplete", &times);
    // The extra log line appears only for map events, the case Family tests first, so it matches
    // the event name that was sent.
    if (GameData::Instance().isEventActive) spdlog::info("Undo_Used_Events_Incomplete");
}
void FirebaseManager::AnalyticsHintUsed(int times) {
    Family("Hint_Used_Events", "Hint_Used_DC", "Hint_Used_Regular", &times);
}
void FirebaseManager::AnalyticsHintUsedIncomplete(int times) {
    Family("Hint_Used_Events_Incomplete", "Hint_Used_DC_Incomplete", "Hint_Used_Regular_Incomplete", &times);
}

// --- first-session counters (the arguments repeat GameData's counters) ---
void FirebaseManager::AnalyticsSessionAttempts(int) {
    // The argument is ignored, so GameData's counter must be updated before the call. If
    // sessionAttempts is 3, the event carries 3 whatever is passed in.
    Send("Session_Regular_Attempts", {Parameter(names::kQuantity, GameData::Instance().sessionAttempts)});
}
void FirebaseManager::AnalyticsSessionDCAttempts(int) {
    // Daily challenges keep a counter apart from the regular deals, so the two session events do
    // not mix.
    Send("Session_DC_Attempts", {Parameter(names::kQuantity, GameData::Instance().sessionDcAttempts)});
}
void FirebaseManager::AnalyticsSessionGameComplete(int) {
    // The completed count is read from the games won, so deals that ended without a win do not
    // raise it unless other code adds them there.
    Send("Session_Regular_Game_Completed",
         {Parameter(names::kQuantity, GameData::Instance().sessionGamesWon)});
}
void FirebaseManager::AnalyticsSessionDCGameComplete(int) {
    Send("Session_DC_Game_Completed", {Parameter(names::kQuantity, GameData::Instance().sessionDcGamesWon)});
}
void FirebaseManager::AnalyticsSessionAVGMoves(int) {
    // Sends the session's move counter unchanged; no division by games takes place here.
    Send("Session_AVG_Moves", {Parameter(names::kQuantity, GameData::Instance().sessionMoves)});
}
void FirebaseManager::AnalyticsSessionAVGTime(int) {
    Send("Session_AVG_Time", {Parameter(names::kQuantity, GameData::Instance().sessionTime)});
}
void FirebaseManager::AnalyticsMovesPerSession(int session, int moves) {
    // Unlike the session events above, this one uses both arguments: the session number goes in
    // the value parameter and the moves in quantity. For session 2 with 85 moves it sends value 2
    // and quantity 85.
    Send("Moves_Per_Session", {Parameter(names::kValue, session), Parameter(names::kQuantity, moves)});
}
void FirebaseManager::AnalyticsTimePerSession(int session, int time) {
    // The same layout as the moves event, so the two can be matched by session number.
    Send("Time_Per_Session", {Parameter(names::kValue, session), Parameter(names::kQuantity, time)});
}

// --- first-time experience, ads, meta-game ---
void FirebaseManager::FtuxLoadingEvent() {
    // Sent without parameters: no level is attached to this step.
    Send("FTUX_Loading_Screen_Displayed");
}
void FirebaseManager::FtuxGameSceneDisplayedEvent() {
    Send("FTUX_Game_Scene_Displayed");
}
void FirebaseManager::FtuxDeckStartedEvent() {
    // Uses the regular filling whatever kind of deal is active, so the level is levelReached plus
    // one here too.
    Send("FTUX_Game_Started", RegularDeal());
    spdlog::info("FTUX_Game_Started with level : {}", GameData::Instance().levelReached);
}
void FirebaseManager::FtuxMovesEvent(int moves) {
    // No event name was ever fixed for this one: the list is built, nothing is sent.
    const Params params{Parameter(names::kQuantity, moves)};
    (void)params;
}
void FirebaseManager::FtuxWinningAnimationStartedEvent() {
    Send("FTUX_Winning_Animation_Started");
}
void FirebaseManager::FtuxWinningPopupDisplayedEvent() {
    // Carries the level, whereas the event for the winning animation has no parameters. A caller
    // that raises levelReached between winning and showing the popup shifts the level reported.
    Send("FTUX_Winning_PopUp_Displayed", RegularDeal());
}
void FirebaseManager::InterstitialAdStartedEvent() {
    // The start and end events share no identifier, so they can be paired only by their order.
    Send("Interstitial_Ad_Started");
}
void FirebaseManager::InterstitialAdDismissedEvent() {
    Send("Interstitial_Ad_Ended");
}
void FirebaseManager::AnalyticsDailyBonusUsed() {
    // The level shows how far the player had come when the bonus was used; the bonus itself is not
    // described.
    Send("Daily_Bonus_Used", RegularDeal());
    spdlog::info("Event : Daily_Bonus_Used logged");
}
void FirebaseManager::AnalyticsWheelSpin() {
    // SpinsUsed is read when the event is sent. Whether the current spin is included depends on
    // the caller raising the counter before or after this call.
    Send("Wheel_Spin_Used", With(RegularDeal(), names::kValue, GameData::Instance().SpinsUsed));
    spdlog::info("Event : Wheel_Spin_Used logged");
}
void FirebaseManager::AnalyticsWheelRespin() {
    // Reads the same counter as the first spin, so the value is not a count of re-spins alone; the
    // event name is what tells the two apart.
    Send("Wheel_ReSpin_Used", With(RegularDeal(), names::kValue, GameData::Instance().SpinsUsed));
    spdlog::info("Event : Wheel_ReSpin_Used logged");
}
void FirebaseManager::ReportErrorLogs(const std::string& log, int index, const std::string& /*configuration*/,
                                      const std::string& card) {
    // The configuration text is not sent; the JSON index is the only pointer to the deck. The
    // index stays an integer, while the loaded status is the fixed text "FALSE", since this
    // reports only failures.
    Send("ERROR_IN_DECK_CONFIGURATIONS",
         {Parameter("possible_cause", log), Parameter("json_index", index),
          Parameter("possible_error_cause", card), Parameter("deck_loaded_status", "FALSE")});
}

// --- crash-report keys ---
void FirebaseManager::SetCrashLevelProp(const std::string& text) {
    // These keys go to the crash reporter, not to analytics, and produce no event. Setting a key
    // again replaces its value, so a crash report shows the latest level set.
    platform::CrashReporter::SetCustomKey("level", text);
}
void FirebaseManager::SetCrashMovesProp(const std::string& text) {
    // Must be set again as moves are made, or a crash report would show an old count.
    platform::CrashReporter::SetCustomKey("moves_before_crash", text);
}
void FirebaseManager::SetCrashScoreProp(const std::string& text) {
    // The score is passed as ready-made text, so its format is up to the caller.
    platform::CrashReporter::SetCustomKey("score_before_crash", text);
}

}  // namespace Quenbrook::Managers::Analytics
