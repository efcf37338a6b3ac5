// A returning player's game: level 9, 2,000 coins, the sample content host
// serving its live event, a fixed December date. Every popup keeps its
// buttons, locked avatars cost what they show, the calendar opens its window,
// the event map is whole, the power-up dialogues fit, the name field keeps
// one line and the wheel shows its prize.
#include "tests/e2e/links_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/io/Http.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "progression/CalenderController.h"
#include "progression/DateObj.h"
#include "progression/ProfileManager.h"
#include "progression/WheelSpinController.h"
#include "progression/WheelSpinRotation.h"
#include "progression/events/AssetBundleServerManager.h"
#include "progression/events/EventController.h"
#include "rules/state/DateTime.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "tools/content-host/StaticServer.h"

namespace links_e2e {
namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::RectOf;
using engine::ui::Text;
using engine::ui::UITestDriver;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

GameObject* Find(const std::string& path) {
    return GameObject::Find(path);
}

// The first active descendant of `root` named `name`.
GameObject* Descendant(GameObject* root, const std::string& name) {
    // A null root answers null, so lookups can be chained without checks: a missing panel ends up
    // as "missing" from NotPressable.
    if (!root) return nullptr;
    for (int i = 0; i < root->transform().childCount(); ++i) {
        GameObject& c = root->transform().GetChild(i)->gameObject();
        // Each child is tried before its own subtree, and that subtree before the next sibling;
        // the root itself is not tried. A match that is inactive is passed over, so a hidden
        // object does not stand in for a visible one of the same name.
        if (c.name() == name && c.activeInHierarchy()) return &c;
        if (auto* deep = Descendant(&c, name)) return deep;
    }
    return nullptr;
}

// A hit on a descendant counts too, because the topmost object at a button's centre is often its
// label. Only the centre is probed, so a target covered just at its edges still passes.
bool HitReaches(GameObject& target) {
    const auto hit = UITestDriver::HitAt(RectOf(target).worldCenter());
    return hit.gameObject && (hit.gameObject == &target || hit.gameObject->transform().IsChildOf(&target.transform()));
}

// Why `button` is not drawn and pressable, or empty when it is.
// (`ownTap`: the object takes taps itself rather than through a Button.)
std::string NotPressable(GameObject* button, bool ownTap = false) {
    // The checks run from the most basic fault to the least, and the first one found is reported.
    // Null has to come first because every later check dereferences the button, and "covered" is
    // reported only for a button that is otherwise visible, on screen and enabled.
    if (!button) return "missing";
    if (!button->activeInHierarchy()) return "inactive";
    auto* image = button->GetComponent<engine::ui::Image>();
    // Only an Image on the button object itself counts; a picture on a child still gives "not
    // drawn".
    if (!image || !image->enabled() || image->color().a <= 0.01f) return "not drawn";
    const auto r = RectOf(*button).worldRect();
    if (r.width <= 1 || r.height <= 1) return "no size";
    // Canvas coordinates have their origin at the centre, so the visible range is -half to +half
    // on each axis. One edge beyond it is enough for "off screen", even if the centre could still
    // be tapped; an edge exactly on the border passes.
    const auto half = engine::ui::RectTransform::kCanvasSize / 2;
    if (r.xMin() < -half.x || r.xMax() > half.x || r.yMin() < -half.y || r.yMax() > half.y) return "off screen";
    auto* b = button->GetComponent<Button>();
    if (!ownTap && (!b || !b->IsInteractable())) return "not interactable";
    if (!HitReaches(*button)) {
        // The hit is taken again to name what lies on top. The path grows from the hit object
        // upwards, each parent put in front, so it reads from root to leaf in the failure message.
        const auto hit = UITestDriver::HitAt(RectOf(*button).worldCenter());
        std::string path = hit.gameObject ? hit.gameObject->name() : "nothing";
        for (auto* p = hit.gameObject ? hit.gameObject->parent() : nullptr; p; p = p->parent())
            path = p->name() + "/" + path;
        return "covered by " + path;
    }
    // The empty string means success; callers compare with "" so that a failure prints the reason.
    return {};
}

// The button of a popup's panel whose label reads `label`.
GameObject* ButtonLabelled(GameObject* panel, const std::string& label) {
    // The label is matched on a child named "Text" directly under an object that has a Button, and
    // that parent is returned. Inactive objects are searched too, unlike in Descendant, so a
    // hidden button is reported as "inactive" and not as "missing".
    GameObject* found = nullptr;
    std::function<void(GameObject&)> walk = [&](GameObject& go) {
        // A return inside the lambda leaves just one level of the recursion; testing found here
        // stops the loops of the outer levels, so the first match in depth-first order is kept.
        for (int i = 0; i < go.transform().childCount() && !found; ++i) {
            GameObject& c = go.transform().GetChild(i)->gameObject();
            auto* text = c.name() == "Text" ? c.GetComponent<Text>() : nullptr;
            if (text && text->text() == label && go.GetComponent<Button>()) {
                found = &go;
                return;
            }
            walk(c);
        }
    };
    if (panel) walk(*panel);
    return found;
}

// Closes every open popup but `keep`.
void CloseOpenPopUps(int keep = -1) {
    // The default keep of -1 equals no popup's index, so everything is closed. This is a single
    // pass in id order: a popup that opens during it under an id already passed stays open.
    auto* mgr = PopUpManager::Instance();
    for (int i = 0; i < Quenbrook::Managers::kPopUpCount; ++i)
        if (i != keep && mgr->IsOpen(static_cast<PopUpId>(i))) mgr->Get(static_cast<PopUpId>(i))->Close();
}

float AngleOf(const WheelSpinRotation& w) {
    return w.Angle();
}

// Fixture for a player with history, launched against two local servers and a fixed clock. SetUp
// prepares configuration, content host and date; BootReturningPlayer then writes the saved record,
// launches, waits for the event downloads and clears the screen of popups. Tests that need another
// date or window size set it before calling BootReturningPlayer, and those that boot more than
// once call Quit in between.
class ReturningPlayer : public LinksGame {
protected:
    void SetUp() override {
        LinksGame::SetUp();
        // The sample host's tuning: events on, no daily-challenge ending of its own.
        auto config = nlohmann::json::parse(
            ReadFile(std::filesystem::path(QUENBROOK_SOURCE_DIR) / "data" / "remote_config.json"));
        // The edited values go both to the server and to the stored active file, so a boot finds
        // the same tuning whichever of the two it reads.
        config["enable_tutorial_mode"] = false;
        config["enable_event"] = true;
        config["enable_upcoming_event_notification"] = 24;
        config["wand_powerup_mode"] = 3;
        config["shuffle_powerup_mode"] = 3;
        config.erase("daily_challenge_ending");
        // This replaces the server the base SetUp created, so requests are answered with the
        // edited configuration.
        server_ = std::make_unique<ConfigServer>(config.dump());
        std::ofstream(dir_ / "remote_config_active.json")
            << nlohmann::json{{"fetch_time", 0}, {"values", config}};
        host_ = std::make_unique<contenthost::StaticServer>(std::filesystem::path(QUENBROOK_SOURCE_DIR) /
                                                            "data" / "host");
        // The host has to be started before its address is taken, and contentHost has to be set
        // before a test launches the game.
        ASSERT_TRUE(host_->Start(0));
        contentHost = host_->BaseUrl();
        // With a zero offset local time equals UTC, so the calendar day does not depend on the
        // time zone of the machine running the test.
        engine::Clock::SetLocalOffset(std::chrono::seconds(0));
        SetToday(27);
    }
    void TearDown() override {
        // The base goes first, so its teardown still has the content host and the fixed clock.
        // Resetting the clock last keeps the December date from leaking into later tests.
        LinksGame::TearDown();
        host_.reset();
        engine::Clock::Reset();
    }
    static void SetToday(int day) {
        engine::Clock::SetNow(DateTime::FromYmd(2026, 12, day, 12).ToSysSeconds());
    }

