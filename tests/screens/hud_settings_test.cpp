// Settings toggles, the pending draw-mode change, the unlock gates, the back
// key, the pages and a HUD whose scene lacks its pieces.
#include <functional>

#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

// Exercises the settings panel and the HUD's start-up, unlock and message logic at the table and
// on the home screen. Tests prepare GameData and PlayerPrefs, build a scene, press controls or
// call the HUD directly, then compare live fields, stored settings, button states and logged
// calls. State set before Build matters, since start-up reads it: a pending draw mode is picked up
// there and the short button lock depends on the tutorial flag. Delayed effects are checked after
// stepping frames or seconds, often once before and once after they are due.
constexpr const char* kPanel = "Canvas/HUD/Settings/Panel/";

class HudSettingsTest : public HudTest {
protected:
    // The button's path differs between the scenes, so the table flag has to match the scene that
    // was built. The panel must be active before any path under kPanel can be pressed.
    void OpenSettings() {
        ASSERT_TRUE(Press(table ? "Canvas/HUD/Layout/BottomBar/Settings" : "Canvas/HUD/Layout/Settings"));
        ASSERT_TRUE(hud->settingsPanel->activeSelf());
    }
    // Tests that build the home screen set this to false before they open the settings.
    bool table = true;
};

// One row per toggle. The field function reads the live value and the saved function reads the
// same value from stored preferences, so a change that is made but not saved fails. The two button
// functions take the HUD as an argument and look up the button when called.
struct ToggleCase {
    const char* button;
    std::function<int()> field;
    int expected;
    std::function<int(const Quenbrook::Managers::PrefMainData&)> saved;
    std::function<HUDController::Btn(HUDController&)> chosen, other;
};

TEST_F(HudSettingsTest, EachToggleFlipsItsFieldSavesSettingAndShowsTheNewChoice) {
    auto& d = GameData::Instance();
    // The first row presses SoundOff, which needs sound to be on, as the current choice cannot be
    // pressed.
    d.isSoundSet = true;
    Build("Gameplay");
    using P = Quenbrook::Managers::PrefMainData;
    const ToggleCase cases[] = {
        {"SoundOff", [&] { return int(d.isSoundSet); }, 0,
         [](const P& p) { return int(p.settings.isSoundSet); }, [](HUDController& h) { return h.soundsOff; },
         [](HUDController& h) { return h.soundsOn; }},
        {"DrawThree", [&] { return int(d.isOneCardSet); }, 0,
         [](const P& p) { return int(p.settings.isOneCardSet); },
         [](HUDController& h) { return h.drawThreeBtn; }, [](HUDController& h) { return h.drawOneBtn; }},
        {"Left handOn", [&] { return int(d.isLeftHandSet); }, 1,
         [](const P& p) { return int(p.settings.isLeftHandSet); },
         [](HUDController& h) { return h.leftHandOn; }, [](HUDController& h) { return h.leftHandOff; }},
        {"Large cardsOn", [&] { return int(d.isLargeCardSet); }, 1,
         [](const P& p) { return int(p.settings.isLargeCardSet); },
         [](HUDController& h) { return h.largeCardsOn; }, [](HUDController& h) { return h.largeCardsOff; }},
    };
    OpenSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // With the stored entry removed, the value read back below must have been written by this
        // press and not by an earlier row.
        engine::PlayerPrefs::DeleteKey("Setting");
        EXPECT_FALSE(Interactable(c.other(*hud))) << "the current choice shows as selected";
        ASSERT_TRUE(Press(std::string(kPanel) + c.button));
        EXPECT_EQ(c.field(), c.expected);
        EXPECT_EQ(c.saved(SavedSetting()), c.expected);
        EXPECT_FALSE(Interactable(c.chosen(*hud)));
        EXPECT_TRUE(Interactable(c.other(*hud)));
    }
    // The log is not cleared between rows, so these counts cover all four presses: neither view
    // update may be repeated by an unrelated toggle.
    EXPECT_EQ(Count("view.SetWastePileTransform 3"), 1);
    EXPECT_EQ(Count("view.SetOpenCardRange -77"), 1);
}

TEST_F(HudSettingsTest, TurningTheSoundOffIsSilentAndOnClicks) {
    GameData::Instance().isSoundSet = true;
    Build("Gameplay");
    OpenSettings();
    // Lets the sound of opening the panel play out before the record is cleared, so that it is not
    // counted against SoundOff.
    Frames(2);
    engine::audio::AudioSystem::Instance().ClearRecord();
    ASSERT_TRUE(Press(std::string(kPanel) + "SoundOff"));
    Frames(2);
    // The setting changes before the click would sound, so switching off is silent while switching
    // on is heard.
    EXPECT_EQ(OneShots("menu"), 0);
    ASSERT_TRUE(Press(std::string(kPanel) + "SoundOn"));
    Frames(2);
    EXPECT_EQ(OneShots("menu"), 1);
}

