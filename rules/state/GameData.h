#pragma once
// The one shared run-time state of the game. Every subsystem reads and writes
// its fields directly; the object never touches storage itself:
// Quenbrook::Managers::PlayerPrefManager copies chosen fields to and from the
// preference store when asked.
//
// Instance() builds the object on first use from the code defaults below with
// the data asset "Game Data" (data/assets/Game Data.json) laid over them, and
// keeps it for the process.
#include <string>
#include <vector>

#include "rules/state/DateTime.h"
#include "rules/state/ProgressRecords.h"

namespace Quenbrook::Utilites {

class GameData {
public:
    // One entry of avatarData; filled from the asset.
    struct AvatarData {
        int lockType = 0;  // 0 by player level, 1 for coins, 3 by a rewarded video
        int levelRequirement = 0;
        int coinPrice = 0;
        bool coinsUnlockDone = false;
        bool videoUnlockDone = false;

        bool operator==(const AvatarData&) const = default;
    };

    // Throws std::runtime_error("Asset can't found") only when the asset name
    // itself is unusable; a missing or unreadable asset file leaves the code
    // defaults, with a log line.
    static GameData& Instance();
    // Drops the kept object; the next Instance() builds a fresh one.
    static void ResetForTests();
    // Lays a "Game Data" asset's members over the current values; a member of
    // the wrong type is logged and skipped, unknown members are logged.
    void ApplyAsset(const nlohmann::ordered_json& asset);

    // Developer and test switches.
    bool developerMode = false;
    bool isDeckTestOn = false;
    std::string testDeckLink;
    bool resetDeck = false;

    // Player settings.
    bool isSoundSet = false;
    bool isLeftHandSet = false;
    bool isLargeCardSet = false;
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

    // The current deal. deckData holds at most one element: the deck line.
    std::vector<std::string> deckData;
    int levelHints = 0;
    int levelUndo = 0;
    int levelRewardedHints = 0;
    int levelRewardedUndo = 0;
    int countDeckTurn = 0;
    bool isGameStarted = false;
    bool isGameWon = false;
    bool isGameInMiddle = false;
    bool isSolutionMode = false;
    bool isMenu = false;
    bool isDeckStarted = false;
    bool isDcDeckStarted = false;
    int attempts = 0;
    std::string DeckToLoad;  // "dc", "event" or empty

    // Regular deals.
    int levelReached = 0;
    std::vector<int> hintsCount;
    std::vector<int> undoCount;
    std::vector<int> Rew_Hints;
    std::vector<int> Rew_Undo;
    std::vector<std::string> PlayedDecks;
    bool TutorialDone = false;
    bool TutorialDeck = false;

    // Daily challenge.
    bool isDailyChallenge = false;
    DateTime selectedDate;  // minimum date until set
    DateTime activeDate;    // minimum date until set
    std::vector<int> DhintsCount;
    std::vector<int> DundoCount;
    std::vector<int> DRew_Hints;
    std::vector<int> DRew_Undo;
    std::vector<CalendarDates> DateLibrary;
    std::vector<CalendarDates> CompleteChallenges;
    std::vector<PlayerRewards> Rewards;
    std::string LastPlayedDailyChallenge;  // "dd/MM/yyyy HH:mm:ss tt"

    // Live events.
    bool isEventSet = false;
    bool isEventActive = false;
    std::string mapEventTitle;
    int mapEventTotalLevels = 0;
    int mapEventLevel = 0;
    bool eventCompleted = false;
    std::string currentActiveEvent;
    std::string eventEndDate;  // "yyyyMMdd"
    std::vector<EventDetails> Events;
    std::vector<std::string> EventTrophies;
    std::string LastEventTitle;
    std::vector<int> EhintsCount;
    std::vector<int> EundoCount;
    std::vector<int> ERhintsCount;
    std::vector<int> ERundoCount;
    std::string closestEventTitle;
    std::string closestEventStartDate;
    bool UpcomingEvent = false;
    bool FirstLoaded = false;

    // Progression, wallet and meta-game.
    int Coins = 0;
    int CurrentLevel = 0;
    int CurrentLevelXP = 0;
    int lastLevelXP = 0;
    bool newLevelAchieved = false;
    int Spin = 0;
    int SpinsUsed = 0;
    std::string LastSpin;              // "dd/MM/yyyy HH:mm:ss tt"
    std::string LastSpinNotification;  // stored as "LastSpinNotificaiton"
    int DailyRewardCount = 0;
    std::string LastDailyReward;
    std::vector<std::string> NotificationIDs;
    std::string playerName;
    int selectedPlayerProfileIndex = 0;
    std::vector<AvatarData> avatarData;

    // Sessions, ads and review.
    int UserSession = 2;  // 1 only in the first session after a fresh install
    int UserSessionCount = 0;
    int sessionMoves = 0;
    int sessionTime = 0;
    int sessionAttempts = 0;
    int sessionDcAttempts = 0;
    int sessionGamesWon = 0;
    int sessionDcGamesWon = 0;
    int lastSessionMoves = 0;
    int lastSessionTime = 0;
    int FTUXMoves = 0;
    int NewGamesCount = 0;
    int NewDecksCount = 0;
    int XNewGamesCount = 0;
    std::string FirstDay;
    std::string LastDeckData;
    int sessionCount = 0;
    bool ratingDone = false;
    std::string defualtVersion = "1.2.0";

    // Feature tutorials and unlock popups.
    int avatarTutorialLevelRequirement = 2;
    bool tutorialAlwaysIncludeHomepage = false;
    bool homepageTutorialFirstRunDone = false;
    bool avatarTutorialDone = false;
    bool showWheelSpiIsUnlockedDone = false;
    bool showDailyBonusIsUnlockedDone = false;
    bool showDailyChallengeIsUnlockedDone = false;
    bool showEventIsUnlockedDone = false;
    bool showAvatarIsUnlockedDone = false;
    bool forceHomepageTutorial = false;
    bool forcePlayGameAfterFeatureTutorial = false;
    bool forceDailyChallengeTutorial = false;
    bool forceDailyBonusTutorial = false;
    bool forceWheelSpinTutorial = false;
    bool dailyChallengeTutorialIsUnstoppable = true;
    bool dailyBonusTutorialIsUnstoppable = true;
    bool wheelSpinTutorialIsUnstoppable = true;
    bool avatarTutorialIsUnstoppable = true;
};

}  // namespace Quenbrook::Utilites
