// Deals played one after another in one sitting by a returning player: what
// the table and the HUD offer on each deal, whatever the deal before ended with.
#include "tests/e2e/links_fixture.h"

#include "engine/io/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"

namespace links_e2e {
namespace {

using Quenbrook::Controllers::HUDController;
using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Utilites::GameData;
using engine::ui::UITestDriver;

const std::string kBottom = "HUD Canvas/HUD/Layout/BottomBar/";

// The regular deck file's deal as the deal source cuts it.
std::string RegularLine() {
    return deck_codes::DeckLine(deck_codes::WinnableCodes());
}
// Either group of power-up buttons (wand and shuffle) is on the table.
bool PowerUpsShown() {
    auto* hud = HUDController::instance();
    return hud && (Shown(hud->powerUpsRightPosition.get()) || Shown(hud->powerUpsLeftPosition.get()));
}

class PlaythroughJourney : public LinksGame {
protected:
    void SetUp() override {
        LinksGame::SetUp();
        SeedPlayer("");
    }
    // Level 10, every unlock seen and the game rated: wins lead straight to
    // the win popup. `playedDecks` is the JSON list of the decks played so far.
    void SeedPlayer(const std::string& playedDecks) {
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_ / "prefs.sqlite3"));
        engine::PlayerPrefs::SetString(
            "Setting",
            R"({"settings":{"isSoundSet":true,"isOneCardSet":true,"isAutoTapMoveSet":true,"isAutoCompleteSet":true,)"
            R"("visualCardFacesSet":1,"versionUpdate":"99.0.0","ratingDone":true,"CurrentLevel":10,)"
            R"("CurrentLevelXP":0,"homepageTutorialFirstRunDone":true,"showWheelSpiIsUnlockedDone":true,)"
            R"("showDailyBonusIsUnlockedDone":true,"showDailyChallengeIsUnlockedDone":true,)"
            R"("showEventIsUnlockedDone":true,"avatarTutorialDone":true)" +
                (playedDecks.empty() ? std::string() : R"(,"PlayedDecks":)" + playedDecks) + "}}");
        engine::PlayerPrefs::SetInt("TutorialDone", 1);
        engine::PlayerPrefs::SetInt("TutorialCompleted", 0);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
    }

    // Plain play up to the auto-complete offer, which hides the power-ups.
    void PlayToTheOffer() {
        PlayUntilAllOpen();
        ASSERT_TRUE(RunUntil([] { return Shown("AutoComplete"); }, 3)) << "the HUD offers auto-complete";
        ASSERT_FALSE(PowerUpsShown()) << "the offer takes the power-ups' place";
    }
};

TEST_F(PlaythroughJourney, JourneyEachDealAfterAnAutoCompleteWinOffersThePowerUps) {
    BootToHome();
    PlayFromHome();
    ASSERT_TRUE(PowerUpsShown()) << "the first deal of the scene offers them";

    // The win popup's two ways on: the next deal and the same deal again.
    for (const char* next : {"NewGameBtn", "restartBtn"}) {
        SCOPED_TRACE(next);
        PlayToTheOffer();
        ASSERT_TRUE(UITestDriver::Press("AutoComplete"));
        ASSERT_TRUE(RunUntil([] { return Shown("Win Anim Skip Input Screen"); }, 60)) << "the deal is won";
        SkipToTheWinPopup();
        RunFor(1.0);
        ASSERT_TRUE(UITestDriver::Press(next));
        ASSERT_TRUE(RunUntil([] { return !PopUpOpen(PopUpId::win) && CardsOnTable() > 0; }, 5));
        RunFor(4.0);
        EXPECT_EQ(Controller().GetTableauClosedCards(), 21) << "a fresh deal";
        EXPECT_FALSE(Shown("AutoComplete"));
        EXPECT_TRUE(PowerUpsShown()) << "the wand and shuffle are offered on the new deal";
        Screenshot(std::string("after_win_") + next + ".png");
    }
}

TEST_F(PlaythroughJourney, JourneyAnUndoThatWithdrawsTheOfferGivesThePowerUpsBack) {
    BootToHome();
    PlayFromHome();
    PlayToTheOffer();
    // The last plain-play step turned the last face-down card; undoing it turns it back.
    ASSERT_GT(HUDController::instance()->countAdsHitUndo, 0);
    ASSERT_TRUE(UITestDriver::Press(kBottom + "Undo"));
    ASSERT_TRUE(RunUntil([] { return !Shown("AutoComplete"); }, 3)) << "the offer is withdrawn";
    ASSERT_FALSE(Controller().GetQuenbrook()->IsTableauHasAllOpenCard());
    EXPECT_TRUE(PowerUpsShown()) << "the deal is open again and the power-ups with it";
    Screenshot("offer_withdrawn.png");
}

