// Golden texts of the stored records: member names and order are the stored
// form that older and newer versions read.
#include <gtest/gtest.h>

#include "rules/state/PlayerPrefManager.h"
#include "rules/state/ProgressRecords.h"
#include "rules/state/RecordJson.h"
#include "state_fixture.h"

namespace {

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Utilites::CalendarDates;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::EventDetails;
using Quenbrook::Utilites::PlayerRewards;
using Quenbrook::Utilites::TrophyEnum;

class StateRecords : public state_test::StateFixture {};

// Every saved field holds a value of its own, so a field carried under the
// wrong stored name shows.
void FillMainFields(Quenbrook::Utilites::GameData& g) {
    g.isSoundSet = true;
    g.isLeftHandSet = true;
    g.isOneCardSet = false;
    g.isAutoTapMoveSet = true;
    g.isAutoHintSet = false;
    g.isHandSet = true;
    g.isScoreSet = false;
    g.isMoveTimeSet = true;
    g.isAutoCompleteSet = true;
    g.visualPlayBackgroundSet = 1;
    g.visualCardBacksSet = 2;
    g.visualCardFacesSet = 3;
    // The single deck line is stored as plain text under data1, not as an array, so the golden
    // text shows it without brackets.
    g.deckData = {"1:1:0:0*2:2:0:1"};
    g.defualtVersion = "1.4.2";
    g.countDeckTurn = 4;
    g.levelReached = 5;
    g.hintsCount = {1, 2};
    g.undoCount = {3};
    g.Rew_Hints = {4};
    g.Rew_Undo = {5, 6};
    g.sessionCount = 6;
    g.isLargeCardSet = true;
    g.ratingDone = true;
    g.playerName = "Ada \"Ace\"";
    g.selectedPlayerProfileIndex = 7;
    g.homepageTutorialFirstRunDone = true;
    g.showWheelSpiIsUnlockedDone = true;
    g.showDailyBonusIsUnlockedDone = false;
    g.showDailyChallengeIsUnlockedDone = true;
    g.showEventIsUnlockedDone = false;
    // This mark is what the golden text shows under avatarTutorialDone. The two fields hold
    // opposite values so the test can tell which one was read.
    g.showAvatarIsUnlockedDone = true;
    g.avatarTutorialDone = false;  // not what is stored: the popup mark is
    g.FTUXMoves = 8;
    // The main record has a LastEventTitle member too, but it is written empty; the title itself
    // goes out with the event record.
    g.LastEventTitle = "not stored here";
    g.CurrentLevelXP = 9;
    g.CurrentLevel = 10;
    g.lastLevelXP = 11;
    g.Coins = 12;
    g.LastSpin = "14/03/2026 09:00:00 AM";
    g.Spin = 13;
    g.SpinsUsed = 14;
    g.DailyRewardCount = 15;
    g.LastDailyReward = "13/03/2026 20:00:00 PM";
    g.isGameInMiddle = true;
    g.NewGamesCount = 16;
    g.NewDecksCount = 17;
    g.FirstDay = "01/03/2026 08:00:00 AM";
    g.LastDeckData = "last";
    g.UserSessionCount = 18;
    g.XNewGamesCount = 19;
    g.PlayedDecks = {"a", "b"};
    g.DeckToLoad = "dc";
    g.closestEventTitle = "Spring";
    g.closestEventStartDate = "20260401";
    g.UpcomingEvent = true;
    g.LastPlayedDailyChallenge = "15/03/2026 10:00:00 AM";
    g.NotificationIDs = {"1001", "1002"};
    // The stored member is spelled LastSpinNotificaiton. Saved records depend on that spelling, so
    // it has to stay as it is even though the field is spelled differently.
    g.LastSpinNotification = "14/03/2026 09:05:00 AM";
    g.testDeckLink = "http://127.0.0.1/test.json";
}

// One comparison covers the whole text, so adding, dropping, renaming or moving a member fails
// here. Members that FillMainFields does not set, such as isDeckTestOn, moves, sessionMoves and
// resetDeck, still appear, with false, an empty text or 0.
TEST_F(StateRecords, SettingGoldenText) {
    FillMainFields(G());
    EXPECT_EQ(
        PlayerPrefManager::SettingText(),
        R"({"settings":{"isSoundSet":true,"isDeckTestOn":false,"isLeftHandSet":true,"isEventSet":false,)"
        R"("isOneCardSet":false,"isAutoTapMoveSet":true,"isAutoHintSet":false,"isHandSet":true,)"
        R"("isScoreSet":false,"isMoveTimeSet":true,"isAutoCompleteSet":true,"visualPlayBackgroundSet":1,)"
        R"("visualCardBacksSet":2,"visualCardFacesSet":3,"data1":"1:1:0:0*2:2:0:1","versionUpdate":"1.4.2",)"
        R"("countDeckTurn":4,"levelReached":5,"moves":"","gamesPlayed":"","gamesWon":"","Hints":[1,2],)"
        R"("Undo":[3],"Rew_Hints":[4],"Rew_Undo":[5,6],"sessionCount":6,"isLargeCardSet":true,)"
        R"("ratingDone":true,"sessionMoves":0,"sessionTime":0,"sessionAttempts":0,"sessionGamesWon":0,)"
        R"("playerName":"Ada \"Ace\"","selectedPlayerProfileIndex":7,"homepageTutorialFirstRunDone":true,)"
        R"("showWheelSpiIsUnlockedDone":true,"showDailyBonusIsUnlockedDone":false,)"
        R"("showDailyChallengeIsUnlockedDone":true,"showEventIsUnlockedDone":false,)"
        R"("avatarTutorialDone":true,"FTUXMoves":8,"LastEventTitle":"","CurrentLevelXP":9,"CurrentLevel":10,)"
        R"("lastLevelXP":11,"Coins":12,"LastSpin":"14/03/2026 09:00:00 AM","Spin":13,"SpinsUsed":14,)"
        R"("DailyRewardCount":15,"LastDailyReward":"13/03/2026 20:00:00 PM","isGameInMiddle":true,)"
        R"("NewGamesCount":16,"NewDecksCount":17,"FirstDay":"01/03/2026 08:00:00 AM","LastDeckData":"last",)"
        R"("UserSessionCount":18,"XNewGamesCount":19,"PlayedDecks":["a","b"],"DeckToLoad":"dc",)"
        R"("closestEventTitle":"Spring","closestEventStartDate":"20260401","UpcomingEvent":true,)"
        R"("LastPlayedDailyChallenge":"15/03/2026 10:00:00 AM","NotificationIDs":["1001","1002"],)"
        R"("LastSpinNotificaiton":"14/03/2026 09:05:00 AM","resetDeck":false,)"
        R"("testDeckLink":"http://127.0.0.1/test.json","developerMode":false}})");
}

// data1 is built from the deck lines, so an empty list is the edge case: it must give an empty
// text and not read past the list. The searched piece includes the member name and the comma, so
// leaving data1 out would fail too.
TEST_F(StateRecords, SettingWithNoDeckLineStoresAnEmptyText) {
    G().deckData.clear();
    EXPECT_NE(PlayerPrefManager::SettingText().find(R"("data1":"",)"), std::string::npos);
}

// Three smaller records are built from the same game data, one after the other. Fields set for an
// earlier record stay set, and each text picks only its own, so the event values do not show up in
// the daily challenge text.
TEST_F(StateRecords, EventDcAndRewardsGoldenTexts) {
    auto& g = G();
    g.isEventSet = true;
    g.mapEventTitle = "Map";
    g.mapEventTotalLevels = 12;
    g.mapEventLevel = 3;
    g.eventEndDate = "20260331";
    g.isEventActive = true;
    g.eventCompleted = false;
    g.currentActiveEvent = "Spring";
    g.Events = {{"Spring", "00000301", "00000331"}};
    g.EhintsCount = {1};
    g.EventTrophies = {"Winter"};
    g.ERhintsCount = {2};
    g.EundoCount = {3};
    g.ERundoCount = {4};
    g.LastEventTitle = "Winter";
    EXPECT_EQ(
        PlayerPrefManager::EventSettingText(),
        R"({"eventData":{"isEventSet":true,"mapEventTitle":"Map","mapEventTotalLevels":12,"mapEventLevel":3,)"
        R"("eventEndDate":"20260331","isEventActive":true,"eventCompleted":false,"currentActiveEvent":"Spring",)"
        R"("Events":[{"Title":"Spring","Start_Date":"00000301","End_Date":"00000331"}],"EhintsCount":[1],)"
        R"("EventTrophies":["Winter"],"ERhintsCount":[2],"EundoCount":[3],"ERundoCount":[4],)"
        R"("LastEventTitle":"Winter"}})");

    g.isDailyChallenge = true;
    g.DhintsCount = {5};
    g.DundoCount = {6};
    g.DRew_Hints = {7};
    g.DRew_Undo = {8};
    g.DateLibrary = {{"20260301", 0}, {"20260302", 1}};
    g.CompleteChallenges = {{"20260301", 0}};
    // The time of day is there to show that it is dropped: only the date is stored, so 17:45 on 2
    // March 2026 becomes 20260302.
    g.activeDate = DateTime::FromYmd(2026, 3, 2, 17, 45, 0);
    g.sessionDcAttempts = 9;  // never stored
    EXPECT_EQ(
        PlayerPrefManager::DCSettingText(),
        R"({"dc_settings":{"isDailyChallenge":true,"DHints":[5],"DUndo":[6],"DRew_Hints":[7],"DRew_Undo":[8],)"
        R"("DateLibrary":[{"DateStr":"20260301","indexOfDeck":0},{"DateStr":"20260302","indexOfDeck":1}],)"
        R"("completedChallenges":[{"DateStr":"20260301","indexOfDeck":0}],"activeDate":"20260302",)"
        R"("sessionDcAttempts":0,"sessionDcGamesWon":0}})");

    PlayerRewards year("2026");
    // The trophy is written as its number, and Gold comes out as 2. Renumbering the enum would
    // therefore change the meaning of records already saved.
    year.AssignRewardForMonth(3, TrophyEnum::Gold);
    g.Rewards = {year};
    EXPECT_EQ(PlayerPrefManager::PlayerRewardsText(),
              R"({"playerRewards":[{"year":"2026","rewards":[{"month":3,"trophy":2}]}]})");
}

// The one-argument check returns the trophy of the month, or -1 when the month has no entry; the
// two-argument check tells whether the month holds that very trophy. Assign creates the entry,
// while Update only changes one that exists.
TEST(StateProgressRecords, MonthlyRewards) {
    PlayerRewards r("2026");
    EXPECT_EQ(r.CheckMonthRewardExists(3), -1);
    r.AssignRewardForMonth(3, TrophyEnum::Bronze);
    EXPECT_EQ(r.CheckMonthRewardExists(3), TrophyEnum::Bronze);
    EXPECT_TRUE(r.CheckMonthRewardExists(3, TrophyEnum::Bronze));
    r.UpdateMonthlyReward(3, TrophyEnum::Gold);
    EXPECT_FALSE(r.CheckMonthRewardExists(3, TrophyEnum::Bronze));
    EXPECT_TRUE(r.CheckMonthRewardExists(3, TrophyEnum::Gold));
    r.UpdateMonthlyReward(4, TrophyEnum::Silver);  // no April entry: nothing
    EXPECT_EQ(r.CheckMonthRewardExists(4), -1);
    EXPECT_EQ(r.rewards.size(), 1u);
}

TEST(StateProgressRecords, ReadThroughTheJsonLibrary) {
    const auto j = nlohmann::ordered_json::parse(
        R"([{"Title":"March","Start_Date":"00000301","End_Date":"00000331","Extra":1},{"Title":"Bare"}])");
    const auto events = j.get<std::vector<EventDetails>>();
    ASSERT_EQ(events.size(), 2u);
    // An unknown member such as Extra is skipped, and members that are missing, as in the second
    // entry, are left as empty texts. Neither is an error.
    EXPECT_EQ(events[0], (EventDetails{"March", "00000301", "00000331"}));
    EXPECT_EQ(events[1], (EventDetails{"Bare", "", ""}));
    // A member of the wrong type is an error and is not converted: the index given as the text "0"
    // throws RecordFormatError.
    EXPECT_THROW(
        nlohmann::ordered_json::parse(R"({"DateStr":"20260301","indexOfDeck":"0"})").get<CalendarDates>(),
        Quenbrook::Utilites::RecordFormatError);
    nlohmann::ordered_json out = CalendarDates("20260301", 4);
    EXPECT_EQ(out.dump(), R"({"DateStr":"20260301","indexOfDeck":4})");
}

}  // namespace

