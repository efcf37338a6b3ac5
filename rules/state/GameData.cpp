/*
 * Builds the shared game state on first use and overlays it with values from a JSON asset.
 * Instance() creates an object with its code defaults, lets ApplyAsset lay the loaded asset over
 * it, and only then stores it in the pointer behind Kept(), where later calls find it. One list of
 * name and field pairs drives both the assignment of asset members and the search for unknown
 * ones. A member that cannot be read costs only that member, not the rest of the asset.
 */
#include "rules/state/GameData.h"

#include <memory>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "rules/state/DataAsset.h"
#include "rules/state/RecordJson.h"

namespace Quenbrook::Utilites {

// Hands the visitor each member of an avatar entry with its name. Self may be const or not, so one
// list serves both reading and writing, and the constraint keeps this overload from accepting
// other types. It stands in the namespace enclosing GameData, outside the unnamed one, where
// argument-dependent lookup can find it from a template elsewhere.
template <class Self, class F>
requires std::same_as<std::remove_const_t<Self>, GameData::AvatarData>
void VisitFields(Self& r, F&& f) {
    f("lockType", r.lockType);
    f("levelRequirement", r.levelRequirement);
    f("coinPrice", r.coinPrice);
    f("coinsUnlockDone", r.coinsUnlockDone);
    f("videoUnlockDone", r.videoUnlockDone);
}

namespace {

// Every field the data asset may set, by its field name.
template <class F>
void VisitAssetFields(GameData& g, F&& f) {
    // The visitor gets fields of many types, so it must be generic. A field that is not listed
    // here cannot be set from the asset, and its key would be logged as unknown. List each name
    // once, because ApplyAsset compares the number of names found with the size of the asset.
    f("developerMode", g.developerMode);
    f("isDeckTestOn", g.isDeckTestOn);
    f("testDeckLink", g.testDeckLink);
    f("resetDeck", g.resetDeck);
    f("isSoundSet", g.isSoundSet);
    f("isLeftHandSet", g.isLeftHandSet);
    f("isLargeCardSet", g.isLargeCardSet);
    f("isOneCardSet", g.isOneCardSet);
    f("isAutoTapMoveSet", g.isAutoTapMoveSet);
    f("isAutoHintSet", g.isAutoHintSet);
    f("isHandSet", g.isHandSet);
    f("isScoreSet", g.isScoreSet);
    f("isMoveTimeSet", g.isMoveTimeSet);
    f("isAutoCompleteSet", g.isAutoCompleteSet);
    f("visualPlayBackgroundSet", g.visualPlayBackgroundSet);
    f("visualCardBacksSet", g.visualCardBacksSet);
    f("visualCardFacesSet", g.visualCardFacesSet);
    f("deckData", g.deckData);
    f("levelHints", g.levelHints);
    f("levelUndo", g.levelUndo);
    f("levelRewardedHints", g.levelRewardedHints);
    f("levelRewardedUndo", g.levelRewardedUndo);
    f("countDeckTurn", g.countDeckTurn);
    f("isGameStarted", g.isGameStarted);
    f("isGameWon", g.isGameWon);
    f("isGameInMiddle", g.isGameInMiddle);
    f("isSolutionMode", g.isSolutionMode);
    f("isMenu", g.isMenu);
    f("isDeckStarted", g.isDeckStarted);
    f("isDcDeckStarted", g.isDcDeckStarted);
    f("attempts", g.attempts);
    f("DeckToLoad", g.DeckToLoad);
    f("levelReached", g.levelReached);
    f("hintsCount", g.hintsCount);
    f("undoCount", g.undoCount);
    f("Rew_Hints", g.Rew_Hints);
    f("Rew_Undo", g.Rew_Undo);
    f("PlayedDecks", g.PlayedDecks);
    f("TutorialDone", g.TutorialDone);
    f("TutorialDeck", g.TutorialDeck);
    f("isDailyChallenge", g.isDailyChallenge);
    f("selectedDate", g.selectedDate);
    f("activeDate", g.activeDate);
    f("DhintsCount", g.DhintsCount);
    f("DundoCount", g.DundoCount);
    f("DRew_Hints", g.DRew_Hints);
    f("DRew_Undo", g.DRew_Undo);
    f("DateLibrary", g.DateLibrary);
    f("CompleteChallenges", g.CompleteChallenges);
    f("Rewards", g.Rewards);
    f("LastPlayedDailyChallenge", g.LastPlayedDailyChallenge);
    f("isEventSet", g.isEventSet);
    f("isEventActive", g.isEventActive);
    f("mapEventTitle", g.mapEventTitle);
    f("mapEventTotalLevels", g.mapEventTotalLevels);
    f("mapEventLevel", g.mapEventLevel);
    f("eventCompleted", g.eventCompleted);
    f("currentActiveEvent", g.currentActiveEvent);
    f("eventEndDate", g.eventEndDate);
    f("Events", g.Events);
    f("EventTrophies", g.EventTrophies);
    f("LastEventTitle", g.LastEventTitle);
    f("EhintsCount", g.EhintsCount);
    f("EundoCount", g.EundoCount);
    f("ERhintsCount", g.ERhintsCount);
    f("ERundoCount", g.ERundoCount);
    f("closestEventTitle", g.closestEventTitle);
    f("closestEventStartDate", g.closestEventStartDate);
    f("UpcomingEvent", g.UpcomingEvent);
    f("FirstLoaded", g.FirstLoaded);
    f("Coins", g.Coins);
    f("CurrentLevel", g.CurrentLevel);
    f("CurrentLevelXP", g.CurrentLevelXP);
    f("lastLevelXP", g.lastLevelXP);
    f("newLevelAchieved", g.newLevelAchieved);
    f("Spin", g.Spin);
    f("SpinsUsed", g.SpinsUsed);
    f("LastSpin", g.LastSpin);
    f("LastSpinNotification", g.LastSpinNotification);
    f("DailyRewardCount", g.DailyRewardCount);
    f("LastDailyReward", g.LastDailyReward);
    f("NotificationIDs", g.NotificationIDs);
    f("playerName", g.playerName);
    f("selectedPlayerProfileIndex", g.selectedPlayerProfileIndex);
    f("avatarData", g.avatarData);
    f("UserSession", g.UserSession);
    f("UserSessionCount", g.UserSessionCount);
    f("sessionMoves", g.sessionMoves);
    f("sessionTime", g.sessionTime);
    f("sessionAttempts", g.sessionAttempts);
    f("sessionDcAttempts", g.sessionDcAttempts);
    f("sessionGamesWon", g.sessionGamesWon);
    f("sessionDcGamesWon", g.sessionDcGamesWon);
    f("lastSessionMoves", g.lastSessionMoves);
    f("lastSessionTime", g.lastSessionTime);
    f("FTUXMoves", g.FTUXMoves);
    f("NewGamesCount", g.NewGamesCount);
    f("NewDecksCount", g.NewDecksCount);
    f("XNewGamesCount", g.XNewGamesCount);
    f("FirstDay", g.FirstDay);
    f("LastDeckData", g.LastDeckData);
    f("sessionCount", g.sessionCount);
    f("ratingDone", g.ratingDone);
    // Names are matched letter by letter, so an asset has to use exactly the spelling in this
    // list.
    f("defualtVersion", g.defualtVersion);
    f("avatarTutorialLevelRequirement", g.avatarTutorialLevelRequirement);
    f("tutorialAlwaysIncludeHomepage", g.tutorialAlwaysIncludeHomepage);
    f("homepageTutorialFirstRunDone", g.homepageTutorialFirstRunDone);
    f("avatarTutorialDone", g.avatarTutorialDone);
    f("showWheelSpiIsUnlockedDone", g.showWheelSpiIsUnlockedDone);
    f("showDailyBonusIsUnlockedDone", g.showDailyBonusIsUnlockedDone);
    f("showDailyChallengeIsUnlockedDone", g.showDailyChallengeIsUnlockedDone);
    f("showEventIsUnlockedDone", g.showEventIsUnlockedDone);
    f("showAvatarIsUnlockedDone", g.showAvatarIsUnlockedDone);
    f("forceHomepageTutorial", g.forceHomepageTutorial);
    f("forcePlayGameAfterFeatureTutorial", g.forcePlayGameAfterFeatureTutorial);
    f("forceDailyChallengeTutorial", g.forceDailyChallengeTutorial);
    f("forceDailyBonusTutorial", g.forceDailyBonusTutorial);
    f("forceWheelSpinTutorial", g.forceWheelSpinTutorial);
    f("dailyChallengeTutorialIsUnstoppable", g.dailyChallengeTutorialIsUnstoppable);
    f("dailyBonusTutorialIsUnstoppable", g.dailyBonusTutorialIsUnstoppable);
    f("wheelSpinTutorialIsUnstoppable", g.wheelSpinTutorialIsUnstoppable);
    f("avatarTutorialIsUnstoppable", g.avatarTutorialIsUnstoppable);
}

// The function-local static is created on the first call, so use during start-up does not depend
// on the initialisation order of source files. It holds null until Instance() fills it and again
// after a reset.
std::unique_ptr<GameData>& Kept() {
    static std::unique_ptr<GameData> kept;
    return kept;
}

}  // namespace

void GameData::ApplyAsset(const nlohmann::ordered_json& asset) {
    GameData& g = *this;
    // Valid JSON can still be an array or a bare value, which has no members to look up.
    if (!asset.is_object()) {
        spdlog::error("Game Data: the asset is not a JSON object; code defaults stand");
        return;
    }
    std::size_t known = 0;
    VisitAssetFields(g, [&](const char* name, auto& field) {
        const auto it = asset.find(name);
        // A member the asset leaves out keeps its current value, so an asset may list just what
        // differs from the defaults.
        if (it == asset.end()) return;
        // Counted before reading, so a member with a bad value still passes as known and is not
        // reported a second time as unknown.
        ++known;
        // Read works on a copy. If it throws halfway through a list, the field keeps its former
        // contents instead of a half-filled mixture.
        auto value = field;
        try {
            record_json::Read(*it, value, std::string("Game Data.") + name);
            field = std::move(value);
        } catch (const RecordFormatError& e) {
            // Only format errors end here, and the visit goes on with the next field. Another kind
            // of exception would leave the method with the earlier fields already changed.
            spdlog::error("{}; the code default stands", e.what());
        }
    });
    // Each listed name that was found added one, so equal counts mean there are no strangers and
    // the second pass can be skipped. With 5 members and 4 known, the pass runs and warns about
    // the fifth.
    if (known != asset.size()) {
        for (const auto& item : asset.items()) {
            const std::string& key = item.key();
            bool found = false;
            // The visit cannot be stopped early, so found has to keep an earlier match while the
            // remaining names go by.
            VisitAssetFields(g, [&](const char* name, auto&) { found = found || key == name; });
            if (!found) spdlog::warn("Game Data: unknown field \"{}\" ignored", key);
        }
    }
}

GameData& GameData::Instance() {
    auto& kept = Kept();
    if (!kept) {
        // Built apart from the kept pointer: if loading or applying throws, nothing is stored and
        // the next call starts again from the beginning.
        auto fresh = std::make_unique<GameData>();
        // Without a usable asset the object simply keeps its code defaults.
        if (auto asset = DataAsset::Load("Game Data")) fresh->ApplyAsset(*asset);
#ifdef QUENBROOK_DEVELOPER_MODE
        // Set after the asset has been applied, so in such a build the asset cannot switch
        // developer mode off.
        fresh->developerMode = true;
#endif
        kept = std::move(fresh);
    }
    return *kept;
}

void GameData::ResetForTests() {
    // Destroys the object, so references obtained from Instance() before this call must not be
    // used afterwards.
    Kept().reset();
}

}  // namespace Quenbrook::Utilites
