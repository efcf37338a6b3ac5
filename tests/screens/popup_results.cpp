// The win popup's texts and buttons, the statistics figures, rules pages,
// trophy tabs, feature-unlocked popups, the wheel in cooldown and the bonus sequence.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/UITestDriver.h"
#include "popup_fixture.h"
#include "rules/state/GameData.h"
#include "screens/UtilityCanvas.h"

namespace popuptest {
namespace {

using Quenbrook::Utilites::GameData;

// Calls go through the rules context, the way the score keeper reaches the registry, which also
// proves that the context points at this one. The event flag is read at the moment of the call and
// picks the set of labels.
TEST_F(PopUpTest, WinTextsFromTheScoreKeeperGoToTheGameKindsPopup) {
    auto& mgr = Build("GamePlay");
    auto& reports = Quenbrook::RulesContext::Current().popUps();
    reports.SetMyStats("1250", "03:07", "96");
    reports.SetMyTopStats("2400", "02:10", "81", "12", "7");
    EXPECT_EQ(TextOf(mgr.myScore), "1250");
    EXPECT_EQ(TextOf(mgr.myTime), "03:07");
    EXPECT_EQ(TextOf(mgr.myMoves), "96");
    EXPECT_EQ(TextOf(mgr.bestScore), "2400");
    EXPECT_EQ(TextOf(mgr.bestTime), "02:10");
    EXPECT_EQ(TextOf(mgr.bestMoves), "81");
    EXPECT_EQ(TextOf(mgr.totalPlayed), "12");
    EXPECT_EQ(TextOf(mgr.totalWon), "7");
    // No event is active yet, so the event popup's labels still hold their starting text.
    EXPECT_EQ(TextOf(mgr.myEScore), "0");

    GameData::Instance().isEventActive = true;
    reports.SetMyStats("900", "01:00", "70");
    EXPECT_EQ(TextOf(mgr.myEScore), "900");
    EXPECT_EQ(TextOf(mgr.myETime), "01:00");
    EXPECT_EQ(TextOf(mgr.myEMoves), "70");
    // The earlier score must survive, since the second call writes to the event labels alone.
    EXPECT_EQ(TextOf(mgr.myScore), "1250");
}

TEST_F(PopUpTest, WinButtonsByGameKind) {
    auto& mgr = Build("GamePlay");
    // An empty handle counts as not shown, so a button missing from the scene does not crash the
    // check.
    auto shown = [](const PopUpManager::Obj& o) { return o && o->activeSelf(); };
    auto& data = GameData::Instance();

    data.isDailyChallenge = true;
    mgr.ShowWin();
    EXPECT_TRUE(mgr.IsOpen(PopUpId::win));
    EXPECT_TRUE(shown(mgr.calendarBtn));
    EXPECT_FALSE(shown(mgr.restartBtn));
    mgr.CloseWin();
    EXPECT_FALSE(mgr.IsOpen(PopUpId::win));

    // GameData is shared state, so each kind's flag has to be cleared before the next kind is
    // tried.
    data.isDailyChallenge = false;
    mgr.ShowWin();
    EXPECT_TRUE(shown(mgr.restartBtn));
    EXPECT_TRUE(shown(mgr.NewGameBtn));
    EXPECT_FALSE(shown(mgr.calendarBtn));
    mgr.CloseWin();

    // For an event the same ShowWin opens a different popup, and only the continue button is
    // offered.
    data.isEventActive = true;
    mgr.ShowWin();
    EXPECT_TRUE(mgr.IsOpen(PopUpId::MapEventVictory));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::win));
    EXPECT_TRUE(shown(mgr.continueBtn));
    EXPECT_FALSE(shown(mgr.restartBtn) || shown(mgr.NewGameBtn) || shown(mgr.calendarBtn));
}

// ShowWin connects the event's complete button each time it runs. If the second showing added a
// second listener, one tap would ask for MoveToNextLevel twice and skip a level.
TEST_F(PopUpTest, TwoEventWinsAdvanceTheEventOncePerTap) {
    auto& mgr = Build("GamePlay");
    GameData::Instance().isEventActive = true;
    // Covers both sources of the button: null makes the registry fall back to its own, and then
    // the link supplies that same button itself.
    for (auto* supplied : {static_cast<engine::ui::Button*>(nullptr), mgr.eventCompleteButton.get()}) {
        links.completeButton = supplied;  // the event map's button, or none (the popup's own)
        // Without this the second round would start from a count of 1 and end at 2.
        links.calls.clear();
        mgr.ShowWin();
        mgr.CloseWin();
        mgr.ShowWin();
        mgr.eventCompleteButton->Press();
        EXPECT_EQ(links.Count("MoveToNextLevel"), 1);
        mgr.CloseWin();
    }
}

