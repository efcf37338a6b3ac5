// Every registered popup opens and closes with its sounds; the back key.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UITestDriver.h"
#include "popup_fixture.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/state/GameData.h"

namespace popuptest {
namespace {

using Quenbrook::Managers::PopUpBar;
using Quenbrook::Managers::PopUpRow;
using Quenbrook::Utilites::GameData;
using Strings = std::vector<std::string>;

// One row per popup, in the same order as the registry's table. The sounds are listed in the order
// they play, and an empty list means silence is expected.
struct Expected {
    const char* name;
    Strings show;
    Strings close;
};

// The sounds each show and close operation plays, as the game defines them.
const std::vector<Expected> kExpected = {
    {"addHint", {}, {"menu"}},
    {"addUndo", {}, {"menu"}},
    {"restart", {}, {"menu"}},
    {"newGame", {}, {"menu"}},
    {"resumeGame", {"message"}, {"menu"}},
    {"exitGame", {"message"}, {"menu"}},
    {"settings", {}, {"menu"}},
    {"noHintsLeft", {}, {"menu"}},
    {"win", {}, {}},
    {"Rules", {"menu", "menu"}, {"menu"}},  // the show and the turn to page 1
    {"noConnection", {"message"}, {"menu"}},
    {"Stats", {"menu"}, {"menu"}},
    {"DailyChallenge", {}, {}},
    {"TropyRoom", {"menu"}, {}},
    {"restartSettings", {}, {"menu"}},
    {"MapEvent", {"menu"}, {}},
    {"MapEventHowToPlay", {"menu"}, {}},
    {"MapEventGameCompleteMessage", {"menu"}, {}},
    {"MapEventTreasureAcquired", {"menu"}, {}},
    {"MapEventVictory", {}, {}},
    {"MapEventStartingMessage", {}, {}},
    {"MapEventActiveMessage", {}, {}},
    {"useMagicWand", {"menu"}, {"menu"}},
    {"useShuffle", {"menu"}, {"menu"}},
    {"considerUsingAPowerUp", {"menu"}, {"menu"}},
    {"expGain", {}, {}},
    {"levelUp", {}, {}},
    {"playerProfile", {"menu"}, {"menu"}},
    {"purchaseAvatarPopup", {"menu"}, {}},
    {"playerProfileIsLocked", {"message"}, {"menu"}},
    {"DailyBonus", {"menu"}, {}},
    {"BonusGained", {"worldOpen"}, {"menu"}},  // its close also closes the respin offer
    {"wheelSpinIsLocked", {"message"}, {"menu"}},
    {"wheelSpinIsUnlocked", {"worldOpen"}, {"menu"}},
    {"WheelSpin_InCooldown", {"menu"}, {}},
    {"WheelSpin", {"menu"}, {}},
    {"WheelReSpin", {"menu"}, {"menu"}},
    {"dailyBonusIsLocked", {"message"}, {"menu"}},
    {"dailyChallengeIsLocked", {"message"}, {"menu"}},
    {"dailyBonusIsUnlocked", {"worldOpen"}, {"menu"}},
    {"dailyChallengeIsUnlocked", {"worldOpen"}, {"menu"}},
    {"mapEventIsUnlocked", {"worldOpen"}, {"menu"}},
    {"avatarIsUnlocked", {"worldOpen"}, {"menu"}},
};

// The parameter is the scene name, so the whole table is run once for the home screen and once for
// the game table.
class RegistryTest : public PopUpTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RegistryTest, EveryPopupOpensAndClosesWithItsSounds) {
    auto& data = GameData::Instance();
    // Gates of the profile and the event messages open.
    data.showAvatarIsUnlockedDone = true;
    // Both values lie past the gates of the event messages, which want event level 5 and more than
    // 5 played decks.
    data.CurrentLevel = 10;
    data.PlayedDecks.assign(6, "deck");
    auto& mgr = Build(GetParam());
    // Each scene is one bit of a row's scene mask: 1 for the home screen, 2 for the game. A row
    // with both bits set must exist in both runs.
    const std::uint8_t scene = std::string(GetParam()) == PopUpManager::kHomeScene ? 1 : 2;