TEST_F(PlaythroughJourney, JourneyPlayAfterALeftDailyChallengeDealsARegularDealWithoutItsStamp) {
    // An earlier run started a daily challenge and ended before a card was placed.
    BootToHome();
    GameData::Instance().isDailyChallenge = true;
    PlayerPrefManager::SetDC();
    Quit();

    BootToHome();
    PlayFromHome();
    EXPECT_FALSE(GameData::Instance().isDailyChallenge) << "PLAY deals a regular deal";
    EXPECT_EQ(GameData::Instance().deckData.at(0), RegularLine());
    auto* stamp = HUDController::instance()->dailyChallengeStampContainer.get();
    ASSERT_NE(stamp, nullptr);
    EXPECT_FALSE(Shown(&stamp->gameObject())) << "the daily-challenge ribbon over a regular deal";
    Screenshot("play_after_daily_challenge.png");

    // A challenge dealt on this table brings the ribbon with it.
    HUDController::instance()->OnDailyChallengePressed();
    RunFor(5.0);
    ASSERT_TRUE(GameData::Instance().isDailyChallenge);
    EXPECT_TRUE(Shown(&stamp->gameObject()));
}

TEST_F(PlaythroughJourney, JourneyARestoredDailyChallengeIsTheDayThatWasPlayed) {
    nlohmann::json played = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) played.push_back(RegularLine());
    SeedPlayer(played.dump());
    BootToHome();
    ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/DailyChallenge"));
    RunFor(1.0);
    ASSERT_TRUE(PopUpOpen(PopUpId::DailyChallenge)) << OpenPopUps();
    // Yesterday's cell picked, then the calendar's play button.
    const auto day = Quenbrook::Utilites::DateTime::Today().AddDays(-1);
    GameData::Instance().selectedDate = day;
    ASSERT_TRUE(UITestDriver::Press("PlayButton"));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("GamePlay"); }));
    ASSERT_TRUE(RunUntil([] { return CardsOnTable() > 0; }));
    RunFor(4.0);
    ASSERT_TRUE(GameData::Instance().isDailyChallenge);
    const std::string line = GameData::Instance().deckData.at(0);
    TapCard(*Table().Model().GetTableuStacks()[0]->getLastChildCard());
    RunFor(0.5);
    for (int i = 0; i < 3; ++i) {
        TapStock();
        RunFor(0.6);
    }
    const std::string before = Dump();
    Quit();

    LaunchToTheStoredMatch();
    EXPECT_TRUE(GameData::Instance().isDailyChallenge);
    EXPECT_EQ(GameData::Instance().selectedDate.ToString("yyyyMMdd"), day.ToString("yyyyMMdd"));
    EXPECT_EQ(GameData::Instance().deckData.at(0), line) << "the restored match is dealt from its own day";
    EXPECT_EQ(Dump(), before);
    Screenshot("restored_daily_challenge.png");
}

TEST_F(PlaythroughJourney, JourneyARestoredMatchKeepsTheHintsOfItsOwnDeal) {
    // A hint taken on a deal left before any card was placed.
    BootToHome();
    PlayFromHome();
    const int allowance = GameData::Instance().levelHints;
    ASSERT_GT(allowance, 1);
    ASSERT_TRUE(UITestDriver::Press(kBottom + "Hint"));
    RunFor(2.0);
    ASSERT_EQ(HUDController::instance()->countAdsHitHint, allowance - 1);
    Quit();

    // The next run's deal from PLAY, with a card placed, then a quit.
    BootToHome();
    PlayFromHome();
    EXPECT_EQ(HUDController::instance()->countAdsHitHint, allowance);
    TapCard(*Table().Model().GetTableuStacks()[0]->getLastChildCard());
    RunFor(1.0);
    ASSERT_GT(Controller().GetQuenbrook()->GetTableauClosedCards(), 0);
    Quit();

    LaunchToTheStoredMatch();
    EXPECT_EQ(HUDController::instance()->countAdsHitHint, allowance) << "the hint of the deal before came back";
}

TEST_F(PlaythroughJourney, JourneyNoEventButtonWithoutARunningEvent) {
    // Ten decks played: the event gate is open, but no content host serves an event.
    nlohmann::json played = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) played.push_back(RegularLine());
    SeedPlayer(played.dump());
    BootToHome();
    RunFor(3.0);
    EXPECT_TRUE(Shown("HUD Canvas/HUD/Layout/Features/Wheel"));
    EXPECT_FALSE(Shown("HUD Canvas/HUD/Layout/Features/Event")) << "an event button that opens no event";
    Screenshot("home_without_event.png");
}

}  // namespace
}  // namespace links_e2e
