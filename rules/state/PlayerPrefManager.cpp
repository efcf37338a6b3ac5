/*
 * Moves the player's state between GameData and text records in the preference store. To save, a
 * text builder copies GameData fields into a record, and Store writes the result and flushes it.
 * To load, StoredText fetches the text, LoadRecord parses it member by member, and the loader
 * copies the members into GameData; an absent key leads to first-run values instead. The set of
 * rejected keys links both directions, so a save can report that it replaces text which was not
 * read whole. Integer keys and the unfinished match's texts go straight to the store and are not
 * flushed here.
 */
#include "rules/state/PlayerPrefManager.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/state/GameData.h"
#include "rules/state/RecordJson.h"

#ifndef QUENBROOK_VERSION
// Fallback for builds that define no version; on a first run it reaches defualtVersion through
// DefaultSources unless another source has been set.
#define QUENBROOK_VERSION "1.0.0"
#endif

namespace Quenbrook::Managers {

using engine::PlayerPrefs;
using Utilites::DateTime;
using Utilites::GameData;
namespace rj = Utilites::record_json;

namespace {

// First-run answers used until the program supplies its own: one-card draw on, tutorial on, and
// the build's version string.
PlayerPrefManager::FirstRunSources DefaultSources() {
    return {[] { return true; }, [] { return true; }, [] { return std::string(QUENBROOK_VERSION); }};
}

PlayerPrefManager::FirstRunSources& Sources() {
    // A function-local static is built on first use, so a call made during another file's static
    // initialisation still finds it ready.
    static PlayerPrefManager::FirstRunSources sources = DefaultSources();
    return sources;
}

// Keys whose stored text was rejected at load; the next save says it replaces it.
std::set<std::string>& Rejected() {
    static std::set<std::string> keys;
    return keys;
}

// The stored text of a record that could not be read whole, kept beside the
// store (once per distinct text) so it can be recovered by hand.
void KeepRejectedText(const std::string& key, const std::string& text) {
    // The copy goes into the folder of the store's own file; with no such path there is nowhere to
    // put it, and nothing is kept.
    const auto store = PlayerPrefs::File();
    if (store.empty()) return;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // The unsigned char keeps bytes above 127 from being sign-extended before the xor, and the
    // unsigned product wraps modulo 2^64 as the hash requires. Changing either would give known
    // texts new file names and so store them a second time.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    // The text "a" hashes to af63dc4c8601ec8c, so under the key "Setting" it is kept as
    // "Setting.rejected-af63dc4c8601ec8c.txt". A different damaged text gets its own file instead
    // of overwriting this one.
    const auto path = store.parent_path() / fmt::format("{}.rejected-{:016x}.txt", key, hash);
    // The name depends only on key and text, so loading the same damaged record at every start
    // neither rewrites the file nor logs the warning again.
    if (engine::files::Exists(path)) return;
    if (engine::files::WriteAll(path, text))
        spdlog::warn("Record \"{}\": the stored text is kept in {}", key, path.string());
}

// One stored record from its text, each member on its own: nothing for a text
// that is not a JSON object; a member of the wrong type keeps its default
// with a log line. *damaged tells whether anything was left out.
template <class T>
std::optional<T> Parse(const std::string& text, const std::string& key, bool* damaged = nullptr) {
    // Cleared before anything can fail, so it stays false when nothing is returned. Callers have
    // to test the returned optional as well as this flag.
    if (damaged) *damaged = false;
    rj::Json j;
    try {
        j = rj::Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        spdlog::error("Record \"{}\" is not JSON: {}", key, e.what());
        return std::nullopt;
    }
    // Valid JSON such as [1] or 5 gets past the parser but has no named members to read.
    if (!j.is_object()) {
        spdlog::error("Record \"{}\" rejected: not a JSON object", key);
        return std::nullopt;
    }
    // Members start at the defaults of T, and ReadEach adds an entry to problems for what it could
    // not read. One bad member therefore costs only itself: the others are still returned, with
    // damaged set to true.
    T record{};
    std::vector<std::string> problems;
    rj::ReadEach(j, record, key, problems);
    for (const auto& p : problems) spdlog::error("Record \"{}\": {}; it keeps its default", key, p);
    if (damaged) *damaged = !problems.empty();
    return record;
}

// For a record of which nothing could be used. The loaders return at once in this case, which is
// why GameData keeps what it had.
void Reject(const std::string& key) {
    Rejected().insert(key);
    spdlog::error("Record \"{}\" left unloaded; its fields keep their current values", key);
}

// Reads a stored record for its loader. A text that can't be read whole is
// kept in a file beside the store and marked, so the next save says it
// replaces it; nothing when no member could be read.
template <class T>
std::optional<T> LoadRecord(const std::string& key, const std::string& text) {
    bool damaged = false;
    auto record = Parse<T>(text, key, &damaged);
    // Covers both outcomes: no record at all, where damaged is still false, and a record with some
    // members left at their defaults. In either case the next save would overwrite the only full
    // copy of the text.
    if (!record || damaged) KeepRejectedText(key, text);
    if (!record) {
        Reject(key);
    } else if (damaged) {
        Rejected().insert(key);
    }
    return record;
}

void Store(const std::string& key, const std::string& text) {
    // erase reports how many keys it removed, so this tests and clears the mark in one step and
    // the warning appears once per rejected load.
    if (Rejected().erase(key) > 0) {
        spdlog::warn("Record \"{}\" that was rejected at load is now replaced by the current values", key);
    }
    PlayerPrefs::SetString(key, text);
    // A failed flush is logged and not reported to the caller; the value has already been handed
    // to the store by SetString.
    if (!PlayerPrefs::Save())
        spdlog::error("Record \"{}\" could not be flushed to the preference store", key);
}

// The rejected-at-load mark lasts until the key is written; reading the
// stored text again (a new load) starts over.
std::optional<std::string> StoredText(const std::string& key) {
    // Comes before the key check, so a mark left by an earlier load also goes when the key has
    // since been deleted.
    Rejected().erase(key);
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}

// A stored counter brought into [0, max], so later arithmetic can't overflow.
int Counter(const char* name, int value, int max = PlayerPrefManager::kMaxStoredCounter) {
    // Both ends are inclusive: a stored -5 is read as 0 with a warning, 7 stays 7, and anything
    // above max becomes max. Only the returned value is corrected; the stored one stays as it was.
    const int kept = std::clamp(value, 0, max);
    if (kept != value) spdlog::warn("Stored {} {} is out of range; read as {}", name, value, kept);
    return kept;
}

// Reading has a side effect: an absent key is created with 0. That write is not flushed here, and
// an out-of-range stored value is corrected only in the result.
int GetOrStoreZero(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, 0);
        return 0;
    }
    return Counter(key.c_str(), PlayerPrefs::GetInt(key));
}

}  // namespace