TEST_F(HudSettingsTest, LeftHandMirrorsThePilesAndPutsTheWasteAtMinus313InBothModes) {
    Build("Gameplay");
    auto pile = [&](const char* name, float x, float y) {
        auto* o = Element(name, canvas, {x, y}, {10, 10});
        return HUDController::Obj(o);
    };
    // The positions equal the originals assigned below, since the mirrored layout is worked out
    // from the originals and the second toggle has to return to them.
    hud->deckTransform = pile("Deck", 459, 581);
    hud->wasteTransform = pile("Waste", 200, 579.9f);
    hud->foundationATransform = pile("A", -459, 581);
    hud->foundationBTransform = pile("B", -301, 581);
    hud->foundationCTransform = pile("C", -143, 581);
    hud->foundationDTransform = pile("D", 14, 581);
    hud->originalDeckPosition = {459, 581};
    hud->originalFoundationAPosition = {-459, 581};
    hud->originalFoundationBPosition = {-301, 581};
    hud->originalFoundationCPosition = {-143, 581};
    hud->originalFoundationDPosition = {14, 581};
    auto x = [](const HUDController::Obj& o) { return o->transform().localPosition().x; };
    GameData::Instance().isOneCardSet = false;
    // Starts right-handed, so the first toggle mirrors the layout and the second restores it.
    hud->isLeftHandSet = false;
    hud->ToggleLeftHand();
    EXPECT_FLOAT_EQ(x(hud->deckTransform), -459);
    EXPECT_FLOAT_EQ(x(hud->wasteTransform), -313);
    // Foundations swap places as well as sides, which keeps A to D in reading order: A takes the
    // negated x of D (14 becomes -14) and D that of A (-459 becomes 459).
    EXPECT_FLOAT_EQ(x(hud->foundationATransform), -14);
    EXPECT_FLOAT_EQ(x(hud->foundationDTransform), 459);
    hud->ToggleLeftHand();
    // Back in the right-handed layout the waste does not return to its starting x of 200 but to
    // the fixed place for three-card draw.
    EXPECT_FLOAT_EQ(x(hud->wasteTransform), 156.6f);
    EXPECT_FLOAT_EQ(x(hud->foundationATransform), -459);
}

TEST_F(HudSettingsTest, HomeDrawModeChoiceWaitsForTheTableAndCanBeWithdrawn) {
    table = false;
    GameData::Instance().isOneCardSet = true;
    Build("Homepage");
    OpenSettings();
    ASSERT_TRUE(Press(std::string(kPanel) + "DrawThree"));
    EXPECT_TRUE(GameData::Instance().isOneCardSet) << "the setting changes only at the table";
    // A value of 1 marks a change waiting for the table and 0 means none. Choosing the mode
    // already in force therefore withdraws the request.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HUDController::kDrawModeKey), 1);
    ASSERT_TRUE(Press(std::string(kPanel) + "DrawOne"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HUDController::kDrawModeKey), 0);
    ASSERT_TRUE(Press(std::string(kPanel) + "DrawThree"));

    // Larger cards on the home screen change and save the setting only.
    ASSERT_TRUE(Press(std::string(kPanel) + "Large cardsOn"));
    EXPECT_TRUE(SavedSetting().settings.isLargeCardSet);
    EXPECT_EQ(Count("view.SetOpenCardRange -77"), 0);
}

TEST_F(HudSettingsTest, TableAppliesAPendingDrawModeChangeOnceWithARestart) {
    // Stored before Build, because the table looks for a pending change while it starts.
    engine::PlayerPrefs::SetInt(HUDController::kDrawModeKey, 1);
    GameData::Instance().isOneCardSet = true;
    Build("Gameplay");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(HUDController::kDrawModeKey), 0);
    // The key is cleared at once but the setting changes a little later, together with the
    // restart. Clearing first means the change cannot be applied a second time.
    EXPECT_TRUE(GameData::Instance().isOneCardSet);
    Seconds(0.5);
    EXPECT_FALSE(GameData::Instance().isOneCardSet);
    EXPECT_EQ(Count("vm.OnRestartPressed"), 1);
}