// The lost figure is played less won less one, not below zero: 10 - 4 - 1 = 5, 30 - 2 - 1 = 27,
// and 1 - 1 - 1 = -1 is shown as 0. The time is split into minutes and seconds, so 100 becomes
// 01:40.
TEST_F(PopUpTest, StatisticsFigures) {
    auto& mgr = Build("Homepage");
    struct Case {
        int played, won, time;
        const char* lost;
        const char* shownTime;
    };
    const Case cases[] = {
        {10, 4, 59, "5", "00:59"},
        {1, 1, 100, "0", "01:40"},
        {0, 0, 0, "0", "00:00"},
        {30, 2, 3600, "27", "60:00"},  // a best past the hour keeps its minutes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        // The values are filled in by position: wins, best time in seconds, best moves, best
        // score, decks played. Swapping two of them still compiles.
        links.stats = {c.won, c.time, 88, 3100, c.played};
        // Opened first so that the checks below can see the statistics popup closing the settings.
        mgr.ShowSettings();
        mgr.ShowStats();
        EXPECT_TRUE(mgr.IsOpen(PopUpId::Stats));
        EXPECT_FALSE(mgr.IsOpen(PopUpId::settings));
        EXPECT_EQ(TextOf(mgr.stotalWon), std::to_string(c.won));
        EXPECT_EQ(TextOf(mgr.stotalLost), c.lost);
        EXPECT_EQ(TextOf(mgr.sbestTime), c.shownTime);
        EXPECT_EQ(TextOf(mgr.sbestMoves), "88");
        EXPECT_EQ(TextOf(mgr.sbestScore), "3100");
        mgr.CloseStats();
    }
    // The recording link only counts the reset and keeps the last case's figures (30 played, 2
    // won), so the zeros below must be written by the registry and not read back.
    mgr.ResetStats();
    EXPECT_EQ(links.Count("ResetAllStats"), 1);
    for (auto* t : {&mgr.stotalWon, &mgr.stotalLost, &mgr.sbestMoves, &mgr.sbestScore})
        EXPECT_EQ(TextOf(*t), "0");
    EXPECT_EQ(TextOf(mgr.sbestTime), "00:00");
}

// Pages are numbered from 0. A number equal to the page count or below zero is ignored: the
// current page stays and no sound plays.
TEST_F(PopUpTest, RulePagesTurnOnlyWithinRange) {
    auto& mgr = Build("GamePlay");
    mgr.ShowRules();
    const int pages = static_cast<int>(mgr.rulePages.size());
    // Page 1 is indexed below, so the test must stop here if there are fewer than two pages.
    ASSERT_GE(pages, 2);
    mgr.NextRulePage();
    EXPECT_TRUE(mgr.rulePages[1]->activeSelf());
    EXPECT_FALSE(mgr.rulePages[0]->activeSelf());
    Sounds();
    for (int bad : {pages, -1}) {
        mgr.TurnRulePages(bad);
        EXPECT_TRUE(mgr.rulePages[1]->activeSelf());
        EXPECT_TRUE(Sounds().empty());
    }
}

// Tab index 1 is the event shelf. The button of the chosen tab is made non-interactable and the
// other one is enabled, which is also what lets the press below get through.
TEST_F(PopUpTest, TrophyTabsSwapShelvesAndButtons) {
    auto& mgr = Build("Homepage");
    mgr.ShowTropyRoom(1);
    EXPECT_TRUE(mgr.eventShelf->activeSelf());
    EXPECT_FALSE(mgr.dailyChallengeShelf->activeSelf());
    EXPECT_TRUE(mgr.trophyRoomTab1->interactable());
    EXPECT_FALSE(mgr.trophyRoomTab2->interactable());
    EXPECT_EQ(links.Count("FillTrophies"), 1);
    ASSERT_TRUE(engine::ui::UITestDriver::Press("PopUp Canvas/PopUp Manager/TropyRoom/Panel/trophyRoomTab1"));
    EXPECT_TRUE(mgr.dailyChallengeShelf->activeSelf());
    EXPECT_FALSE(mgr.trophyRoomTab1->interactable());
    // The trophies are filled when the room opens; changing tabs just swaps the shelves, so the
    // count stays at 1.
    EXPECT_EQ(links.Count("FillTrophies"), 1);
}