    // A first run, then the saved state of a player who has been here before.
    // (Written into the store before the one launch, so the live-event
    // services of one run bind only that run's scenes.)
    void BootReturningPlayer() {
        // Starting from a reset makes the saved record the defaults plus the fields set below,
        // also on the second round of tests that boot in a loop.
        GameData::ResetForTests();
        auto& g = GameData::Instance();
        g.CurrentLevel = g.levelReached = 9;
        g.Coins = 2000;
        g.PlayedDecks.clear();
        // Twelve played decks, named "0" to "11".
        for (int i = 0; i < 12; ++i) g.PlayedDecks.push_back(std::to_string(i));
        g.homepageTutorialFirstRunDone = g.ratingDone = true;
        // The avatar unlock is left out of these flags: the table test waits for that popup, while
        // the profile tests set showAvatarIsUnlockedDone themselves.
        g.showWheelSpiIsUnlockedDone = g.showDailyBonusIsUnlockedDone = true;
        g.showDailyChallengeIsUnlockedDone = g.showEventIsUnlockedDone = true;
        // The store is opened, written and closed here before the launch, so the record is
        // complete on disk when the game starts.
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_ / "prefs.sqlite3"));
        // SettingText takes no argument and writes out the current GameData, so it must run after
        // the fields are set and before the reset below.
        engine::PlayerPrefs::SetString(Quenbrook::Managers::PlayerPrefManager::kSetting,
                                       Quenbrook::Managers::PlayerPrefManager::SettingText());
        engine::PlayerPrefs::SetInt(Quenbrook::Managers::PlayerPrefManager::kTutorialCompleted, 0);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        // Memory is wiped again so that whatever the game shows has come from the store; the level
        // check after the boot proves the record was read.
        GameData::ResetForTests();
        BootToHome();
        ASSERT_EQ(GameData::Instance().CurrentLevel, 9);
        // The live event's downloads land first: their news would open over what the test taps.
        ASSERT_TRUE(RunUntilServed([] { return engine::Http::InFlight() == 0; }));
        // ... and are decoded (on a worker) before their news opens.
        ASSERT_TRUE(RunUntilServed([] {
            auto* server = AssetBundleServerManager::Instance();
            // A manager that does not exist yet counts as not ready, so the wait goes on.
            // AllAssetsLoadedAndReady returns a callable, hence the second pair of brackets.
            return server && server->AllAssetsLoadedAndReady()();
        }));
        RunFor(0.5);
        // Whatever greets the player (the rating prompt, the event news) is closed first.
        if (auto* dim = Find("Store Review Canvas/Dim"); dim && dim->activeInHierarchy()) {
            // The rating prompt has a canvas of its own, so it is dismissed through its button
            // before the popup manager closes the rest.
            ASSERT_TRUE(UITestDriver::Press("Not Now Button"));
            RunFor(0.5);
        }
        CloseEveryPopUp();
    }
    static void CloseEveryPopUp() {
        CloseOpenPopUps();
        RunFor(0.3);
    }
    static GameObject* PopUpRoot(PopUpId id) {
        // Null here means the current scene has no such popup; PopUpPanel passes that null on.
        auto* p = PopUpManager::Instance()->Get(id);
        return p ? p->_popup.get() : nullptr;
    }
    static GameObject* PopUpPanel(PopUpId id) {
        auto* root = PopUpRoot(id);
        auto* t = root ? root->transform().Find("Panel") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    // contentHost holds just the address, so this server must live as long as the game may
    // download from it.
    std::unique_ptr<contenthost::StaticServer> host_;
};