// Replaces all three sources at once. One left empty falls back to the built-in default, not to
// the source set before, because calling an empty std::function would throw
// std::bad_function_call.
void PlayerPrefManager::SetFirstRunSources(FirstRunSources sources) {
    const auto defaults = DefaultSources();
    if (!sources.oneCardDrawOption) sources.oneCardDrawOption = defaults.oneCardDrawOption;
    if (!sources.enableTutorialMode) sources.enableTutorialMode = defaults.enableTutorialMode;
    if (!sources.appVersion) sources.appVersion = defaults.appVersion;
    Sources() = std::move(sources);
}

void PlayerPrefManager::ResetFirstRunSources() {
    Sources() = DefaultSources();
}

// Forgets only the rejected-at-load marks; the first-run sources have their own reset.
void PlayerPrefManager::ResetForTests() {
    Rejected().clear();
}

// ---- "Setting" ----------------------------------------------------------

std::string PlayerPrefManager::SettingText() {
    const GameData& g = GameData::Instance();
    PrefMainData data;
    auto& r = data.settings;
    r.isSoundSet = g.isSoundSet;
    r.isDeckTestOn = g.isDeckTestOn;
    r.isLeftHandSet = g.isLeftHandSet;
    r.isOneCardSet = g.isOneCardSet;
    r.isAutoTapMoveSet = g.isAutoTapMoveSet;
    r.isAutoHintSet = g.isAutoHintSet;
    r.isHandSet = g.isHandSet;
    r.isScoreSet = g.isScoreSet;
    r.isMoveTimeSet = g.isMoveTimeSet;
    r.isAutoCompleteSet = g.isAutoCompleteSet;
    r.visualPlayBackgroundSet = g.visualPlayBackgroundSet;
    r.visualCardBacksSet = g.visualCardBacksSet;
    r.visualCardFacesSet = g.visualCardFacesSet;
    // Only the first element of deckData is saved; the check keeps an empty array from being
    // indexed.
    r.data1 = g.deckData.empty() ? std::string() : g.deckData[0];
    r.versionUpdate = g.defualtVersion;
    r.countDeckTurn = g.countDeckTurn;
    r.levelReached = g.levelReached;
    r.Hints = g.hintsCount;
    r.Undo = g.undoCount;
    r.Rew_Hints = g.Rew_Hints;
    r.Rew_Undo = g.Rew_Undo;
    r.sessionCount = g.sessionCount;
    r.isLargeCardSet = g.isLargeCardSet;
    r.ratingDone = g.ratingDone;
    r.playerName = g.playerName;
    r.selectedPlayerProfileIndex = g.selectedPlayerProfileIndex;
    r.homepageTutorialFirstRunDone = g.homepageTutorialFirstRunDone;
    r.showWheelSpiIsUnlockedDone = g.showWheelSpiIsUnlockedDone;
    r.showDailyBonusIsUnlockedDone = g.showDailyBonusIsUnlockedDone;
    r.showDailyChallengeIsUnlockedDone = g.showDailyChallengeIsUnlockedDone;
    r.showEventIsUnlockedDone = g.showEventIsUnlockedDone;
    r.avatarTutorialDone = g.showAvatarIsUnlockedDone;
    r.FTUXMoves = g.FTUXMoves;
    r.CurrentLevelXP = g.CurrentLevelXP;
    r.CurrentLevel = g.CurrentLevel;
    r.lastLevelXP = g.lastLevelXP;
    r.Coins = g.Coins;
    r.LastSpin = g.LastSpin;
    r.Spin = g.Spin;
    r.SpinsUsed = g.SpinsUsed;
    r.DailyRewardCount = g.DailyRewardCount;
    r.LastDailyReward = g.LastDailyReward;
    r.isGameInMiddle = g.isGameInMiddle;
    r.NewGamesCount = g.NewGamesCount;
    r.NewDecksCount = g.NewDecksCount;
    r.FirstDay = g.FirstDay;
    r.LastDeckData = g.LastDeckData;
    r.UserSessionCount = g.UserSessionCount;
    r.XNewGamesCount = g.XNewGamesCount;
    r.PlayedDecks = g.PlayedDecks;
    r.DeckToLoad = g.DeckToLoad;
    r.closestEventTitle = g.closestEventTitle;
    r.closestEventStartDate = g.closestEventStartDate;
    r.UpcomingEvent = g.UpcomingEvent;
    r.LastPlayedDailyChallenge = g.LastPlayedDailyChallenge;
    r.NotificationIDs = g.NotificationIDs;
    r.LastSpinNotificaiton = g.LastSpinNotification;
    r.testDeckLink = g.testDeckLink;
    return rj::Text(data);
}