// The tutorial mode decides what happens: 3 holds the popup back, 2 opens it without buttons, and
// 1 opens it with them.
TEST_F(PopUpTest, FeatureUnlockedPopupsByTutorialMode) {
    auto& mgr = Build("GamePlay");
    auto& data = GameData::Instance();
    auto buttonsShown = [&] {
        int n = 0;
        // The argument true includes inactive objects in the search, so hidden buttons are visited
        // too and the sum counts those switched on themselves.
        for (auto* b : mgr.wheelSpinIsUnlocked->_popup->GetComponentsInChildren<engine::ui::Button>(true))
            n += b->gameObject().activeSelf();
        return n;
    };
    links.tutorialMode = 3;
    mgr.ShowWheelSpinIsUnlocked();
    EXPECT_FALSE(mgr.IsOpen(PopUpId::wheelSpinIsUnlocked));
    // The done flag must stay unset when nothing was shown, or the player would miss the
    // announcement later.
    EXPECT_FALSE(data.showWheelSpiIsUnlockedDone);
    EXPECT_TRUE(Sounds().empty());

    links.tutorialMode = 2;
    mgr.ShowWheelSpinIsUnlocked();
    EXPECT_TRUE(mgr.IsOpen(PopUpId::wheelSpinIsUnlocked));
    EXPECT_TRUE(data.showWheelSpiIsUnlockedDone);
    EXPECT_EQ(buttonsShown(), 0);
    mgr.CloseWheelSpinIsUnlocked();

    // The buttons hidden by the run before must come back, so the registry has to set their state
    // on each showing and not only hide them.
    links.tutorialMode = 1;
    mgr.ShowWheelSpinIsUnlocked();
    EXPECT_EQ(buttonsShown(), 2);  // OK and the close cross
}

// The menu click comes first, then the message sound of the tooltip. The top bar is checked as
// well, because a bar left on with no popup under it would stay on the screen.
TEST_F(PopUpTest, WheelInCooldownShowsTheTooltipAndNoPopup) {
    auto& mgr = Build("Homepage");
    links.inCoolDown = true;
    mgr.ShowWheelSpin();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"menu", "message"}));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::WheelSpin));
    EXPECT_FALSE(mgr.PopupTopHUDCoinBack->activeSelf());
    EXPECT_EQ(links.Count("PlayDisabledFx"), 1);
}

TEST_F(PopUpTest, BonusGainedHoldsInputForThreeSecondsThenClosesTheRewardPopups) {
    // Created before the registry shows the bonus, since this object holds the input block for the
    // length of the sequence.
    auto& lock = UtilityCanvas::CreateSceneObject();
    auto& mgr = Build("Homepage");
    mgr.ShowDailyBonus();
    mgr.ShowBonusGained();
    EXPECT_TRUE(mgr.IsOpen(PopUpId::BonusGained));
    EXPECT_TRUE(lock.IsInputBlocked());
    // 2.9 seconds is just short of the hold and 2.9 + 0.2 = 3.1 just past it, so the two checks
    // pin the close to the three-second mark.
    Seconds(2.9);
    EXPECT_TRUE(mgr.IsOpen(PopUpId::BonusGained));
    Seconds(0.2);
    EXPECT_FALSE(mgr.IsOpen(PopUpId::BonusGained));
    // The daily bonus opened earlier lies under the reward and has to go with it, along with the
    // shared top bar.
    EXPECT_FALSE(mgr.IsOpen(PopUpId::DailyBonus));
    EXPECT_FALSE(mgr.PopupTopHUDCoinBack->activeSelf());
    EXPECT_FALSE(lock.IsInputBlocked());
}