// Opens every popup of the scene's registry in turn and looks for each
// button its row defines (and its close cross).
void ExpectEveryRegistryButtonPressable(const std::string& scene) {
    auto* mgr = PopUpManager::Instance();
    ASSERT_NE(mgr, nullptr);
    for (const auto& row : PopUpManager::Rows()) {
        auto* popup = mgr->Get(row.id);
        // The same rows serve both scenes, so a row without a popup in the current scene is
        // skipped and does not fail.
        if (!popup) continue;
        // Popups that others open later (the treasure's end message) are put away.
        CloseOpenPopUps();
        popup->Open();
        RunFor(0.3);
        // A newly opened popup goes on top: one opened meanwhile by an earlier row is put away.
        CloseOpenPopUps(static_cast<int>(row.id));
        RunFor(0.3);
        // Descendant finds active objects only, so a panel that did not appear gives null, and
        // each labelled button is then reported as "missing".
        GameObject* panel = popup->_popup ? Descendant(popup->_popup.get(), "Panel") : nullptr;
        // While a feature tutorial may only lead on, its button stands in for OK.
        const bool leadOn = NotPressable(Descendant(panel, "TutorialGoBtn"), true).empty();
        bool wayOut = leadOn;
        for (const auto& b : row.buttons) {
            if (!b.label) continue;
            const std::string why = NotPressable(ButtonLabelled(panel, b.label));
            // One working button is enough for a way out. A row with no labelled button and no
            // lead-on leaves this false, and then its cross has to be pressable.
            wayOut = wayOut || why.empty();
            // OK is excused only while the lead-on button works; with that button absent, a broken
            // OK fails like the others.
            if (std::string(b.label) == "OK" && leadOn) continue;
            EXPECT_EQ(why, "") << scene << ": " << row.name << " \"" << b.label << "\"";
        }
        // The cross may only go where a button still leads out.
        if (row.closeX && row.close && !wayOut)
            EXPECT_EQ(NotPressable(Descendant(panel, "CloseX")), "") << scene << ": " << row.name << " cross";
        popup->Close();
        RunFor(0.1);
    }
}