void PlayerPrefManager::Set() {
    Store(kSetting, SettingText());
}

// Has three outcomes: an absent key applies the first-run settings, an unusable text leaves
// GameData untouched, and a partly damaged one loads with defaults in place of the bad members.
void PlayerPrefManager::Get() {
    const auto text = StoredText(kSetting);
    if (!text) {
        ApplyDefaultGameSettings();
        return;
    }
    spdlog::info("Record \"{}\" exists; loading it", kSetting);
    const auto data = LoadRecord<PrefMainData>(kSetting, *text);
    // Returns before the first assignment, so the session flags at the end of this method also
    // keep their values.
    if (!data) return;
    const auto& r = data->settings;
    GameData& g = GameData::Instance();
    g.isSoundSet = r.isSoundSet;
    g.isDeckTestOn = r.isDeckTestOn;
    g.isLeftHandSet = r.isLeftHandSet;
    g.isOneCardSet = r.isOneCardSet;
    g.isAutoTapMoveSet = r.isAutoTapMoveSet;
    g.isAutoHintSet = r.isAutoHintSet;
    g.isHandSet = r.isHandSet;
    g.isScoreSet = r.isScoreSet;
    g.isMoveTimeSet = r.isMoveTimeSet;
    g.isAutoCompleteSet = r.isAutoCompleteSet;
    // Counters pass through Counter because the stored text may hold any int; a negative or huge
    // number is brought into range before other code adds to it or uses it.
    g.visualPlayBackgroundSet = Counter("visualPlayBackgroundSet", r.visualPlayBackgroundSet);
    g.visualCardBacksSet = Counter("visualCardBacksSet", r.visualCardBacksSet);
    g.visualCardFacesSet = Counter("visualCardFacesSet", r.visualCardFacesSet);
    // The array is kept; only its first element is the stored line.
    if (g.deckData.empty()) g.deckData.emplace_back();
    g.deckData[0] = r.data1;
    g.defualtVersion = r.versionUpdate;
    // This counter has its own upper limit, kMaxDeckTurns, in place of the shared
    // kMaxStoredCounter.
    g.countDeckTurn = Counter("countDeckTurn", r.countDeckTurn, kMaxDeckTurns);
    g.levelReached = Counter("levelReached", r.levelReached);
    g.hintsCount = r.Hints;
    g.undoCount = r.Undo;
    g.Rew_Hints = r.Rew_Hints;
    g.Rew_Undo = r.Rew_Undo;
    g.sessionCount = Counter("sessionCount", r.sessionCount);
    g.isLargeCardSet = r.isLargeCardSet;
    g.ratingDone = r.ratingDone;
    g.playerName = r.playerName;
    g.selectedPlayerProfileIndex = Counter("selectedPlayerProfileIndex", r.selectedPlayerProfileIndex);
    g.homepageTutorialFirstRunDone = r.homepageTutorialFirstRunDone;
    g.showWheelSpiIsUnlockedDone = r.showWheelSpiIsUnlockedDone;
    g.showDailyBonusIsUnlockedDone = r.showDailyBonusIsUnlockedDone;
    g.showDailyChallengeIsUnlockedDone = r.showDailyChallengeIsUnlockedDone;
    g.showEventIsUnlockedDone = r.showEventIsUnlockedDone;
    // One stored flag fills two GameData fields, and SettingText writes it back from
    // showAvatarIsUnlockedDone.
    g.avatarTutorialDone = r.avatarTutorialDone;
    g.showAvatarIsUnlockedDone = r.avatarTutorialDone;
    g.FTUXMoves = Counter("FTUXMoves", r.FTUXMoves);
    // GetEventData assigns this field too. InitPlayerPref runs it after this loader, so the event
    // record's value, or the cleared one when that record is absent, replaces what is set here.
    g.LastEventTitle = r.LastEventTitle;
    g.CurrentLevelXP = Counter("CurrentLevelXP", r.CurrentLevelXP);
    g.CurrentLevel = Counter("CurrentLevel", r.CurrentLevel);
    g.lastLevelXP = Counter("lastLevelXP", r.lastLevelXP);
    g.Coins = Counter("Coins", r.Coins);
    g.LastSpin = r.LastSpin;
    g.Spin = Counter("Spin", r.Spin);
    g.SpinsUsed = Counter("SpinsUsed", r.SpinsUsed);
    g.DailyRewardCount = Counter("DailyRewardCount", r.DailyRewardCount);
    g.LastDailyReward = r.LastDailyReward;
    g.isGameInMiddle = r.isGameInMiddle;
    g.NewGamesCount = Counter("NewGamesCount", r.NewGamesCount);
    g.NewDecksCount = Counter("NewDecksCount", r.NewDecksCount);
    g.FirstDay = r.FirstDay;
    g.LastDeckData = r.LastDeckData;
    g.UserSessionCount = Counter("UserSessionCount", r.UserSessionCount);
    g.XNewGamesCount = Counter("XNewGamesCount", r.XNewGamesCount);
    g.PlayedDecks = r.PlayedDecks;
    g.DeckToLoad = r.DeckToLoad;
    g.closestEventTitle = r.closestEventTitle;
    g.closestEventStartDate = r.closestEventStartDate;
    g.UpcomingEvent = r.UpcomingEvent;
    g.LastPlayedDailyChallenge = r.LastPlayedDailyChallenge;
    g.NotificationIDs = r.NotificationIDs;
    g.LastSpinNotification = r.LastSpinNotificaiton;
    g.resetDeck = r.resetDeck;
    g.testDeckLink = r.testDeckLink;

    // The tutorial state lives in integer keys of its own, not in this record, so it is read from
    // the store separately.
    g.TutorialDone = GetTutorialStatus();
    g.TutorialDeck = GetIsTutorialDeck();
    // Marks a run that found a settings record; ApplyDefaultGameSettings sets 1 when there was
    // none.
    g.UserSession = 2;
    g.isDeckStarted = false;
    g.isDcDeckStarted = false;
    // These resets must stay below the copies above: isDeckTestOn and resetDeck have just been
    // taken from the record, and a stored true must not carry over into the new run.
    g.isDeckTestOn = false;
    g.resetDeck = false;
}