TEST_F(HudSettingsTest, UnlockGatesByPlayedDecks) {
    struct Case {
        int played;
        bool dcOpen;
        bool eventOpen;
    };
    // The values sit around the limit of 5 decks: 4 keeps both closed, 5 opens the daily
    // challenge, and the event needs one more, 6.
    const Case cases[] = {{4, false, false}, {5, true, false}, {6, true, true}};
    GameData::Instance().isEventSet = true;
    Build("Gameplay");
    ASSERT_EQ(hud->unskippableDecks, 5);
    // High enough to satisfy the level condition, so the number of played decks alone decides each
    // row.
    GameData::Instance().CurrentLevel = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        GameData::Instance().PlayedDecks.assign(c.played, "d");
        hud->eventNotification = hud->DailyChallengeBilp1;  // any badge object will do
        hud->CheckHUDBtn();
        Frames(2);
        EXPECT_EQ(hud->buttonsAction[1]->interactable(), c.dcOpen);
        EXPECT_EQ(hud->DcBtnChain->activeSelf(), !c.dcOpen);
        EXPECT_EQ(hud->DCLockedText->activeSelf(), !c.dcOpen);
        EXPECT_EQ(hud->eventStatus, c.eventOpen);
    }
    // The short button lock and bulk changes keep a closed gate closed.
    GameData::Instance().PlayedDecks.clear();
    // Enabling all action buttons at once must still respect the gate: with no decks played the
    // daily challenge stays off while its neighbour turns on.
    hud->ButtonsActionInteractable(true);
    EXPECT_FALSE(hud->buttonsAction[1]->interactable());
    EXPECT_TRUE(hud->buttonsAction[0]->interactable());
}

TEST_F(HudSettingsTest, TheLockedDailyChallengeNamesItsOpeningLevel) {
    struct Case {
        int level, played;
        const char* caption;  // empty: open
    };
    // Level and decks are separate conditions, and the level is tested first. At level 3 the
    // caption names level 4 even with ten decks played; at level 4 with two decks the level is
    // met, so it just says "Locked".
    const Case cases[] = {{0, 0, "Unlocks at Level 4"}, {3, 10, "Unlocks at Level 4"}, {4, 2, "Locked"},
                          {4, 10, ""}};
    table = false;
    Build("Homepage");
    auto text = [&] { return hud->DCLockedText->GetComponent<engine::ui::Text>()->text(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameData::Instance().CurrentLevel = c.level;
        GameData::Instance().PlayedDecks.assign(c.played, "d");
        hud->CheckHUDBtn();
        const bool locked = *c.caption != '\0';
        EXPECT_EQ(hud->DCLockedText->activeSelf(), locked);
        EXPECT_EQ(hud->DCUnlockedText->activeSelf(), !locked);
        // The caption is compared while locked; once open, the text object is hidden and its
        // content no longer matters.
        if (locked) EXPECT_EQ(text(), c.caption);
    }
}

TEST_F(HudSettingsTest, EventBadgeWaitsForTheEventArt) {
    links.eventArtReady = false;
    auto& data = GameData::Instance();
    data.isEventSet = true;
    data.CurrentLevel = 10;
    data.PlayedDecks.assign(10, "d");
    table = false;
    Build("Homepage");
    // Hidden by hand so that its later appearance can come from nothing but the arrival of the
    // art.
    hud->eventButton->SetActive(false);
    // Repeated checks while the art is missing must not show the button early, even after a
    // further second.
    for (int i = 0; i < 3; ++i) hud->CheckHUDBtn();
    Seconds(1);
    EXPECT_FALSE(hud->eventButton->activeSelf());
    links.eventArtReady = true;
    // No new CheckHUDBtn call is made here: the check already waiting notices the art and opens
    // the event by itself.
    Frames(2);
    EXPECT_TRUE(hud->eventStatus);
    EXPECT_TRUE(hud->eventButton->activeSelf());
    EXPECT_TRUE(hud->eventNotification->activeSelf());
    // Completing the event hides its button again although the unlock conditions still hold.
    data.eventCompleted = true;
    hud->CheckHUDBtn();
    Frames(2);
    EXPECT_FALSE(hud->eventButton->activeSelf());
}

TEST_F(HudSettingsTest, ShortButtonLockOnlyAtTheTableAfterTheTutorialAndKeepsAClosedGateClosed) {
    struct Case {
        const char* scene;
        bool tutorialDone;
        bool locked;
    };
    const Case cases[] = {{"Gameplay", true, true}, {"Gameplay", false, false}, {"Homepage", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.tutorialDone ? " done" : " tutorial"));
        GameData::Instance().TutorialDone = c.tutorialDone;
        Build(c.scene);
        EXPECT_EQ(hud->buttonsAction[0]->interactable(), !c.locked);
        // The lock is shorter than 0.45 s. When it ends it gives back the ordinary buttons but
        // must not open the daily challenge.
        Seconds(0.45);
        EXPECT_TRUE(hud->buttonsAction[0]->interactable());
        EXPECT_FALSE(hud->buttonsAction[1]->interactable()) << "daily challenge still locked at level 0";
        // Buttons are found by scene path, so the old canvas has to go before the next row builds
        // another one.
        engine::DestroyImmediate(canvas);
    }
}

