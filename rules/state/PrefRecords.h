/*
 * Holds the in-memory shape of five stored JSON texts and tells the generic code in RecordJson.h
 * how to walk them. Each struct is paired with a VisitFields overload that calls a functor with a
 * key and a reference to the member, so one listing serves both saving and loading.
 * Argument-dependent lookup finds the overloads, so they must stay in the namespace of their
 * structs. A member added to a struct without a matching call here still compiles, but is not
 * saved and keeps its initial value on load.
 */
#pragma once
// The stored records of the preference store. Member names and their order
// are the stored form and must not change (misspellings included): a store
// written by one version is read by the next.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "rules/state/ProgressRecords.h"

namespace Quenbrook::Managers {

using Utilites::CalendarDates;
using Utilites::EventDetails;
using Utilites::PlayerRewards;

// "Setting"
struct PrefMainData {
    // The initializers double as load defaults: with ReadEach, a key that is absent, null or of
    // the wrong type leaves the value set here. Changing one therefore changes what an older store
    // without that key loads as.
    struct RecordPref {
        bool isSoundSet = false;
        bool isDeckTestOn = false;
        bool isLeftHandSet = false;
        bool isEventSet = false;
        bool isOneCardSet = false;
        bool isAutoTapMoveSet = false;
        bool isAutoHintSet = false;
        bool isHandSet = false;
        bool isScoreSet = false;
        bool isMoveTimeSet = false;
        bool isAutoCompleteSet = false;
        int visualPlayBackgroundSet = 0;
        int visualCardBacksSet = 0;
        int visualCardFacesSet = 0;
        std::string data1;
        std::string versionUpdate;
        int countDeckTurn = 0;
        int levelReached = 0;
        // Text, unlike the int counters around it: a bare number stored under this key fails the
        // type check and the empty default stays.
        std::string moves;
        std::string gamesPlayed;
        std::string gamesWon;
        // ReadEach drops list entries it can't read, which moves the later ones forward: [3, "x",
        // 5] loads as [3, 5], so a position in the list is not kept across a damaged entry.
        std::vector<int> Hints;
        std::vector<int> Undo;
        std::vector<int> Rew_Hints;
        std::vector<int> Rew_Undo;
        int sessionCount = 0;
        bool isLargeCardSet = false;
        bool ratingDone = false;
        int sessionMoves = 0;
        int sessionTime = 0;
        int sessionAttempts = 0;
        int sessionGamesWon = 0;
        std::string playerName;
        int selectedPlayerProfileIndex = 0;
        bool homepageTutorialFirstRunDone = false;
        bool showWheelSpiIsUnlockedDone = false;
        bool showDailyBonusIsUnlockedDone = false;
        bool showDailyChallengeIsUnlockedDone = false;
        bool showEventIsUnlockedDone = false;
        bool avatarTutorialDone = false;
        int FTUXMoves = 0;
        std::string LastEventTitle;
        int CurrentLevelXP = 0;
        int CurrentLevel = 0;
        int lastLevelXP = 0;
        // Reading does not clamp to the int range: 3000000000 is above 2147483647, so ReadEach
        // reports it as out of range and 0 stays.
        int Coins = 0;
        std::string LastSpin;
        int Spin = 0;
        int SpinsUsed = 0;
        int DailyRewardCount = 0;
        std::string LastDailyReward;
        bool isGameInMiddle = false;
        int NewGamesCount = 0;
        int NewDecksCount = 0;
        std::string FirstDay;
        std::string LastDeckData;
        int UserSessionCount = 0;
        int XNewGamesCount = 0;
        // Each entry is written out again whenever this record is turned into text, so the length
        // of this list adds to the cost of each save.
        std::vector<std::string> PlayedDecks;
        std::string DeckToLoad;
        std::string closestEventTitle;
        std::string closestEventStartDate;
        bool UpcomingEvent = false;
        std::string LastPlayedDailyChallenge;
        std::vector<std::string> NotificationIDs;
        std::string LastSpinNotificaiton;
        bool resetDeck = false;
        std::string testDeckLink;
        bool developerMode = false;
    };
    // The extra level is part of the stored text, which has the form {"settings":{...}}. If that
    // inner value is not an object, ReadEach reports one problem and the whole inner record keeps
    // its defaults.
    RecordPref settings;
};

// "EventSettings"
struct PrefEventData {
    struct RecordPref {
        bool isEventSet = false;
        std::string mapEventTitle;
        int mapEventTotalLevels = 0;
        int mapEventLevel = 0;
        std::string eventEndDate;
        bool isEventActive = false;
        bool eventCompleted = false;
        std::string currentActiveEvent;
        // An entry is read strictly as a whole: one with a numeric Start_Date is left out, while
        // one that merely lacks End_Date stays, with that text empty.
        std::vector<EventDetails> Events;
        std::vector<int> EhintsCount;
        std::vector<std::string> EventTrophies;
        std::vector<int> ERhintsCount;
        std::vector<int> EundoCount;
        std::vector<int> ERundoCount;
        std::string LastEventTitle;
    };
    RecordPref eventData;
};

// "NewDCSetting"
struct RecordDCData {
    struct RecordDC {
        bool isDailyChallenge = false;
        std::vector<int> DHints;
        std::vector<int> DUndo;
        std::vector<int> DRew_Hints;
        std::vector<int> DRew_Undo;
        std::vector<CalendarDates> DateLibrary;
        std::vector<CalendarDates> completedChallenges;
        // The JSON type check accepts any string here, so "20240231" passes it; whether the text
        // is a real date needs a separate check such as TryConvertStringtoDate.
        std::string activeDate;  // "yyyyMMdd"
        int sessionDcAttempts = 0;
        int sessionDcGamesWon = 0;
    };
    RecordDC dc_settings;
};

// "DCSetting": the daily record of older versions, read once and migrated.
struct OldPref {
    struct RecordDC {
        bool isDailyChallenge = false;
        std::vector<int> DHints;
        std::vector<int> DUndo;
        std::vector<int> DRew_Hints;
        std::vector<int> DRew_Undo;
        std::vector<CalendarDates> DateLibrary;
        std::vector<CalendarDates> completedChallenges;
    };
    RecordDC dc_settings;
};

// "Player Rewards"
struct RecordPlayerRewards {
    // Stored without an inner wrapper, as {"playerRewards":[...]}. ReadEach is lenient only down
    // to the entries of this list: a single month with a text in place of its number drops the
    // whole year entry, its readable months included.
    std::vector<PlayerRewards> playerRewards;
};

// Removing const lets one overload serve both directions: writing passes a const record, so Self
// is const T, and reading passes a plain T. The exact match also keeps the overloads apart, and
// keeps vectors from being taken for records.
template <class T, class Self>
concept SameRecord = std::same_as<std::remove_const_t<Self>, T>;

// The functor is called once per member and so is used as an lvalue, not forwarded. Keys must be
// unique within a record: a repeated one would appear twice in the text from AppendText but once
// in the tree from Write.
template <class Self, class F>
requires SameRecord<PrefMainData::RecordPref, Self>
void VisitFields(Self& r, F&& f) {
    f("isSoundSet", r.isSoundSet);
    f("isDeckTestOn", r.isDeckTestOn);
    f("isLeftHandSet", r.isLeftHandSet);
    f("isEventSet", r.isEventSet);
    f("isOneCardSet", r.isOneCardSet);
    f("isAutoTapMoveSet", r.isAutoTapMoveSet);
    f("isAutoHintSet", r.isAutoHintSet);
    f("isHandSet", r.isHandSet);
    f("isScoreSet", r.isScoreSet);
    f("isMoveTimeSet", r.isMoveTimeSet);
    f("isAutoCompleteSet", r.isAutoCompleteSet);
    f("visualPlayBackgroundSet", r.visualPlayBackgroundSet);
    f("visualCardBacksSet", r.visualCardBacksSet);
    f("visualCardFacesSet", r.visualCardFacesSet);
    f("data1", r.data1);
    f("versionUpdate", r.versionUpdate);
    f("countDeckTurn", r.countDeckTurn);
    f("levelReached", r.levelReached);
    f("moves", r.moves);
    f("gamesPlayed", r.gamesPlayed);
    f("gamesWon", r.gamesWon);
    f("Hints", r.Hints);
    f("Undo", r.Undo);
    f("Rew_Hints", r.Rew_Hints);
    f("Rew_Undo", r.Rew_Undo);
    f("sessionCount", r.sessionCount);
    f("isLargeCardSet", r.isLargeCardSet);
    f("ratingDone", r.ratingDone);
    f("sessionMoves", r.sessionMoves);
    f("sessionTime", r.sessionTime);
    f("sessionAttempts", r.sessionAttempts);
    f("sessionGamesWon", r.sessionGamesWon);
    f("playerName", r.playerName);
    f("selectedPlayerProfileIndex", r.selectedPlayerProfileIndex);
    f("homepageTutorialFirstRunDone", r.homepageTutorialFirstRunDone);
    f("showWheelSpiIsUnlockedDone", r.showWheelSpiIsUnlockedDone);
    f("showDailyBonusIsUnlockedDone", r.showDailyBonusIsUnlockedDone);
    f("showDailyChallengeIsUnlockedDone", r.showDailyChallengeIsUnlockedDone);
    f("showEventIsUnlockedDone", r.showEventIsUnlockedDone);
    f("avatarTutorialDone", r.avatarTutorialDone);
    f("FTUXMoves", r.FTUXMoves);
    f("LastEventTitle", r.LastEventTitle);
    f("CurrentLevelXP", r.CurrentLevelXP);
    f("CurrentLevel", r.CurrentLevel);
    f("lastLevelXP", r.lastLevelXP);
    f("Coins", r.Coins);
    f("LastSpin", r.LastSpin);
    f("Spin", r.Spin);
    f("SpinsUsed", r.SpinsUsed);
    f("DailyRewardCount", r.DailyRewardCount);
    f("LastDailyReward", r.LastDailyReward);
    f("isGameInMiddle", r.isGameInMiddle);
    f("NewGamesCount", r.NewGamesCount);
    f("NewDecksCount", r.NewDecksCount);
    f("FirstDay", r.FirstDay);
    f("LastDeckData", r.LastDeckData);
    f("UserSessionCount", r.UserSessionCount);
    f("XNewGamesCount", r.XNewGamesCount);
    f("PlayedDecks", r.PlayedDecks);
    f("DeckToLoad", r.DeckToLoad);
    f("closestEventTitle", r.closestEventTitle);
    f("closestEventStartDate", r.closestEventStartDate);
    f("UpcomingEvent", r.UpcomingEvent);
    f("LastPlayedDailyChallenge", r.LastPlayedDailyChallenge);
    f("NotificationIDs", r.NotificationIDs);
    f("LastSpinNotificaiton", r.LastSpinNotificaiton);
    f("resetDeck", r.resetDeck);
    f("testDeckLink", r.testDeckLink);
    f("developerMode", r.developerMode);
}

template <class Self, class F>
requires SameRecord<PrefMainData, Self>
void VisitFields(Self& r, F&& f) {
    // Passing the nested record to the functor makes the writer or reader call VisitFields again
    // for it, so a problem in Coins is reported under a path ending in ".settings.Coins".
    f("settings", r.settings);
}

template <class Self, class F>
requires SameRecord<PrefEventData::RecordPref, Self>
void VisitFields(Self& r, F&& f) {
    f("isEventSet", r.isEventSet);
    f("mapEventTitle", r.mapEventTitle);
    f("mapEventTotalLevels", r.mapEventTotalLevels);
    f("mapEventLevel", r.mapEventLevel);
    f("eventEndDate", r.eventEndDate);
    f("isEventActive", r.isEventActive);
    f("eventCompleted", r.eventCompleted);
    f("currentActiveEvent", r.currentActiveEvent);
    // The elements are walked by the EventDetails overload in Utilites, found through the element
    // type's own namespace.
    f("Events", r.Events);
    f("EhintsCount", r.EhintsCount);
    f("EventTrophies", r.EventTrophies);
    f("ERhintsCount", r.ERhintsCount);
    f("EundoCount", r.EundoCount);
    f("ERundoCount", r.ERundoCount);
    f("LastEventTitle", r.LastEventTitle);
}

template <class Self, class F>
requires SameRecord<PrefEventData, Self>
void VisitFields(Self& r, F&& f) {
    f("eventData", r.eventData);
}

template <class Self, class F>
requires SameRecord<RecordDCData::RecordDC, Self>
void VisitFields(Self& r, F&& f) {
    f("isDailyChallenge", r.isDailyChallenge);
    f("DHints", r.DHints);
    f("DUndo", r.DUndo);
    f("DRew_Hints", r.DRew_Hints);
    f("DRew_Undo", r.DRew_Undo);
    f("DateLibrary", r.DateLibrary);
    f("completedChallenges", r.completedChallenges);
    // This member and the two after it have no counterpart in OldPref; everything before them has
    // the same keys in the same order there.
    f("activeDate", r.activeDate);
    f("sessionDcAttempts", r.sessionDcAttempts);
    f("sessionDcGamesWon", r.sessionDcGamesWon);
}

template <class Self, class F>
requires SameRecord<RecordDCData, Self>
void VisitFields(Self& r, F&& f) {
    f("dc_settings", r.dc_settings);
}

// Needed although the members overlap with RecordDCData::RecordDC: the two are unrelated types to
// the compiler, and SameRecord accepts no lookalike.
template <class Self, class F>
requires SameRecord<OldPref::RecordDC, Self>
void VisitFields(Self& r, F&& f) {
    f("isDailyChallenge", r.isDailyChallenge);
    f("DHints", r.DHints);
    f("DUndo", r.DUndo);
    f("DRew_Hints", r.DRew_Hints);
    f("DRew_Undo", r.DRew_Undo);
    f("DateLibrary", r.DateLibrary);
    f("completedChallenges", r.completedChallenges);
}

template <class Self, class F>
requires SameRecord<OldPref, Self>
void VisitFields(Self& r, F&& f) {
    // The same outer key as in RecordDCData, so the two daily texts differ only inside this
    // object.
    f("dc_settings", r.dc_settings);
}

template <class Self, class F>
requires SameRecord<RecordPlayerRewards, Self>
void VisitFields(Self& r, F&& f) {
    f("playerRewards", r.playerRewards);
}

}  // namespace Quenbrook::Managers