// Both scenes are checked in one launch, the home screen first, since the table is reached from
// it.
TEST_F(ReturningPlayer, JourneyEveryPopupOfBothScenesDrawsThePressableButtonsItDefines) {
    BootReturningPlayer();
    ExpectEveryRegistryButtonPressable("Homepage");
    PlayFromHome();
    ExpectEveryRegistryButtonPressable("GamePlay");
}

TEST_F(ReturningPlayer, JourneyTheProfileUnlockedPopupOnTheTableClosesWithItsOK) {
    BootReturningPlayer();
    ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/DailyChallenge"));
    RunFor(1.0);
    ASSERT_TRUE(PopUpOpen(PopUpId::DailyChallenge)) << OpenPopUps();
    ASSERT_TRUE(UITestDriver::Press("PlayButton"));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("GamePlay"); }));
    // This popup is due because BootReturningPlayer does not mark the avatar unlock as shown.
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::avatarIsUnlocked); }, 5)) << OpenPopUps();
    // The deal glides in under it with input held; then the popup is the player's.
    RunFor(4.0);
    ASSERT_TRUE(RunUntil(
        [] {
            auto* blocker = Find("Utility Canvas/Full Screen Input Blocker");
            // A blocker that cannot be found counts as lifted, the same as an inactive one.
            return !blocker || !blocker->activeInHierarchy();
        },
        8));
    RunFor(0.5);
    EXPECT_TRUE(Screenshot("profile_unlocked_on_table.png"));
    GameObject* ok = ButtonLabelled(PopUpPanel(PopUpId::avatarIsUnlocked), "OK");
    // A missing button stops the test here, before the tap below dereferences it.
    ASSERT_EQ(NotPressable(ok), "");
    UITestDriver::Tap(RectOf(*ok).worldCenter());
    RunFor(0.5);
    EXPECT_FALSE(PopUpOpen(PopUpId::avatarIsUnlocked));
}