// First-run values for the settings. They go into GameData, but the "Setting" record itself is not
// written here, so until Set() has run, the next Get() finds no key and comes here again.
void PlayerPrefManager::ApplyDefaultGameSettings() {
    spdlog::info("ApplyDefaultGameSettings called");
    GameData& g = GameData::Instance();
    // Asked once and kept, so that the two flags in GameData and the two stored keys below all
    // follow the same answer.
    const bool tutorial = Sources().enableTutorialMode();

    g.isSoundSet = g.isAutoTapMoveSet = g.isHandSet = g.isScoreSet = g.isMoveTimeSet = true;

    g.isLeftHandSet = g.isAutoHintSet = g.isLargeCardSet = g.ratingDone = false;
    g.isDailyChallenge = g.isDeckStarted = g.isDcDeckStarted = false;
    g.homepageTutorialFirstRunDone = g.avatarTutorialDone = false;
    g.showWheelSpiIsUnlockedDone = g.showDailyBonusIsUnlockedDone = g.showDailyChallengeIsUnlockedDone =
        false;
    g.showEventIsUnlockedDone = g.showAvatarIsUnlockedDone = false;
    g.isGameInMiddle = g.UpcomingEvent = g.resetDeck = false;

    g.isOneCardSet = Sources().oneCardDrawOption();
    g.TutorialDeck = tutorial;
    g.TutorialDone = !tutorial;

    g.visualPlayBackgroundSet = g.visualCardBacksSet = g.levelReached = g.sessionCount = 0;
    g.sessionMoves = g.sessionTime = g.sessionAttempts = g.sessionGamesWon = 0;
    g.selectedPlayerProfileIndex = g.FTUXMoves = g.CurrentLevelXP = g.CurrentLevel = g.lastLevelXP = 0;
    g.Coins = g.Spin = g.SpinsUsed = g.DailyRewardCount = 0;
    g.NewGamesCount = g.NewDecksCount = g.UserSessionCount = g.XNewGamesCount = 0;
    // Starts at 1, unlike the background and card back indices, which start at 0.
    g.visualCardFacesSet = 1;

    // Leaves exactly one empty element, so index 0, the element that is saved and loaded, exists
    // from the start.
    g.deckData = {std::string()};
    g.defualtVersion = Sources().appVersion();
    g.UserSession = 1;
    // Read from its own key, not zeroed: a count already stored survives the absence of the
    // settings record, and a missing key is created with 0.
    g.attempts = GetAttempts();
    g.playerName = "Player";

    g.LastSpin.clear();
    g.LastDailyReward.clear();
    g.FirstDay.clear();
    g.LastDeckData.clear();
    g.DeckToLoad.clear();
    g.closestEventTitle.clear();
    g.closestEventStartDate.clear();
    g.LastPlayedDailyChallenge.clear();
    g.LastSpinNotification.clear();
    g.testDeckLink.clear();
    g.PlayedDecks.clear();
    g.NotificationIDs.clear();

    // Stores the same answer as integer keys, from which Get() rebuilds both flags on later runs.
    // With the tutorial on, the deck key is 1 and the done key 0; with it off, they are 0 and 1.
    SetIsTutorialDeck(tutorial ? 1 : 0);
    SetTutorialStatus(tutorial ? 0 : 1);
}

