// The router's choice on opening the table scene, and the entry points of
// each mode with their deal sources (fixture deck files) and fallbacks.
#include "controller_fixture.h"

namespace controller_test {
namespace {

using Quenbrook::Utilites::DateTime;

class ControllerFlow : public ControllerFixture {
protected:
    // A stored match from a short game in a scene of its own.
    void StoreAMatch() {
        G().DeckToLoad = "";
        G().FirstLoaded = false;
        G().levelReached = 1;
        OpenScene();
        TapCard(Card(SmallCodes(), "Ad"));
        Run(0.5);
        RestartApp();
    }
    std::string TopOf(int column) {
        CardItem* top = Model().tableuStacks[static_cast<size_t>(column)]->getLastChildCard();
        return top->isRoot ? "" : std::to_string(top->Rank) + "/" + std::to_string(top->Suit);
    }
};

TEST_F(ControllerFlow, EventOrDailyRightAfterTheBootContinuesTheStoredMatch) {
    for (const char* deck : {"event", "dc"}) {
        SCOPED_TRACE(deck);
        StoreAMatch();
        G().DeckToLoad = deck;
        G().FirstLoaded = true;
        G().levelReached = 1;
        OpenScene();
        EXPECT_EQ(services->Count("PlayMapEvent") + services->Count("HudDailyChallengePressed"), 0);
        if (std::string(deck) == "event") {
            EXPECT_TRUE(cgm->HasDataInMatch());
            EXPECT_EQ(Dump().substr(Dump().find("F1"), 7), "F1: Ad\n");
        }
        DropScene();
    }
}

TEST_F(ControllerFlow, EventAndDailyEntriesDropTheStoredMatchAndGoThroughTheHud) {
    struct Case {
        const char* deck;
        const char* call;
    };
    for (const Case& c : {Case{"event", "PlayMapEvent"}, Case{"dc", "HudDailyChallengePressed"}}) {
        SCOPED_TRACE(c.deck);
        StoreAMatch();
        G().DeckToLoad = c.deck;
        G().FirstLoaded = false;
        OpenScene(false);
        Run(1.0);
        EXPECT_EQ(services->Count(c.call), 1);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(ContinueGameMode::kDataInMatch));
        EXPECT_EQ(G().isDailyChallenge, std::string(c.deck) == "dc");
        DropScene();
    }
}

TEST_F(ControllerFlow, DailyChallengeAndEventDealFromTheirFiles) {
    // The daily file's line 1 is the small deal; the event file's level 1 too.
    WriteDeckFile("dc_config.txt", {DeckLine(WinnableCodes()), DeckLine(SmallCodes())});
    WriteDeckFile("Harvest.txt", {DeckLine(WinnableCodes()), DeckLine(SmallCodes())});
    G().DateLibrary = {{"20261224", 1}};
    G().activeDate = DateTime::FromYmd(2026, 12, 24);
    G().attempts = 4;
    OpenScene();
    EXPECT_EQ(TopOf(0), "7/0") << "the regular deal";
    // Without a selected date the challenge of the active date is played.
    G().isDailyChallenge = true;
    vm->OnNewGame();
    Run(3.0);
    EXPECT_EQ(G().selectedDate, G().activeDate);
    EXPECT_EQ(TopOf(0), "1/0") << "Ad: the daily line of the date";
    EXPECT_EQ(G().attempts, 4);
    vm->OnDailyChallengePLay();
    Run(3.0);
    EXPECT_EQ(G().attempts, 0) << "a daily-challenge entry resets the attempts";
    EXPECT_EQ(TopOf(0), "1/0");
    EXPECT_EQ(services->Count("Event DC_Game_Started"), 2);

    G().isDailyChallenge = false;
    G().isEventActive = true;
    G().currentActiveEvent = "Harvest";
    G().mapEventLevel = 1;
    vm->OnEventPlay();
    Run(3.0);
    EXPECT_EQ(TopOf(0), "1/0");
    EXPECT_EQ(G().deckData[0], DeckLine(SmallCodes()));
    EXPECT_EQ(services->Count("Event Events_Game_Started"), 1);
}

TEST_F(ControllerFlow, ADealSourceWithNothingToDealFallsBackOnARegularDeal) {
    G().levelReached = 0;
    OpenScene();
    const std::string regular = Dump();
    // A daily challenge without a line for the date, an event past its last level.
    G().isDailyChallenge = true;
    G().selectedDate = DateTime::FromYmd(2026, 1, 2);
    vm->OnDailyChallengePLay();
    Run(3.0);
    EXPECT_EQ(Dump(), regular);
    G().isDailyChallenge = false;
    G().isEventActive = true;
    G().currentActiveEvent = "Missing";
    vm->OnEventPlay();
    Run(3.0);
    EXPECT_EQ(Dump(), regular);

    // No deck file at all: the built-in deal, never an empty table.
    std::filesystem::remove(engine::AppFolders::DataPath() / "g_config.txt");
    vm->OnEventPlay();
    Run(3.0);
    size_t cards = 0;
    for (const auto& [pile, list] : Model().SnapshotPiles()) cards += list.size();
    EXPECT_EQ(cards, 52u);
    EXPECT_EQ(Model().GetStockStack().getChildCardsList().size(), 24u);
}

TEST_F(ControllerFlow, NextDealAfterTheTutorialDealMovesOnALevel) {
    WriteDeckFile("t_config.txt", {DeckLine(SmallCodes())});
    G().TutorialDeck = true;
    engine::PlayerPrefs::SetInt(PlayerPrefManager::kTutorialCompleted, 1);
    G().levelReached = 0;
    OpenScene();
    EXPECT_EQ(TopOf(0), "1/0") << "the tutorial deal";
    G().attempts = 2;
    vm->OnNextLevelPressed();
    Run(4.0);
    EXPECT_FALSE(G().TutorialDeck);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefManager::kTutorialCompleted), 0);
    EXPECT_EQ(G().levelReached, 1);
    EXPECT_EQ(G().attempts, 0);
    EXPECT_EQ(G().NewDecksCount, 1) << "the same line again is no new deck";
    EXPECT_EQ(TopOf(0), "1/0") << "line 1 of the regular file is the small deal";
}

}  // namespace
}  // namespace controller_test