TEST_F(ReturningPlayer, JourneyALockedCoinAvatarIsTakenOnlyByPayingForIt) {
    BootReturningPlayer();
    // Marked as shown, so the unlock popup does not come between the test and the profile.
    GameData::Instance().showAvatarIsUnlockedDone = true;
    ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/Profile"));
    RunFor(0.5);
    ASSERT_TRUE(PopUpOpen(PopUpId::playerProfile)) << OpenPopUps();
    const auto& avatar = GameData::Instance().avatarData.at(7);
    // These two checks pin the sample data the sums below rest on: 2000 coins less the price of
    // 500 leaves 1500.
    ASSERT_EQ(avatar.lockType, ProfileManager::kCoinLock);
    ASSERT_EQ(avatar.coinPrice, 500);

    // The body of the locked tile leads to its unlock; Save keeps the old avatar.
    ASSERT_TRUE(UITestDriver::Press("Avatar7"));
    RunFor(0.5);
    EXPECT_TRUE(PopUpOpen(PopUpId::purchaseAvatarPopup)) << OpenPopUps();
    PopUpManager::Instance()->ClosePurchaseAvatar();
    RunFor(0.3);
    ASSERT_TRUE(UITestDriver::Press("ConfirmBtn"));
    RunFor(0.3);
    // Index 0 after saving shows that tapping a locked tile did not quietly choose it, and the
    // untouched coins show that closing the offer cost nothing.
    EXPECT_EQ(GameData::Instance().selectedPlayerProfileIndex, 0);
    EXPECT_EQ(GameData::Instance().Coins, 2000);

    // Paid for, it can be chosen.
    ASSERT_TRUE(UITestDriver::Press("Avatar7"));
    RunFor(0.5);
    ASSERT_TRUE(UITestDriver::Press("CoinPurchase"));
    RunFor(0.5);
    EXPECT_EQ(GameData::Instance().Coins, 1500);
    // The tile is tapped again after the purchase, so the test does not depend on buying also
    // choosing the avatar.
    ASSERT_TRUE(UITestDriver::Press("Avatar7"));
    ASSERT_TRUE(UITestDriver::Press("ConfirmBtn"));
    RunFor(0.3);
    EXPECT_EQ(GameData::Instance().selectedPlayerProfileIndex, 7);
}

TEST_F(ReturningPlayer, JourneyTheCalendarOpensItsWindowOnLateDecemberDays) {
    for (int today : {27, 31}) {
        SCOPED_TRACE("today: 2026-12-" + std::to_string(today));
        // The date has to be set before the boot; it overrides the 27th from SetUp on the second
        // round.
        SetToday(today);
        BootReturningPlayer();
        // Added before the calendar opens, so its cells can show it. The key is year, month and
        // day run together, which makes the 5th the one completed day.
        GameData::Instance().CompleteChallenges.emplace_back("20261205", 0);
        ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/DailyChallenge"));
        RunFor(1.0);
        ASSERT_TRUE(PopUpOpen(PopUpId::DailyChallenge)) << OpenPopUps();
        auto* calendar = CalenderController::instance();
        ASSERT_NE(calendar, nullptr);
        int open = 0;
        for (auto& cell : calendar->Days) {
            ASSERT_TRUE(cell);
            const int day = cell->dateStamp.Day();
            // Days is expected to hold one cell for each day up to today and none later: 27 cells
            // on the 27th, 31 on the 31st.
            ++open;
            EXPECT_LE(day, today);
            EXPECT_TRUE(cell->button && cell->button->IsInteractable()) << day;
            // Before any tap the highlight sits on today; the tap further down must move it to the
            // 10th.
            EXPECT_EQ(cell->look(), day == today ? DateObj::Look::Highlighted : DateObj::Look::Past) << day;
            EXPECT_EQ(cell->isCompleted, day == 5) << day;
        }
        EXPECT_EQ(open, today);
        if (today == 27) EXPECT_TRUE(Screenshot("calendar_27_december.png"));

        // A tap on an open day selects it.
        DateObj* tenth = nullptr;
        for (auto& cell : calendar->Days)
            if (cell->dateStamp.Day() == 10) tenth = cell.get();
        ASSERT_NE(tenth, nullptr);
        UITestDriver::Tap(RectOf(tenth->gameObject()).worldCenter());
        RunFor(0.2);
        EXPECT_EQ(GameData::Instance().selectedDate, DateTime::FromYmd(2026, 12, 10));
        EXPECT_EQ(tenth->look(), DateObj::Look::Highlighted);
        // The game is ended so that the next round boots afresh with its own date and store.
        Quit();
    }
}