// ---- "EventSettings" ----------------------------------------------------

std::string PlayerPrefManager::EventSettingText() {
    const GameData& g = GameData::Instance();
    PrefEventData data;
    auto& r = data.eventData;
    r.isEventSet = g.isEventSet;
    r.mapEventTitle = g.mapEventTitle;
    r.mapEventTotalLevels = g.mapEventTotalLevels;
    r.mapEventLevel = g.mapEventLevel;
    r.eventEndDate = g.eventEndDate;
    r.isEventActive = g.isEventActive;
    r.eventCompleted = g.eventCompleted;
    r.currentActiveEvent = g.currentActiveEvent;
    r.Events = g.Events;
    r.EhintsCount = g.EhintsCount;
    r.EventTrophies = g.EventTrophies;
    r.ERhintsCount = g.ERhintsCount;
    r.EundoCount = g.EundoCount;
    r.ERundoCount = g.ERundoCount;
    r.LastEventTitle = g.LastEventTitle;
    return rj::Text(data);
}

void PlayerPrefManager::SetEventData() {
    Store(kEventSettings, EventSettingText());
}

// Follows the same three outcomes as Get(), except that the absent-key path also writes a record.
void PlayerPrefManager::GetEventData() {
    const auto text = StoredText(kEventSettings);
    if (!text) {
        ApplyDefaultEventSettings();
        return;
    }
    const auto data = LoadRecord<PrefEventData>(kEventSettings, *text);
    if (!data) return;
    const auto& r = data->eventData;
    GameData& g = GameData::Instance();
    g.isEventSet = r.isEventSet;
    g.mapEventTitle = r.mapEventTitle;
    // An out-of-range level count or level number is clamped, as in Get(), with a warning in the
    // log.
    g.mapEventTotalLevels = Counter("mapEventTotalLevels", r.mapEventTotalLevels);
    g.mapEventLevel = Counter("mapEventLevel", r.mapEventLevel);
    g.eventEndDate = r.eventEndDate;
    g.isEventActive = r.isEventActive;
    g.eventCompleted = r.eventCompleted;
    g.currentActiveEvent = r.currentActiveEvent;
    g.Events = r.Events;
    g.EhintsCount = r.EhintsCount;
    g.EventTrophies = r.EventTrophies;
    g.ERhintsCount = r.ERhintsCount;
    g.EundoCount = r.EundoCount;
    g.ERundoCount = r.ERundoCount;
    g.LastEventTitle = r.LastEventTitle;
}

