/*
 * Checks how game state travels between the GameData object and the preference store.
 * InitPlayerPref loads the saved records into GameData, or on a first run fills in starting values
 * and writes some of them out; the PlayerPrefManager setters turn GameData into JSON text under a
 * key. Round-trip tests save, reopen the store, reset GameData, load, and compare the rebuilt text
 * with the stored one. Others load damaged, old or out-of-range records and check that good data
 * survives and that rejected text is kept beside the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "rules/state/GameProgress.h"
#include "rules/state/PlayerPrefManager.h"
#include "state_fixture.h"

namespace {

using engine::PlayerPrefs;
using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameProgress;

// Compared as plain text, so the order of the members is pinned along with their values.
constexpr const char* kEventDefaults =
    R"({"eventData":{"isEventSet":false,"mapEventTitle":"Generic","mapEventTotalLevels":2,"mapEventLevel":0,)"
    R"("eventEndDate":"40001212","isEventActive":false,"eventCompleted":false,"currentActiveEvent":"Generic",)"
    R"("Events":[],"EhintsCount":[],"EventTrophies":[],"ERhintsCount":[],"EundoCount":[],"ERundoCount":[],)"
    R"("LastEventTitle":""}})";

// PresentKeys looks for these keys and no others, so a key that is not listed here would go
// unnoticed by the first-run test.
const std::vector<std::string> kAllKeys = {
    "Setting",           "EventSettings", "NewDCSetting", "DCSetting",   "Player Rewards", "TutorialDone",
    "TutorialCompleted", "LevelAttempts", "WandUsed",     "ShuffleUsed", "ClickCard",      "DataInMatch"};

class StatePrefs : public state_test::StateFixture {
protected:
    std::vector<std::string> PresentKeys() const {
        std::vector<std::string> present;
        // The result follows the order of kAllKeys, and expected lists must be written in that
        // order.
        for (const auto& k : kAllKeys) {
            if (PlayerPrefs::HasKey(k)) present.push_back(k);
        }
        return present;
    }
};

TEST_F(StatePrefs, FirstRunStoreContentsKeyByKey) {
    GameProgress().InitPlayerPref();
    ReopenStore();  // what reached the disk

    // A first run writes these four keys. The records for settings, daily challenge and rewards
    // stay absent until something saves them.
    EXPECT_EQ(PresentKeys(), (std::vector<std::string>{"EventSettings", "TutorialDone", "TutorialCompleted",
                                                       "LevelAttempts"}));
    EXPECT_EQ(PlayerPrefs::GetString("EventSettings"), kEventDefaults);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone", -1), 0);
    // This key goes with TutorialDeck: 1 is stored when the deck is the tutorial one, whatever the
    // key name suggests.
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialCompleted", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelAttempts", -1), 0);

    const auto& g = G();
    // The first run replaces the code default of 2.
    EXPECT_EQ(g.UserSession, 1);
    EXPECT_EQ(g.playerName, "Player");
    // This is the version from the fixture's source, not the 1.2.0 set in code.
    EXPECT_EQ(g.defualtVersion, "9.9.9");
    // The list holds one empty string and is not itself empty; code that counts decks has to allow
    // for that.
    EXPECT_EQ(g.deckData, std::vector<std::string>{""});
    EXPECT_EQ(g.visualCardFacesSet, 1);
    EXPECT_TRUE(g.isSoundSet && g.isAutoTapMoveSet && g.isHandSet && g.isScoreSet && g.isMoveTimeSet);
    EXPECT_TRUE(g.isOneCardSet);
    EXPECT_TRUE(g.TutorialDeck);
    EXPECT_FALSE(g.TutorialDone);
    // Daily defaults: today in local time (the fixture's clock is 12:30 local on 15 March 2026).
    EXPECT_EQ(g.activeDate, DateTime::FromYmd(2026, 3, 15));
    EXPECT_EQ(g.selectedDate, DateTime::FromYmd(2026, 3, 15));
    EXPECT_EQ(g.mapEventTitle, "Generic");
    EXPECT_TRUE(g.Rewards.empty());
}

TEST_F(StatePrefs, FirstRunFollowsTheRemoteValues) {
    // With both flags off, the tutorial counts as done from the start. The null third source makes
    // the version fall back to QUENBROOK_VERSION.
    PlayerPrefManager::SetFirstRunSources({[] { return false; }, [] { return false; }, nullptr});
    // Put in beforehand to show that a first run clears rewards already in memory.
    G().Rewards.emplace_back("2020");
    GameProgress().InitPlayerPref();
    EXPECT_FALSE(G().isOneCardSet);
    EXPECT_FALSE(G().TutorialDeck);
    EXPECT_TRUE(G().TutorialDone);
    EXPECT_EQ(G().defualtVersion, QUENBROOK_VERSION);
    EXPECT_TRUE(G().Rewards.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialDone", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialCompleted", -1), 0);
}

TEST_F(StatePrefs, SettingRoundTripsThroughTheStore) {
    auto& g = G();
    GameProgress().InitPlayerPref();
    g.Coins = 1234;
    g.CurrentLevel = 7;
    g.PlayedDecks = {"line-a", "line-b"};
    g.NotificationIDs = {"77"};
    g.LastSpinNotification = "14/03/2026 09:05:00 AM";
    g.deckData = {"deck-line"};
    g.showAvatarIsUnlockedDone = true;
    g.avatarTutorialDone = false;
    g.LastEventTitle = "kept in EventSettings only";
    g.isDeckTestOn = true;
    g.resetDeck = true;
    // LastEventTitle is saved by this call and not by Set, so leaving it out would lose the title.
    PlayerPrefManager::SetEventData();
    PlayerPrefManager::Set();
    // Taken now for the comparison at the end of the test, where the record is rebuilt from the
    // loaded state.
    const std::string stored = PlayerPrefs::GetString("Setting");
    // The two tutorial flags live under integer keys of their own, outside the Setting record.
    PlayerPrefManager::SetTutorialStatus(1);
    PlayerPrefManager::SetIsTutorialDeck(0);
    ReopenStore();

    Quenbrook::Utilites::GameData::ResetForTests();
    // Puts leftovers into the new object before the load: the started flags must be cleared, and
    // the load must replace the first deckData entry and leave the second in place.
    G().isDeckStarted = G().isDcDeckStarted = true;
    G().deckData = {"old", "second stays"};
    GameProgress().InitPlayerPref();
    const auto& h = G();
    EXPECT_EQ(h.Coins, 1234);
    EXPECT_EQ(h.CurrentLevel, 7);
    EXPECT_EQ(h.PlayedDecks, (std::vector<std::string>{"line-a", "line-b"}));
    EXPECT_EQ(h.NotificationIDs, std::vector<std::string>{"77"});
    EXPECT_EQ(h.LastSpinNotification, "14/03/2026 09:05:00 AM");
    EXPECT_EQ(h.deckData, (std::vector<std::string>{"deck-line", "second stays"}));
    // This flag was false when the state was saved and is true after the load, so it is not simply
    // copied back.
    EXPECT_TRUE(h.avatarTutorialDone);
    EXPECT_TRUE(h.showAvatarIsUnlockedDone);
    EXPECT_EQ(h.LastEventTitle, "kept in EventSettings only");
    // The stored text says true, but the load forces this switch off.
    EXPECT_FALSE(h.isDeckTestOn);
    EXPECT_FALSE(h.resetDeck);
    EXPECT_FALSE(h.isDeckStarted || h.isDcDeckStarted);
    // 2 and not the 1 of a first run, so the saved record was recognised.
    EXPECT_EQ(h.UserSession, 2);
    EXPECT_TRUE(h.TutorialDone);
    EXPECT_FALSE(h.TutorialDeck);

    // Every other saved field came back unchanged: the record rebuilt from the
    // loaded state is the stored text, apart from the forced-false test switch.
    std::string expected = stored;
    // 19 is the length of the text being replaced: 14 for the quoted name, 1 for the colon and 4
    // for true. If the text were not found, replace would throw and fail the test.
    expected.replace(expected.find(R"("isDeckTestOn":true)"), 19, R"("isDeckTestOn":false)");
    EXPECT_EQ(PlayerPrefManager::SettingText(), expected);
}

TEST_F(StatePrefs, EventDailyAndRewardRecordsRoundTrip) {
    auto& g = G();
    g.Events = {{"Spring", "20260301", "20260331"}};
    g.EventTrophies = {"Winter"};
    g.EhintsCount = {3, 4};
    g.mapEventLevel = 5;
    g.isDailyChallenge = true;
    g.DateLibrary = {{"20240229", 2}};
    g.CompleteChallenges = {{"20240229", 2}};
    g.DRew_Undo = {9};
    g.activeDate = DateTime::FromYmd(2024, 2, 29);
    g.Rewards = {Quenbrook::Utilites::PlayerRewards("2024")};
    // Month 2 gets the value 1, which CheckMonthRewardExists(2) has to return after the load.
    g.Rewards[0].AssignRewardForMonth(2, 1);
    PlayerPrefManager::Set();  // without "Setting" the first-run values would clear isDailyChallenge
    PlayerPrefManager::SetEventData();
    PlayerPrefManager::SetDC();
    PlayerPrefManager::SetPlayerRewards();
    const std::string event = PlayerPrefs::GetString("EventSettings");
    const std::string dc = PlayerPrefs::GetString("NewDCSetting");
    const std::string rewards = PlayerPrefs::GetString("Player Rewards");
    // The active date is stored as yyyyMMdd without a time of day.
    EXPECT_NE(dc.find(R"("activeDate":"20240229")"), std::string::npos);
    ReopenStore();

    // With memory reset, the values checked below can come only from the store.
    Quenbrook::Utilites::GameData::ResetForTests();
    GameProgress().InitPlayerPref();
    EXPECT_EQ(G().activeDate, DateTime::FromYmd(2024, 2, 29));
    EXPECT_TRUE(G().isDailyChallenge);
    EXPECT_EQ(G().Events.size(), 1u);
    EXPECT_EQ(G().Rewards[0].CheckMonthRewardExists(2), 1);
    // Comparing the rebuilt texts covers the members that have no check of their own.
    EXPECT_EQ(PlayerPrefManager::EventSettingText(), event);
    EXPECT_EQ(PlayerPrefManager::DCSettingText(), dc);
    EXPECT_EQ(PlayerPrefManager::PlayerRewardsText(), rewards);
}

TEST_F(StatePrefs, OldDailyRecordIsMigratedAndTheOldKeysRemoved) {
    // The old record has no activeDate and no session counters. Migration fills them with today's
    // local date and zeros, and carries the hint and undo lists and the date lists over as they
    // are.
    PlayerPrefs::SetString(
        "DCSetting", R"({"dc_settings":{"isDailyChallenge":true,"DHints":[1,2],"DUndo":[3],"DRew_Hints":[4],)"
                     R"("DRew_Undo":[5],"DateLibrary":[{"DateStr":"20230101","indexOfDeck":0}],)"
                     R"("completedChallenges":[{"DateStr":"20230101","indexOfDeck":0}]}})");
    // Texts of an unfinished match that lie beside the old record must be gone after the load as
    // well.
    PlayerPrefs::SetString("DataInMatch", "snapshot");
    PlayerPrefs::SetString("ClickCard", "steps");
    PlayerPrefs::Save();

    GameProgress().InitPlayerPref();
    ReopenStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("DCSetting"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DataInMatch"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ClickCard"));
    // isDailyChallenge went in as true and comes out as false: there is no Setting record, so the
    // first-run values clear it.
    EXPECT_EQ(PlayerPrefs::GetString("NewDCSetting"),
              R"({"dc_settings":{"isDailyChallenge":false,"DHints":[1,2],"DUndo":[3],"DRew_Hints":[4],)"
              R"("DRew_Undo":[5],"DateLibrary":[{"DateStr":"20230101","indexOfDeck":0}],)"
              R"("completedChallenges":[{"DateStr":"20230101","indexOfDeck":0}],"activeDate":"20260315",)"
              R"("sessionDcAttempts":0,"sessionDcGamesWon":0}})");
    EXPECT_EQ(G().selectedDate, DateTime::FromYmd(2026, 3, 15));
}

// The files beside the store that keep rejected stored texts.
std::vector<std::string> KeptTexts() {
    std::vector<std::string> texts;
    // Files are found by the marker in their name, in the folder of the store. Directory order is
    // unspecified, so callers search or count the result and don't rely on positions.
    for (const auto& e : std::filesystem::directory_iterator(PlayerPrefs::File().parent_path()))
        if (e.path().filename().string().find(".rejected-") != std::string::npos)
            texts.push_back(state_test::ReadText(e.path()));
    return texts;
}

// Each bad text is stored under its key beside good records of the other
// keys; the bad one changes nothing, stays in the store, is kept in a file
// beside it, and the others load.
TEST_F(StatePrefs, RecordsThatAreNotJsonObjectsLoadNothingAndAreKept) {
    struct Case {
        const char* key;
        const char* text;
    };
    // The rows mix broken JSON, control bytes, and valid JSON that is not an object, such as an
    // array or a bare number.
    const Case cases[] = {
        {"Setting", "not json {"},
        {"Setting", "[1,2]"},
        {"EventSettings", R"({"eventData":)"},
        {"NewDCSetting", "7"},
        {"Player Rewards", "\x01\x02"},
        {"DCSetting", "{"},
    };
    const std::string goodSetting = R"({"settings":{"Coins":42,"playerName":"Kim"}})";
    const std::string goodEvent = R"({"eventData":{"mapEventTitle":"Loaded"}})";
    const std::string goodDc = R"({"dc_settings":{"DHints":[8],"activeDate":"20250102"}})";
    const std::string goodRewards = R"({"playerRewards":[{"year":"2025","rewards":[]}]})";

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // This empties the store but not the files of kept texts. They pile up over the rows,
        // which is why the count at the end equals the number of cases.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("Setting", goodSetting);
        PlayerPrefs::SetString("EventSettings", goodEvent);
        PlayerPrefs::SetString("NewDCSetting", goodDc);
        PlayerPrefs::SetString("Player Rewards", goodRewards);
        // The old record is tried without its successor, so the daily data could come only from
        // the bad text.
        if (std::string(c.key) == "DCSetting") PlayerPrefs::DeleteKey("NewDCSetting");
        // Replaces the good text stored for this key a few lines above, or adds the old daily key.
        PlayerPrefs::SetString(c.key, c.text);
        Quenbrook::Utilites::GameData::ResetForTests();
        auto& g = G();
        // Marker values such as -1, "before" and 1999 match neither the good records nor the
        // defaults. That lets the checks tell a field left alone from one that was loaded or
        // reset.
        g.Coins = -1;
        g.playerName = "before";
        g.mapEventTitle = "before";
        g.mapEventLevel = -1;
        g.DhintsCount = {-1};
        g.isDailyChallenge = false;
        g.activeDate = DateTime::FromYmd(2000, 1, 1);
        g.Rewards = {Quenbrook::Utilites::PlayerRewards("1999")};

        GameProgress().InitPlayerPref();

        const std::string key = c.key;
        EXPECT_EQ(g.Coins, key == "Setting" ? -1 : 42);
        EXPECT_EQ(g.playerName, key == "Setting" ? "before" : "Kim");
        EXPECT_EQ(g.mapEventTitle, key == "EventSettings" ? "before" : "Loaded");
        // The good event record has no mapEventLevel, so loading it gives the default 0, while a
        // rejected record leaves the marker -1.
        EXPECT_EQ(g.mapEventLevel, key == "EventSettings" ? -1 : 0);
        const bool dcUnchanged = key == "NewDCSetting" || key == "DCSetting";
        EXPECT_EQ(g.DhintsCount, dcUnchanged ? std::vector<int>{-1} : std::vector<int>{8});
        EXPECT_FALSE(g.isDailyChallenge);
        EXPECT_EQ(g.activeDate, dcUnchanged ? DateTime::FromYmd(2000, 1, 1) : DateTime::FromYmd(2025, 1, 2));
        EXPECT_EQ(g.Rewards.at(0).year, key == "Player Rewards" ? "1999" : "2025");
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.text);  // not replaced by defaults
        EXPECT_TRUE(Logged("left unloaded"));
        const auto kept = KeptTexts();
        EXPECT_NE(std::find(kept.begin(), kept.end(), c.text), kept.end());
    }
    GameProgress().InitPlayerPref();  // the same text again is not kept twice
    EXPECT_EQ(KeptTexts().size(), std::size(cases));
}

// A member of the wrong type keeps its default; every other member loads,
// and the text as stored is kept beside the store.
TEST_F(StatePrefs, EachMemberOfARecordLoadsOnItsOwn) {
    // Coins has the wrong type, levelReached is not whole and Spin does not fit an int, so all
    // three fall back to 0. In PlayedDecks only the 5 is dropped, and Hints, being no list, gives
    // an empty one.
    PlayerPrefs::SetString("Setting",
                           R"({"settings":{"Coins":"lots","levelReached":3.5,"CurrentLevel":38,)"
                           R"("playerName":"Kim","Spin":99999999999,"PlayedDecks":["a",5,"b"],"Hints":"x",)"
                           R"("isSoundSet":true}})");
    PlayerPrefs::SetString("EventSettings",
                           R"({"eventData":{"mapEventLevel":1.5,"mapEventTitle":"Loaded",)"
                           R"("Events":[{"Title":7},{"Title":"Harvest"}],"EhintsCount":[3,4]}})");
    // 30 February does not exist, so activeDate falls back to today while DHints still loads.
    PlayerPrefs::SetString("NewDCSetting",
                           R"({"dc_settings":{"isDailyChallenge":"yes","DHints":[8],"activeDate":"20240230"}})");
    // The month given as text costs the whole 2026 entry, but the 2025 entry beside it loads.
    PlayerPrefs::SetString("Player Rewards",
                           R"({"playerRewards":[{"year":"2026","rewards":[{"month":"3"}]},{"year":"2025"}]})");
    auto& g = G();
    // Set to -1 so that the 0 checked later proves a reset to the default and not merely an
    // untouched field.
    g.Coins = -1;
    g.hintsCount = {-1};
    GameProgress().InitPlayerPref();

    EXPECT_EQ(g.Coins, 0);
    EXPECT_EQ(g.levelReached, 0);
    EXPECT_EQ(g.CurrentLevel, 38);
    EXPECT_EQ(g.playerName, "Kim");
    EXPECT_EQ(g.Spin, 0);
    EXPECT_TRUE(g.isSoundSet);
    EXPECT_EQ(g.PlayedDecks, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(g.hintsCount.empty());
    // The message gives the full path to the member, which is what lets someone find it in the
    // kept text.
    EXPECT_TRUE(Logged(R"(Record "Setting": Setting.settings.Coins is not an integer; it keeps its default)"));

    EXPECT_EQ(g.mapEventLevel, 0);
    EXPECT_EQ(g.mapEventTitle, "Loaded");
    ASSERT_EQ(g.Events.size(), 1u);
    EXPECT_EQ(g.Events[0].Title, "Harvest");
    EXPECT_EQ(g.EhintsCount, (std::vector<int>{3, 4}));

    EXPECT_FALSE(g.isDailyChallenge);
    EXPECT_EQ(g.DhintsCount, std::vector<int>{8});
    EXPECT_EQ(g.activeDate, DateTime::Today());

    ASSERT_EQ(g.Rewards.size(), 1u);
    EXPECT_EQ(g.Rewards[0].year, "2025");

    // One file for each of the four records, however many bad members a record had.
    EXPECT_EQ(KeptTexts().size(), 4u);
    // Saving overwrites the partly rejected text, and the members that did load, such as level 38,
    // go into the new one.
    PlayerPrefManager::Set();
    EXPECT_TRUE(Logged(R"(Record "Setting" that was rejected at load is now replaced)"));
    EXPECT_NE(PlayerPrefs::GetString("Setting").find(R"("CurrentLevel":38)"), std::string::npos);
}

// Counters are read into a range later arithmetic can't overflow.
TEST_F(StatePrefs, StoredCountersAreReadIntoSaneRanges) {
    // 2147483647 is the largest 32-bit int, so even adding 1 would overflow. Values above a limit
    // come down to it and negative ones go up to 0, so Coins -5 reads as 0; countDeckTurn has a
    // limit of its own.
    PlayerPrefs::SetString("Setting", R"({"settings":{"CurrentLevel":2147483647,"Coins":-5,"levelReached":-3,)"
                                      R"("countDeckTurn":2147483647,"CurrentLevelXP":2147483647}})");
    PlayerPrefs::SetString("EventSettings", R"({"eventData":{"mapEventLevel":2147483647}})");
    // Counters under plain integer keys are limited too, here when GetAttempts reads the value.
    PlayerPrefs::SetInt("LevelAttempts", 2147483647);
    GameProgress().InitPlayerPref();
    const auto& g = G();
    EXPECT_EQ(g.CurrentLevel, PlayerPrefManager::kMaxStoredCounter);
    EXPECT_EQ(g.CurrentLevelXP, PlayerPrefManager::kMaxStoredCounter);
    EXPECT_EQ(g.Coins, 0);
    EXPECT_EQ(g.levelReached, 0);
    EXPECT_EQ(g.countDeckTurn, PlayerPrefManager::kMaxDeckTurns);
    EXPECT_EQ(g.mapEventLevel, PlayerPrefManager::kMaxStoredCounter);
    EXPECT_EQ(PlayerPrefManager::GetAttempts(), PlayerPrefManager::kMaxStoredCounter);
    EXPECT_TRUE(Logged("Stored CurrentLevel 2147483647 is out of range"));
}

TEST_F(StatePrefs, ReplacingARejectedRecordIsLogged) {
    PlayerPrefs::SetString("Setting", "garbage");
    GameProgress().InitPlayerPref();
    // Loading by itself replaces nothing. The message belongs to the moment Set overwrites the
    // rejected text.
    EXPECT_FALSE(Logged("now replaced"));
    G().Coins = 3;
    PlayerPrefManager::Set();
    EXPECT_TRUE(Logged(R"(Record "Setting" that was rejected at load is now replaced)"));
    EXPECT_NE(PlayerPrefs::GetString("Setting").find(R"("Coins":3)"), std::string::npos);
}

TEST_F(StatePrefs, RecordsFromOtherVersionsRead) {
    // Members added later are absent in old texts, members of newer versions
    // are unknown here: neither stops the load.
    PlayerPrefs::SetString("Setting", R"({"settings":{"Coins":7,"someFutureField":[1],"LastSpin":null}})");
    // Stale values show that a member that is null or absent resets its field to the default and
    // does not leave the old one standing.
    G().LastSpin = "stale";
    G().PlayedDecks = {"stale"};
    // Reads the Setting record directly, without the other steps of InitPlayerPref.
    PlayerPrefManager::Get();
    EXPECT_EQ(G().Coins, 7);
    EXPECT_EQ(G().LastSpin, "");
    EXPECT_TRUE(G().PlayedDecks.empty());
    // With no deck in the record, the list still ends up holding one empty string, as on a first
    // run.
    EXPECT_EQ(G().deckData, std::vector<std::string>{""});
}

TEST_F(StatePrefs, IntegerKeysAndTheirAbsentMeanings) {
    // A missing TutorialDone key reads as done and a missing TutorialCompleted key as no tutorial
    // deck. Neither read creates its key.
    EXPECT_TRUE(PlayerPrefManager::GetTutorialStatus());
    EXPECT_FALSE(PlayerPrefManager::GetIsTutorialDeck());
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialDone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialCompleted"));
    for (const char* key : {"LevelAttempts", "WandUsed", "ShuffleUsed"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key));
    // Unlike the tutorial flags, reading these three counters stores the 0 when the key is absent.
    EXPECT_EQ(PlayerPrefManager::GetAttempts(), 0);
    EXPECT_EQ(PlayerPrefManager::GetWandUsed(), 0);
    EXPECT_EQ(PlayerPrefManager::GetShuffleUsed(), 0);
    for (const char* key : {"LevelAttempts", "WandUsed", "ShuffleUsed"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;

    PlayerPrefManager::SetTutorialStatus(0);
    // 2 is enough for true, so the getter does not ask for exactly 1.
    PlayerPrefManager::SetIsTutorialDeck(2);
    PlayerPrefManager::SetAttempts(3);
    PlayerPrefManager::SetWandUsed(4);
    PlayerPrefManager::SetShuffleUsed(5);
    EXPECT_FALSE(PlayerPrefManager::GetTutorialStatus());
    EXPECT_TRUE(PlayerPrefManager::GetIsTutorialDeck());
    EXPECT_EQ(PlayerPrefManager::GetAttempts(), 3);
    EXPECT_EQ(PlayerPrefManager::GetWandUsed(), 4);
    EXPECT_EQ(PlayerPrefManager::GetShuffleUsed(), 5);
}

TEST_F(StatePrefs, UnfinishedMatchTexts) {
    EXPECT_EQ(PlayerPrefManager::LoadDataInMatch(), "");
    EXPECT_EQ(PlayerPrefManager::LoadDataUserClickCard(), "");
    PlayerPrefManager::SaveDataInMatch("piles");
    PlayerPrefManager::SaveDataUserClickCard("steps");
    EXPECT_EQ(PlayerPrefManager::LoadDataInMatch(), "piles");
    EXPECT_EQ(PlayerPrefManager::LoadDataUserClickCard(), "steps");
    // One call removes both texts, so the piles and the click steps can't outlive each other.
    PlayerPrefManager::DeleteDataInMatch();
    EXPECT_FALSE(PlayerPrefs::HasKey("DataInMatch"));
    EXPECT_FALSE(PlayerPrefs::HasKey("ClickCard"));
}

TEST_F(StatePrefs, DateTextConversion) {
    // The 23:00 is dropped, since the text holds only year, month and day.
    EXPECT_EQ(PlayerPrefManager::ConvertDatetoString(DateTime::FromYmd(2024, 2, 29, 23, 0, 0)), "20240229");
    EXPECT_EQ(PlayerPrefManager::ConvertDatetoString(DateTime()), "00010101");
    EXPECT_EQ(PlayerPrefManager::ConvertStringtoDate("20240229"), DateTime::FromYmd(2024, 2, 29));
    // The rows cover empty and short text, a letter among the digits, a 29 February in a common
    // year, and month 13. The last one has the right length of eight but starts with a sign. The
    // Try form returns empty where the plain form throws.
    for (const char* bad : {"", "2024022", "2024a229", "20230229", "20241301", "-2024011"}) {
        EXPECT_FALSE(PlayerPrefManager::TryConvertStringtoDate(bad).has_value()) << bad;
        EXPECT_THROW(PlayerPrefManager::ConvertStringtoDate(bad), std::invalid_argument) << bad;
    }
}

TEST_F(StatePrefs, FullResetEmptiesStoreAndDataFolderFiles) {
    const auto data = engine::AppFolders::DataPath();
    std::filesystem::create_directories(data / "cache");
    std::ofstream(data / "g_config.txt") << "x";
    // A file in a subfolder has to survive, because the reset deletes files lying directly in the
    // data folder and leaves the cache below it alone.
    std::ofstream(data / "cache" / "kept.png") << "x";
    PlayerPrefs::SetString("Setting", R"({"settings":{"Coins":500}})");
    PlayerPrefs::SetInt("WandUsed", 3);
    PlayerPrefs::Save();

    GameProgress().Clear();
    EXPECT_FALSE(std::filesystem::exists(data / "g_config.txt"));
    EXPECT_TRUE(std::filesystem::exists(data / "cache" / "kept.png"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Setting"));
    EXPECT_FALSE(PlayerPrefs::HasKey("WandUsed"));
    // The 500 saved above must not find its way back into memory after the reset.
    EXPECT_EQ(G().Coins, 0);
    EXPECT_TRUE(G().isOneCardSet);
    EXPECT_FALSE(G().isAutoHintSet);
    EXPECT_TRUE(Logged("ClearPlayerPerf"));
}

}  // namespace