TEST_F(ReturningPlayer, JourneyTheEventMapShowsItsPathStonesAndLevel) {
    BootReturningPlayer();
    auto& g = GameData::Instance();
    ASSERT_TRUE(RunUntilServed([&] { return g.isEventSet && g.mapEventTotalLevels == 10; }));
    // Set before the map is opened, so that the stones are drawn for it. With 3 levels finished,
    // the current stone has index 3 and reads "Level 4".
    g.mapEventLevel = 3;
    ASSERT_TRUE(RunUntil([] { return Find("HUD Canvas/HUD/Layout/Features/Event") && Find("HUD Canvas/HUD/Layout/Features/Event")->activeInHierarchy(); }, 10));
    ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/Features/Event"));
    RunFor(1.0);
    ASSERT_TRUE(PopUpOpen(PopUpId::MapEvent)) << OpenPopUps();
    auto* events = EventController::Instance();
    ASSERT_NE(events, nullptr);
    auto* levels = events->levels.get();
    ASSERT_NE(levels, nullptr);
    // The map the player sees: the stones of the open popup.
    EXPECT_TRUE(levels->activeInHierarchy());
    EXPECT_TRUE(levels->transform().IsChildOf(&PopUpRoot(PopUpId::MapEvent)->transform()));
    ASSERT_EQ(levels->transform().childCount(), 10);
    for (int i = 0; i < 10; ++i) {
        auto& stone = levels->transform().GetChild(i)->gameObject();
        auto* b = stone.GetComponent<Button>();
        ASSERT_NE(b, nullptr);
        // Stones 1 to 3 are finished and refuse taps, while stones 4 to 10 are interactable; only
        // stone 4, the current one, is enlarged to 1.25.
        EXPECT_EQ(b->IsInteractable(), i >= 3) << "stone " << i + 1;
        EXPECT_FLOAT_EQ(stone.transform().localScale().x, i == 3 ? 1.25f : 1.0f) << "stone " << i + 1;
        if (i == 3) EXPECT_TRUE(HitReaches(stone)) << "the current stone takes the tap";
    }
    // The entry trail and one per stone but the last; the first four passed.
    ASSERT_EQ(events->generatedTrails.size(), 10u);
    for (size_t i = 0; i < events->generatedTrails.size(); ++i)
        EXPECT_EQ(events->generatedTrails[i]->IsInteractable(), i > 3) << "trail " << i;
    ASSERT_FALSE(events->textForLevels.empty());
    EXPECT_EQ(events->textForLevels.front()->text(), "Level 4");
    // Three finished levels out of ten put the scroll position at 0.3, which brings the current
    // stone into view.
    EXPECT_NEAR(events->scrollRect->normalizedPosition().y, 0.3f, 0.01f);
    EXPECT_TRUE(Screenshot("event_map.png"));
}