void PlayerPrefManager::ApplyDefaultEventSettings() {
    GameData& g = GameData::Instance();
    g.isEventSet = false;
    g.isEventActive = false;
    g.mapEventTitle = "Generic";
    g.mapEventTotalLevels = 2;
    g.mapEventLevel = 0;
    g.eventCompleted = false;
    g.currentActiveEvent = "Generic";
    // Read as yyyyMMdd, the layout TryConvertStringtoDate expects, this is 12 December 4000.
    g.eventEndDate = "40001212";
    g.Events.clear();
    g.EventTrophies.clear();
    g.LastEventTitle.clear();
    // Unlike the settings defaults, these are saved at once, so the next load finds an
    // "EventSettings" record. The call comes last because the text is built from the GameData
    // fields assigned above.
    SetEventData();
}

// ---- "NewDCSetting" -----------------------------------------------------

std::string PlayerPrefManager::DCSettingText() {
    const GameData& g = GameData::Instance();
    RecordDCData data;
    auto& r = data.dc_settings;
    r.isDailyChallenge = g.isDailyChallenge;
    r.DHints = g.DhintsCount;
    r.DUndo = g.DundoCount;
    r.DRew_Hints = g.DRew_Hints;
    r.DRew_Undo = g.DRew_Undo;
    r.DateLibrary = g.DateLibrary;
    r.completedChallenges = g.CompleteChallenges;
    // Stored as eight digits, so any time of day in activeDate is not saved.
    r.activeDate = ConvertDatetoString(g.activeDate);
    return rj::Text(data);
}

void PlayerPrefManager::SetDC() {
    Store(kNewDCSetting, DCSettingText());
}

void PlayerPrefManager::GetDC() {
    const auto text = StoredText(kNewDCSetting);
    if (!text) {
        ApplyDefaultDCSettings();
        return;
    }
    const auto data = LoadRecord<RecordDCData>(kNewDCSetting, *text);
    if (!data) return;
    // The text member may be a valid string and still not a date, which the JSON reader can't
    // notice. A bad date costs only itself: today takes its place and the rest of the record is
    // loaded.
    auto active = TryConvertStringtoDate(data->dc_settings.activeDate);
    if (!active) {
        spdlog::error("Record \"{}\": activeDate \"{}\" is not a date; it becomes today", kNewDCSetting,
                      data->dc_settings.activeDate);
        active = DateTime::Today();
    }
    const auto& r = data->dc_settings;
    GameData& g = GameData::Instance();
    g.isDailyChallenge = r.isDailyChallenge;
    g.DhintsCount = r.DHints;
    g.DundoCount = r.DUndo;
    g.DRew_Hints = r.DRew_Hints;
    g.DRew_Undo = r.DRew_Undo;
    g.DateLibrary = r.DateLibrary;
    g.CompleteChallenges = r.completedChallenges;
    g.activeDate = *active;
}