    // Rows and expectations are paired by index, so the sizes must agree before the loop, and the
    // name check inside it stops at the first row out of order.
    ASSERT_EQ(PopUpManager::Rows().size(), kExpected.size());
    int present = 0;
    for (size_t i = 0; i < kExpected.size(); ++i) {
        const PopUpRow& row = PopUpManager::Rows()[i];
        const Expected& e = kExpected[i];
        SCOPED_TRACE(e.name);
        ASSERT_EQ(std::string(row.name), e.name);
        // While an event is active a win opens MapEventVictory in place of the plain win popup, so
        // the flag is on for that one row and off again for the next.
        data.isEventActive = row.id == PopUpId::MapEventVictory;
        const bool here = (row.scenes & scene) != 0;
        EXPECT_EQ(mgr.Get(row.id) != nullptr, here);
        // Drops whatever was recorded before this row, so that the next call returns the sounds of
        // the show operation alone.
        Sounds();
        (mgr.*row.show)();
        // The sounds are expected even where the popup is absent from the scene: the show
        // operation plays them whether or not there is something to open.
        EXPECT_EQ(Sounds(), e.show);
        // An absent popup is skipped, never shown.
        EXPECT_EQ(mgr.IsOpen(row.id), here);
        // Any of the three bars will do here; which one belongs to the row is not compared.
        if (row.bar != PopUpBar::None && here) {
            const bool barOn = mgr.PopupTopHUD->activeSelf() || mgr.PopupTopHUDCoin->activeSelf() ||
                               mgr.PopupTopHUDCoinBack->activeSelf();
            EXPECT_TRUE(barOn);
        }
        // Some rows have no close operation. Their popups stay open while later rows run, and they
        // are left out of the count below.
        if (!row.close) continue;
        (mgr.*row.close)();
        EXPECT_EQ(Sounds(), e.close);
        EXPECT_FALSE(mgr.IsOpen(row.id));
        // All three bars must be off, not just the row's own, so a bar left on by an earlier row
        // would fail here too.
        EXPECT_FALSE(mgr.PopupTopHUD->activeSelf() || mgr.PopupTopHUDCoin->activeSelf() ||
                     mgr.PopupTopHUDCoinBack->activeSelf());
        // Adds 1 for a popup that exists in this scene and was closed, 0 otherwise. The check
        // after the loop keeps a mostly empty registry from passing.
        present += here;
    }
    EXPECT_GT(present, 20);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RegistryTest, ::testing::Values("Homepage", "GamePlay"));

// The registry announces itself to the rules context and to Instance while it exists, and must
// withdraw from both when destroyed, or the rules would go on calling a dead object.
TEST_F(PopUpTest, RegistryServesTheRulesWhileItLives) {
    auto& mgr = Build("GamePlay");
    EXPECT_EQ(&Quenbrook::RulesContext::Current().popUps(), &mgr);
    EXPECT_EQ(PopUpManager::Instance(), &mgr);
    // Destruction takes effect inside this call, so the checks can follow without running a frame.
    engine::DestroyImmediate(&mgr.gameObject());
    // The old address is compared and not read through. The context must still have some other
    // object to hand out, since popUps returns a reference.
    EXPECT_NE(&Quenbrook::RulesContext::Current().popUps(), static_cast<void*>(&mgr));
    EXPECT_EQ(PopUpManager::Instance(), nullptr);
}

// Simulates one long press: a first key down, a repeat on every third frame, then the release and
// one more frame to deliver it. With 12 frames the repeats come at i = 2, 5, 8 and 11, five downs
// in all; with 2 frames there is just the first.
void HoldBack(int frames) {
    engine::ui::EventSystem::QueueKeyDown(engine::ui::Key::Escape);
    for (int i = 0; i < frames; ++i) {
        // The system's auto-repeat sends more downs while the key is held.
        if (i % 3 == 2) engine::ui::EventSystem::QueueKeyDown(engine::ui::Key::Escape);
        engine::ui::UITestDriver::Frames(1);
    }
    engine::ui::EventSystem::QueueKeyUp(engine::ui::Key::Escape);
    engine::ui::UITestDriver::Frames(1);
}

TEST_F(PopUpTest, HeldBackKeyClosesTheTopPopupOncePerPress) {
    auto& mgr = Build("GamePlay");
    mgr.ShowNewGame();
    mgr.ShowNoHintsLeft();
    // Drains the sounds of the two show calls, so the check below hears the back key alone.
    Sounds();

    // noHintsLeft was opened last and is on top. Were the repeats taken as presses, newGame would
    // close as well and "menu" would be heard more than once.
    HoldBack(12);
    EXPECT_FALSE(mgr.IsOpen(PopUpId::noHintsLeft));
    EXPECT_TRUE(mgr.IsOpen(PopUpId::newGame));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::exitGame));
    EXPECT_EQ(Sounds(), Strings{"menu"});

    // The release at the end of the first hold is what lets this one count as a new press.
    HoldBack(12);
    EXPECT_FALSE(mgr.IsOpen(PopUpId::newGame));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::exitGame));

    // Nothing open: one press shows the exit popup, the next closes it.
    HoldBack(12);
    EXPECT_TRUE(mgr.IsOpen(PopUpId::exitGame));
    HoldBack(12);
    EXPECT_FALSE(mgr.IsOpen(PopUpId::exitGame));
}