TEST_F(ReturningPlayer, JourneyThePowerUpDialoguesFitTheirText) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{480, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The window size is taken up at launch, so it is set before the boot, and each size gets
        // a launch of its own.
        width = w;
        height = h;
        BootReturningPlayer();
        PlayFromHome();
        for (PopUpId id : {PopUpId::useMagicWand, PopUpId::useShuffle}) {
            auto* mgr = PopUpManager::Instance();
            id == PopUpId::useMagicWand ? mgr->ShowUseMagicWand() : mgr->ShowUseShuffle();
            RunFor(0.5);
            GameObject* panel = PopUpPanel(id);
            ASSERT_NE(panel, nullptr);
            auto* body = Descendant(panel, "Body")->GetComponent<Text>();
            // Rebuilt first, so that the measurements below belong to the text and box as they are
            // now.
            body->Rebuild();
            const auto box = RectOf(body->gameObject()).worldRect();
            EXPECT_LE(body->layout().height, box.height) << body->text();
            // Side margins of the panel stay clear.
            EXPECT_LE(body->layout().width, RectOf(*panel).worldRect().width - 80) << body->text();
            const auto header = RectOf(*Descendant(panel, "Header")).worldRect();
            const auto badge = RectOf(*Descendant(panel, "Badge")).worldRect();
            GameObject* use = ButtonLabelled(panel, "Use");
            ASSERT_NE(use, nullptr);
            // The layout gives only a size, so the text's edges are worked out from the box
            // centre, taking the text as vertically centred with y pointing up. With a centre of
            // 100 and a height of 60 the text spans 70 to 130; the header must then start at 146
            // or higher and the icon end at 54 or lower.
            const float textTop = box.center().y + body->layout().height / 2;
            const float textBottom = box.center().y - body->layout().height / 2;
            EXPECT_GE(header.yMin() - textTop, 16) << "text against the header";
            EXPECT_GE(textBottom - badge.yMax(), 16) << "text against the icon";
            EXPECT_GE(badge.yMin() - RectOf(*use).worldRect().yMax(), 16) << "icon against the button";
            // The price and the word stand apart on the coin button.
            auto* price = Descendant(use, "Price")->GetComponent<Text>();
            auto* word = Descendant(use, "Text")->GetComponent<Text>();
            EXPECT_EQ(price->text(), id == PopUpId::useMagicWand ? "100" : "150");
            price->Rebuild();
            word->Rebuild();
            // Measured from the drawn width and not from the object's rectangle, since rectangles
            // can be wider than their text and would hide the true gap.
            const float priceRight = RectOf(price->gameObject()).worldCenter().x + price->layout().width / 2;
            const float wordLeft = RectOf(word->gameObject()).worldCenter().x - word->layout().width / 2;
            EXPECT_GE(wordLeft - priceRight, 16) << "price and word run together";
            EXPECT_TRUE(Screenshot(fmt::format("{}_{}x{}.png", PopUpManager::Row(id).name, w, h)));
            id == PopUpId::useMagicWand ? mgr->CloseUseMagicWand() : mgr->CloseUseShuffle();
            RunFor(0.3);
        }
        Quit();
    }
}

TEST_F(ReturningPlayer, JourneyTheNameFieldKeepsOneLineShowsItsLimitAndSelectsAll) {
    BootReturningPlayer();
    GameData::Instance().showAvatarIsUnlockedDone = true;
    ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/Profile"));
    RunFor(0.5);
    auto* field = Find("NameField")->GetComponent<engine::ui::InputField>();
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(UITestDriver::Press("NameField"));
    // Typed keys go to the focused field, so the test stops here if the press did not focus it.
    ASSERT_TRUE(field->isFocused());
    // Ctrl+A then typing replaces the whole name.
    UITestDriver::PressKey(engine::ui::Key::SelectAll);
    // Checked before typing: without the selection the new text would join the old name, and the
    // length below would be wrong.
    EXPECT_TRUE(field->allSelected());
    UITestDriver::Type("Alice Longname Testing 1234");
    UITestDriver::Frames(2);
    EXPECT_EQ(field->text(), "Alice Longname Testing 1234");
    auto* label = field->textComponent();
    label->Rebuild();
    EXPECT_EQ(label->layout().lines.size(), 1u) << label->text();
    EXPECT_LE(label->layout().width, RectOf(label->gameObject()).size().x);
    // The label draws the caret as a trailing "|". The field's own text, checked above, has no
    // caret and keeps the full name.
    EXPECT_TRUE(label->text().ends_with("1234|")) << "the end where the caret is shows";
    // The typed name has 27 characters, spaces included, one below the limit.
    EXPECT_EQ(Find("NameCounter")->GetComponent<Text>()->text(), "27/28");
    EXPECT_TRUE(Screenshot("name_field.png"));
    ASSERT_TRUE(UITestDriver::Press("ConfirmBtn"));
    RunFor(0.3);
    EXPECT_EQ(GameData::Instance().playerName, "Alice Longname Testing 1234");
}