// GetDC comes here when the new key is absent. That alone does not mean a first run: a record
// under the old key is moved over first, and only without one are the empty values set. Those
// empty values are not saved here.
void PlayerPrefManager::ApplyDefaultDCSettings() {
    if (PlayerPrefs::HasKey(kOldDCSetting)) {
        TransferFromOldVersion();
        return;
    }
    GameData& g = GameData::Instance();
    g.isDailyChallenge = false;
    g.DhintsCount.clear();
    g.DundoCount.clear();
    g.DRew_Hints.clear();
    g.DRew_Undo.clear();
    g.DateLibrary.clear();
    g.CompleteChallenges.clear();
    g.activeDate = DateTime::Today();
    g.selectedDate = DateTime::Today();
    g.sessionDcAttempts = 0;
    g.sessionDcGamesWon = 0;
}

void PlayerPrefManager::TransferFromOldVersion() {
    const auto text = StoredText(kOldDCSetting);
    const auto old = text ? LoadRecord<OldPref>(kOldDCSetting, *text) : std::nullopt;
    if (!old) return;  // the old record stays in the store, so nothing of it is lost
    spdlog::info("Moving the old \"{}\" record to \"{}\"", kOldDCSetting, kNewDCSetting);
    const auto& r = old->dc_settings;
    GameData& g = GameData::Instance();
    // The flag and both dates start afresh here; only the counts, the date library and the
    // completed challenges come from the old record.
    g.isDailyChallenge = false;
    g.DhintsCount = r.DHints;
    g.DundoCount = r.DUndo;
    g.DRew_Hints = r.DRew_Hints;
    g.DRew_Undo = r.DRew_Undo;
    g.DateLibrary = r.DateLibrary;
    g.CompleteChallenges = r.completedChallenges;
    g.activeDate = DateTime::Today();
    g.selectedDate = DateTime::Today();
    // An unfinished match is not carried across the move; both of its texts are dropped.
    DeleteDataInMatch();
    PlayerPrefs::DeleteKey(kOldDCSetting);
    // Comes last for two reasons: it builds its text from the GameData fields filled above, and
    // the Save() inside it is the only one this method makes, after the deletions. From then on
    // GetDC finds the new key and does not come here again.
    SetDC();
}

// ---- "Player Rewards" ---------------------------------------------------

std::string PlayerPrefManager::PlayerRewardsText() {
    RecordPlayerRewards data;
    data.playerRewards = GameData::Instance().Rewards;
    return rj::Text(data);
}

void PlayerPrefManager::SetPlayerRewards() {
    Store(kPlayerRewards, PlayerRewardsText());
}

void PlayerPrefManager::GetPlayerRewards() {
    const auto text = StoredText(kPlayerRewards);
    if (!text) {
        // With no record there are no rewards, so any list still in memory from before, for
        // instance before a reset, is dropped.
        GameData::Instance().Rewards.clear();
        return;
    }
    auto data = LoadRecord<RecordPlayerRewards>(kPlayerRewards, *text);
    if (!data) return;
    // The parsed record is local and not used again, so its list is moved instead of copied.
    GameData::Instance().Rewards = std::move(data->playerRewards);
}

// ---- integer keys -------------------------------------------------------

bool PlayerPrefManager::GetTutorialStatus() {
    return !PlayerPrefs::HasKey(kTutorialDone) || PlayerPrefs::GetInt(kTutorialDone) != 0;
}
void PlayerPrefManager::SetTutorialStatus(int status) {
    PlayerPrefs::SetInt(kTutorialDone, status);
}

bool PlayerPrefManager::GetIsTutorialDeck() {
    return PlayerPrefs::HasKey(kTutorialCompleted) && PlayerPrefs::GetInt(kTutorialCompleted) != 0;
}
bool PlayerPrefManager::IsTutorialDealWon() {
    // Compares with one exact value, whereas GetIsTutorialDeck accepts any nonzero number in the
    // same key. An absent key is read as 0.
    return PlayerPrefs::GetInt(kTutorialCompleted, 0) == kTutorialDealWon;
}
void PlayerPrefManager::SetIsTutorialDeck(int status) {
    PlayerPrefs::SetInt(kTutorialCompleted, status);
}