namespace {

// The savers' direct writer must give the library's own text, byte for byte,
// or a golden text would drift with the content.
TEST(StateRecordText, DirectWriterMatchesTheLibrary) {
    Quenbrook::Managers::PrefMainData data;
    auto& r = data.settings;
    r.playerName = "Zoë \"Z\" \\ tab\t nl\n bell\x07";
    // The bytes 0xff and 0xfe never occur in valid UTF-8, so this pins that both writers handle
    // broken text alike. The space after them also ends the hex escape, since a following e would
    // be read as one more digit.
    r.data1 = std::string("bad utf8 \xff\xfe end");
    r.PlayedDecks = {"", "plain", "caf\xc3\xa9"};
    // The largest and smallest int are here for the digit handling. The smallest is written as a
    // subtraction because 2147483648 on its own does not fit an int.
    r.Hints = {0, -1, 2147483647, -2147483647 - 1};
    r.Coins = -5;
    namespace rj = Quenbrook::Utilites::record_json;
    // Text is the direct writer, and Dump of Write goes through a library value, so a difference
    // in order, escaping or number form shows here.
    EXPECT_EQ(rj::Text(data), rj::Dump(rj::Write(data)));

    Quenbrook::Managers::RecordPlayerRewards rewards;
    rewards.playerRewards = {PlayerRewards("2026")};
    rewards.playerRewards[0].AssignRewardForMonth(1, 2);
    EXPECT_EQ(rj::Text(rewards), rj::Dump(rj::Write(rewards)));
}

}  // namespace