// The block lives on another object than the registry, so it outlasts the registry and has to be
// lifted even though the sequence cannot finish. Otherwise the player could press nothing any
// more.
TEST_F(PopUpTest, RegistryGoneMidBonusFreesTheInput) {
    auto& lock = UtilityCanvas::CreateSceneObject();
    auto& mgr = Build("Homepage");
    mgr.ShowBonusGained();
    ASSERT_TRUE(lock.IsInputBlocked());
    engine::DestroyImmediate(&mgr.gameObject());
    // Four seconds is longer than the three-second hold, so the input must be free by now.
    Seconds(4);
    EXPECT_FALSE(lock.IsInputBlocked());
}

// Closing the event map does two things: it creates the event controller if there is none, and it
// starts the event level if the map was opened after a completed one.
TEST_F(PopUpTest, EventMapCloseRebuildsAMissingControllerAndStartsTheNextLevel) {
    auto& mgr = Build("GamePlay");
    links.controllerExists = false;
    links.openedAfterLevel = true;
    // Opened so that ShowMapEvent can be seen closing it.
    mgr.ShowNewGame();
    mgr.ShowMapEvent();
    EXPECT_FALSE(mgr.IsOpen(PopUpId::newGame));
    mgr.CloseMapEvent();
    EXPECT_FALSE(mgr.IsOpen(PopUpId::MapEvent));
    EXPECT_EQ(links.Count("CreateEventController"), 1);
    EXPECT_EQ(links.Count("PlayMapEvent"), 1);
    // The second round finds the controller present and the opened-after-level flag already taken,
    // so both counts must stay at 1.
    mgr.ShowMapEvent();
    mgr.CloseMapEvent();
    EXPECT_EQ(links.Count("CreateEventController"), 1);
    EXPECT_EQ(links.Count("PlayMapEvent"), 1);
}

// All three conditions must hold: no tutorial deck, event level reached, and more decks played
// than the unskippable number. Each failing case breaks exactly one of them; 5 decks against 5 is
// not enough.
TEST_F(PopUpTest, EventMessagesWaitForTheEventLevelAndPlayedDecks) {
    auto& mgr = Build("Homepage");
    auto& data = GameData::Instance();
    struct Case {
        bool tutorial;
        int level;
        int played;
        bool shown;
    };
    // Event level 5 and 5 unskippable decks by default.
    for (const Case c : {Case{false, 5, 6, true}, Case{true, 5, 6, false}, Case{false, 4, 6, false},
                         Case{false, 5, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << c.tutorial << " " << c.level << " " << c.played);
        // The first case opens the message, and it would still be open when the next ones expect
        // it closed.
        mgr.CloseUpcomingEventPopup();
        data.TutorialDeck = c.tutorial;
        data.CurrentLevel = c.level;
        data.PlayedDecks.assign(static_cast<size_t>(c.played), "d");
        data.FirstLoaded = true;
        mgr.ShowUpcomingEventPopup();
        EXPECT_EQ(mgr.IsOpen(PopUpId::MapEventStartingMessage), c.shown);
        // FirstLoaded is used up by a message that is shown and kept when it is held back, so a
        // later visit can still show it.
        EXPECT_EQ(data.FirstLoaded, !c.shown);
    }
}

TEST_F(PopUpTest, FirstFrameLevelTextsAndLookMarks) {
    links.calls.clear();
    auto& mgr = Build("Homepage");
    EXPECT_EQ(TextOf(mgr.wheelSpinLevelText), "Level 2");
    EXPECT_EQ(TextOf(mgr.dailyBonusLevelText), "Level 1");
    EXPECT_EQ(TextOf(mgr.dailyChallengeLevelText), "Level 4");
    EXPECT_EQ(TextOf(mgr.wheelReSpinMessageText), "Watch an Ad to Spin with Bigger Prizes");
    EXPECT_EQ(TextOf(mgr.playerProfileLevelText), "Level 2");

    // The index counts from 0 and marks one card back at a time. A number past the end, such as
    // 99, clears all marks and does not fail.
    mgr.SetCardHighlightEffect(2);
    for (size_t i = 0; i < mgr.cardsHighlightEffect.size(); ++i)
        EXPECT_EQ(mgr.cardsHighlightEffect[i]->enabled(), i == 2);
    mgr.SetCardHighlightEffect(99);
    for (auto& m : mgr.cardsHighlightEffect) EXPECT_FALSE(m->enabled());
}

}  // namespace
}  // namespace popuptest