int PlayerPrefManager::GetAttempts() {
    return GetOrStoreZero(kLevelAttempts);
}
// Stored as given; the range is enforced on reading, so after SetAttempts(-3) GetAttempts returns
// 0. The wand and shuffle counters work the same way.
void PlayerPrefManager::SetAttempts(int attempts) {
    PlayerPrefs::SetInt(kLevelAttempts, attempts);
}
int PlayerPrefManager::GetWandUsed() {
    return GetOrStoreZero(kWandUsed);
}
void PlayerPrefManager::SetWandUsed(int times) {
    PlayerPrefs::SetInt(kWandUsed, times);
}
int PlayerPrefManager::GetShuffleUsed() {
    return GetOrStoreZero(kShuffleUsed);
}
void PlayerPrefManager::SetShuffleUsed(int times) {
    PlayerPrefs::SetInt(kShuffleUsed, times);
}

// ---- the unfinished match's texts ---------------------------------------

void PlayerPrefManager::SaveDataUserClickCard(const std::string& data) {
    PlayerPrefs::SetString(kClickCard, data);
}
void PlayerPrefManager::SaveDataInMatch(const std::string& data) {
    PlayerPrefs::SetString(kDataInMatch, data);
}
std::string PlayerPrefManager::LoadDataUserClickCard() {
    return PlayerPrefs::GetString(kClickCard, "");
}
std::string PlayerPrefManager::LoadDataInMatch() {
    return PlayerPrefs::GetString(kDataInMatch, "");
}

// Both texts go together, so neither is left behind without the other half of its match.
void PlayerPrefManager::DeleteDataInMatch() {
    PlayerPrefs::DeleteKey(kDataInMatch);
    PlayerPrefs::DeleteKey(kClickCard);
}

// ---- dates --------------------------------------------------------------

std::string PlayerPrefManager::ConvertDatetoString(const DateTime& date) {
    // Zero padding gives fixed positions for years up to 9999: 7 March 2000 becomes "20000307",
    // which the reader below can cut without separators.
    return fmt::format("{:04}{:02}{:02}", date.Year(), date.Month(), date.Day());
}

// Reads the first eight characters as yyyyMMdd and ignores whatever follows, so "20000307x" gives
// the same date as "20000307". Nothing is returned for a short text or a non-digit among those
// eight.
std::optional<DateTime> PlayerPrefManager::TryConvertStringtoDate(const std::string& tempDate) {
    // The loops below index up to position 7, so this check also keeps them inside the string.
    if (tempDate.size() < 8) return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 4, 6};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (std::size_t i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            const char c = tempDate[i];
            if (c < '0' || c > '9') return std::nullopt;
            // Builds each number digit by digit: "2000" goes 2, 20, 200, 2000. The slices 0-3, 4-5
            // and 6-7 of "20000307" give 2000, 3 and 7.
            parts[k] = parts[k] * 10 + (c - '0');
        }
    }
    // Digits alone do not make a date: "20001340" gets this far as year 2000, month 13, day 40,
    // and judging it is left to TryFromYmd.
    return DateTime::TryFromYmd(parts[0], parts[1], parts[2]);
}

// For callers that treat a malformed date as an error; GetDC uses the optional form because it has
// a substitute value.
DateTime PlayerPrefManager::ConvertStringtoDate(const std::string& tempDate) {
    auto d = TryConvertStringtoDate(tempDate);
    if (!d) throw std::invalid_argument("Not a yyyyMMdd date: \"" + tempDate + "\"");
    return *d;
}

// ---- parsers ------------------------------------------------------------

std::optional<PrefMainData> PlayerPrefManager::ParseSetting(const std::string& text) {
    return Parse<PrefMainData>(text, kSetting);
}
std::optional<PrefEventData> PlayerPrefManager::ParseEventSetting(const std::string& text) {
    return Parse<PrefEventData>(text, kEventSettings);
}
std::optional<RecordDCData> PlayerPrefManager::ParseDCSetting(const std::string& text) {
    return Parse<RecordDCData>(text, kNewDCSetting);
}
std::optional<OldPref> PlayerPrefManager::ParseOldSetting(const std::string& text) {
    return Parse<OldPref>(text, kOldDCSetting);
}
std::optional<RecordPlayerRewards> PlayerPrefManager::ParseRewards(const std::string& text) {
    return Parse<RecordPlayerRewards>(text, kPlayerRewards);
}

}  // namespace Quenbrook::Managers