TEST_F(ReturningPlayer, JourneyTheWheelRestsMidSectorAndShowsEachPrize) {
    BootReturningPlayer();
    ASSERT_TRUE(UITestDriver::Press("HUD Canvas/HUD/Layout/Features/Wheel"));
    RunFor(0.5);
    ASSERT_TRUE(PopUpOpen(PopUpId::WheelSpin)) << OpenPopUps();
    auto* controller = WheelSpinController::Instance();
    ASSERT_NE(controller, nullptr);
    // Sectors are 30 degrees wide, so a pointer in the middle of one leaves a remainder of 15: an
    // angle of 45 passes, while 60 leaves 0 and lies on a border. Negative angles leave a negative
    // remainder and fail.
    for (auto* wheel : {controller->wheelSpinRotation.get(), controller->wheelReSpinRotation.get()})
        EXPECT_NEAR(std::fmod(AngleOf(*wheel), 30.0f), 15.0f, 0.01f) << "a wheel at rest points at a border";

    // Read before the spin, because the prize is worked out below as the change in coins; nothing
    // else may pay or charge in between.
    const int before = GameData::Instance().Coins;
    ASSERT_TRUE(UITestDriver::Press("SpinBtn"));
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::BonusGained); }, 14)) << OpenPopUps();
    RunFor(0.2);
    const auto* wheel = controller->wheelSpinRotation.get();
    EXPECT_NEAR(std::fmod(AngleOf(*wheel), 30.0f), 15.0f, 0.01f) << "stopped on a border";
    const int prize = GameData::Instance().Coins - before;
    const int label = WheelSpinRotation::SectorForAngle(AngleOf(*wheel));
    // Sector numbers start at 1 and rewards at 0. Stopping on anything below 1 keeps the index,
    // converted to an unsigned type, from wrapping to a huge value.
    ASSERT_GE(label, 1);
    // The coins paid must match the text on the sector where the wheel stopped, so payout, resting
    // angle and labels are checked against each other.
    EXPECT_EQ(std::to_string(prize), controller->rewards[static_cast<size_t>(label - 1)]->text());
    // The prize is drawn over the wheel, where the player sees it.
    GameObject* toast = PopUpPanel(PopUpId::BonusGained);
    ASSERT_NE(toast, nullptr);
    const auto order = engine::ui::UICanvas::DrawOrder();
    // Gives an object's position in the drawing order; a later position is drawn on top, so the
    // toast's must be greater than the wheel popup's.
    const auto drawnAt = [&](GameObject* go) { return std::find(order.begin(), order.end(), go) - order.begin(); };
    EXPECT_GT(drawnAt(toast), drawnAt(PopUpRoot(PopUpId::WheelSpin))) << "the prize lies under the wheel";
    auto* gained = Descendant(toast, "GainedBonusCoinsText");
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->GetComponent<Text>()->text(), "+" + std::to_string(prize));
    EXPECT_TRUE(Screenshot("wheel_prize.png"));
}

}  // namespace
}  // namespace links_e2e