TEST_F(HudSettingsTest, HeldBackKeyActsOncePerPress) {
    Build("Gameplay");
    engine::ui::EventSystem::QueueKeyDown(engine::ui::Key::Escape);
    // The key stays down for ten frames and must count as one press; only after the release does
    // the next press act again.
    Frames(10);
    engine::ui::EventSystem::QueueKeyUp(engine::ui::Key::Escape);
    Frames(1);
    EXPECT_EQ(Count("pop.ShowExitGame"), 1);
    EXPECT_EQ(Count("pop.CloseAllPopUps"), 1);
    engine::ui::UITestDriver::PressKey(engine::ui::Key::Escape);
    Frames(1);
    EXPECT_EQ(Count("pop.ShowExitGame"), 2);
}

TEST_F(HudSettingsTest, PagesOpenOnlyOverHttps) {
    Build("Gameplay");
    OpenSettings();
    ASSERT_TRUE(Press(std::string(kPanel) + "Privacy"));
    ASSERT_TRUE(Press(std::string(kPanel) + "Terms"));
    // Pages open after a 0.2 s delay, so nothing has been handed to the opener straight after the
    // presses.
    EXPECT_TRUE(platform::UrlOpener::Opened().empty()) << "0.2 s later";
    Seconds(0.3);
    const std::vector<std::string> expected = {"https://web.example/privacy/",
                                               "https://web.example/terms-of-service/"};
    EXPECT_EQ(platform::UrlOpener::Opened(), expected);

    links.webHost = "http://web.example";
    hud->OpenPrivacyPolicy();
    EXPECT_EQ(platform::UrlOpener::Opened().size(), 2u);
}

// Needs no HUD, as the check is a static function on the text alone. A scheme by itself is
// refused, as are a space or line break inside the address and text without an accepted scheme.
TEST(HudUrlOpener, AcceptsOnlyHttpsAndMailAddressesWithoutSpacesOrControls) {
    using platform::UrlOpener;
    const std::pair<const char*, bool> cases[] = {
        {"https://web.example/privacy/", true},
        {"mailto:help@web.example", true},
        {"http://web.example/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\nb", false},
        {"--help", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(UrlOpener::IsAllowed(url), ok) << url;
}

TEST_F(HudSettingsTest, MessageRestartsFromZeroWhenShownAgain) {
    Build("Gameplay");
    hud->ShowGameMessage("First", 3);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(hud->MessagesCanvas->alpha(), 1.0f);
    // Shown while the first message is at full strength: alpha has to drop to 0 immediately so the
    // new text fades in from the start.
    hud->ShowGameMessage("Second", 3);
    EXPECT_FLOAT_EQ(hud->MessagesCanvas->alpha(), 0.0f);
    EXPECT_EQ(hud->canvasTextAppear->text(), "Second");
    // Timed from the second call, whose 3 s have passed by now.
    Seconds(3.1);
    EXPECT_FLOAT_EQ(hud->MessagesCanvas->alpha(), 0.0f);
}

TEST_F(HudSettingsTest, AHudWithoutItsSceneObjectsSkipsThemAndLogs) {
    // Put together by hand instead of through Build, so the controller has none of its buttons,
    // labels or panels assigned.
    canvas = engine::ui::UICanvas::CreateRoot("Canvas", 0);
    auto* bare = engine::ui::UICanvas::CreateElement("HUD", &canvas->transform());
    hud = &bare->AddComponent<HUDController>();
    // Set before the first frame, so start-up takes the table's path; with the tutorial done, that
    // includes the short lock on buttons that do not exist here.
    hud->sceneName = HUDController::kTableScene;
    GameData::Instance().TutorialDone = true;
    Frames(1);
    Seconds(0.5);
    hud->updateInventory();
    // Leaves one hint and no undo, so the two presses below take different branches: the hint is
    // given and the undo has none left.
    hud->updateInventoryContinue(0, 1);
    hud->onHintsBtnPressed();
    hud->onUndoBtnPressed();
    hud->ToggleSounds();
    hud->ToggleLeftHand();
    hud->CardsFaceImage(1);
    hud->CheckHUDBtn();
    hud->VisibleButtonComplete(true);
    hud->SwapPowerUpsPositionToLeft(true);
    hud->ShowGameMessage("x", 3);
    hud->FadeGameItems();
    hud->OnOptionsPressed();
    hud->CheckAds();
    Seconds(0.5);
    // Missing labels and locks must not stop the logic behind them: the hint press still reaches
    // the controller once.
    EXPECT_EQ(Count("vm.OnHintsPressed"), 1);
}

}  // namespace
}  // namespace hudtest