// The win popup on top swallows the key: it stays open itself, the settings below it are not
// reached, and the exit popup does not appear.
TEST_F(PopUpTest, BackKeyLeavesAPopupItMayNotClose) {
    auto& mgr = Build("GamePlay");
    mgr.ShowSettings();
    mgr.ShowWin();
    HoldBack(2);
    EXPECT_TRUE(mgr.IsOpen(PopUpId::win));
    EXPECT_TRUE(mgr.IsOpen(PopUpId::settings));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::exitGame));
    // A popup closed by other code no longer counts as the top one.
    mgr.win->Close();
    HoldBack(2);
    EXPECT_FALSE(mgr.IsOpen(PopUpId::settings));
    EXPECT_EQ(links.Count("ShowBanner"), 1);
}

// The two lists are samples of both groups. A popup that must survive, such as a reward or an
// event message, belongs with the kept ones.
TEST_F(PopUpTest, CloseAllLeavesWinDailyEventAndFeaturePopups) {
    auto& mgr = Build("GamePlay");
    const PopUpId kept[] = {PopUpId::win, PopUpId::DailyChallenge, PopUpId::MapEvent,
                            PopUpId::dailyBonusIsUnlocked};
    const PopUpId closed[] = {PopUpId::addHint, PopUpId::restart, PopUpId::Stats, PopUpId::restartSettings,
                              PopUpId::playerProfileIsLocked};
    // Opened on the controllers directly, because the show operations have side effects such as
    // closing other popups, which would disturb the starting state.
    for (auto id : kept) mgr.Get(id)->Open();
    for (auto id : closed) mgr.Get(id)->Open();
    mgr.CloseAllPopUps();
    for (auto id : kept) EXPECT_TRUE(mgr.IsOpen(id)) << PopUpManager::Row(id).name;
    for (auto id : closed) EXPECT_FALSE(mgr.IsOpen(id)) << PopUpManager::Row(id).name;
}

// The suggestion of a power-up starts at 15 moves: 14 goes straight to the next level, 15
// suggests, and 40 in a tutorial deck does not suggest.
TEST_F(PopUpTest, NewGameDecisionAtFourteenAndFifteenMoves) {
    auto& mgr = Build("GamePlay");
    Quenbrook::logic::ManagerLogic logic;
    // The decision reads the move count through the rules context, so each case sets it by writing
    // to this local object.
    Quenbrook::RulesContext::Current().managerLogic = &logic;
    struct Case {
        int moves;
        bool tutorial;
        bool suggests;
    };
    for (const Case c : {Case{14, false, false}, Case{15, false, true}, Case{40, true, false}}) {
        SCOPED_TRACE(c.moves);
        links.calls.clear();
        // The 15-move case leaves the suggestion open, so without this the following case, which
        // expects it closed, would fail.
        mgr.CloseConsiderUsingAPowerUp();
        logic.moves = c.moves;
        GameData::Instance().TutorialDeck = c.tutorial;
        mgr.DecideNewGame();
        EXPECT_EQ(mgr.IsOpen(PopUpId::considerUsingAPowerUp), c.suggests);
        // The outcomes exclude each other: either the suggestion opens and nothing is sent, or the
        // incomplete game is reported and the next level starts, each once.
        EXPECT_EQ(links.Count("OnNextLevelPressed"), c.suggests ? 0 : 1);
        EXPECT_EQ(links.Count("SendIncompleteGameStats"), c.suggests ? 0 : 1);
    }
}

// Presses go through the real object paths, so renaming a panel or button breaks this test. The
// link receives the button's own name "Watch Video", not the object name WatchVideoBtn, and that
// press leaves the popup open for the close cross.
TEST_F(PopUpTest, ButtonsOfThePopupsReachTheirOperations) {
    auto& mgr = Build("GamePlay");
    mgr.ShowAddHint();
    ASSERT_TRUE(engine::ui::UITestDriver::Press("PopUp Canvas/PopUp Manager/addHint/Panel/WatchVideoBtn"));
    EXPECT_EQ(links.Count("addHint/Watch Video"), 1);
    ASSERT_TRUE(engine::ui::UITestDriver::Press("PopUp Canvas/PopUp Manager/addHint/Panel/CloseX"));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::addHint));
}

}  // namespace
}  // namespace popuptest
