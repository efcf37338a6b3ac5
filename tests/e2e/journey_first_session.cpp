// A fresh player's first session, played through the real program and its
// input path: the tutorial deal won, the post-win popups, the daily bonus,
// new deals, the hint and undo offers with rewarded videos, a stuck
// auto-complete, and a quit and resume.
#include "tests/e2e/links_fixture.h"

#include <algorithm>

#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "screens/HUDController.h"
#include "table/ContinueGameMode.h"

namespace links_e2e {
namespace {

using Quenbrook::Controllers::HUDController;
using Quenbrook::Models::Contract;
using Quenbrook::Utilites::GameData;
using engine::ui::UITestDriver;

const std::string kBottom = "HUD Canvas/HUD/Layout/BottomBar/";

bool Active(const std::string& path) {
    auto* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
}

// The winnable deal with its suits renamed: a different deal that plain play
// wins the same way.
std::string VariantLine(const std::string& suits) {
    auto codes = deck_codes::WinnableCodes();
    for (auto& code : codes) code.back() = suits[std::string("dhcs").find(code.back())];
    return deck_codes::DeckLine(codes);
}

const std::string& TutorialLine() {
    static const std::string line = VariantLine("sdhc");
    return line;
}
const std::string& RegularLine(int index) {
    static const std::string lines[] = {VariantLine("dhcs"), VariantLine("hdcs"), VariantLine("dhsc"),
                                        VariantLine("cshd")};
    return lines[index];
}

class JourneyGame : public LinksGame {
protected:
    JourneyGame() { ads = "instant=true"; }

    void SetUp() override {
        LinksGame::SetUp();
        std::ofstream regular(dir_ / "files" / "g_config.txt", std::ios::binary);
        for (int i = 0; i < 4; ++i) regular << RegularLine(i) << "\r\n";
        std::ofstream(dir_ / "files" / "t_config.txt", std::ios::binary) << TutorialLine() << "\r\n";
    }

    static HUDController& Hud() { return *HUDController::instance(); }
    static PopUpManager& PopUps() { return *PopUpManager::Instance(); }
    static const std::string& DealtLine() { return GameData::Instance().deckData.at(0); }

    // Whether a tap at the object's centre reaches it (nothing drawn above it).
    static bool Reaches(engine::GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        engine::ui::UICanvas::ForceUpdateCanvases();
        auto* hit = UITestDriver::HitAt(go->GetComponent<engine::ui::RectTransform>()->worldCenter()).gameObject;
        return hit && hit->transform().IsChildOf(&go->transform());
    }
    static engine::GameObject* PopUpPart(PopUpId id, const std::string& path) {
        auto* popup = PopUps().Get(id);
        auto* root = popup ? popup->_popup.get() : nullptr;
        auto* part = root ? root->transform().Find(path) : nullptr;
        return part ? &part->gameObject() : nullptr;
    }
    static bool DrawnAbove(PopUpId upper, PopUpId lower) {
        auto index = [](PopUpId id) { return PopUps().Get(id)->_popup->transform().GetSiblingIndex(); };
        return index(upper) > index(lower);
    }
    static void TapPopUp(PopUpId id, const std::string& path) {
        auto* part = PopUpPart(id, path);
        ASSERT_NE(part, nullptr) << path;
        ASSERT_TRUE(Reaches(part)) << path << " is covered; open: " << OpenPopUps();
        TapObject(*part);
    }

    // The HUD takes a tap: the settings button opens the settings popup.
    static void ExpectHudResponds() {
        for (const char* name : {"NewGame", "Hint", "Undo"}) {
            auto* button = engine::GameObject::Find(kBottom + name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->GetComponent<engine::ui::Button>()->interactable()) << name;
        }
        ASSERT_TRUE(UITestDriver::Press(kBottom + "Settings"));
        RunFor(0.3);
        EXPECT_TRUE(PopUpOpen(PopUpId::settings)) << "the HUD's settings button does nothing";
        if (PopUpOpen(PopUpId::settings)) {
            PopUps().CloseSettings();
            RunFor(0.3);
        }
    }

    // A point on the card's top strip, which stays in sight under a run.
    static engine::Vector2 GripOfCard(int id) {
        auto* view = Table().ViewOf(id);
        if (!view) return {};
        auto* rt = view->gameObject().GetComponent<engine::ui::RectTransform>();
        return {rt->worldCenter().x, rt->worldCenter().y + rt->worldRect().height * 0.4f};
    }

    // The first-time tutorial's steps, each played as it points: a drag of
    // the hinted card onto its destination, or a tap on the stock.
    void FollowTheTutorial() {
        auto& data = GameData::Instance();
        for (int step = 0; step < 40 && !data.TutorialDone; ++step) {
            auto hints = Controller().GetHints();
            ASSERT_FALSE(hints.empty());
            const Contract& hint = hints.front();
            CardItem* card = Table().Model().FindCardItem(hint.cardId());
            if (!card || hint.cardId() == hint.destId() || card->getRootCard() == &Table().Model().GetStockStack())
                TapStock();
            else
                UITestDriver::Drag(GripOfCard(hint.cardId()), GripOfCard(hint.destId()), 8);
            RunFor(1.0);
        }
        ASSERT_TRUE(data.TutorialDone) << "the first-time tutorial ends after its guided moves";
    }

    // Auto Complete from the offer to the win popup, through any level-up.
    void AutoCompleteToTheWinPopup() {
        ASSERT_TRUE(RunUntil([] { return Active("AutoComplete"); }, 3)) << "the HUD offers auto-complete";
        ASSERT_TRUE(UITestDriver::Press("AutoComplete"));
        ASSERT_TRUE(RunUntil([] { return Active("Win Anim Skip Input Screen"); }, 60));
        SkipToTheWinPopup();
    }

    // The offer taken on a table it cannot finish: it plays what it can and stops.
    void AutoCompleteUntilItStops() {
        ASSERT_TRUE(RunUntil([] { return Active("AutoComplete"); }, 3)) << "the HUD offers auto-complete";
        ASSERT_TRUE(UITestDriver::Press("AutoComplete"));
        ASSERT_TRUE(RunUntil([] { return Controller().AutoCompleteRunning(); }, 2));
        ASSERT_TRUE(RunUntil([] { return !Controller().AutoCompleteRunning(); }, 120));
        RunFor(1.0);
        EXPECT_FALSE(Controller().GetQuenbrook()->IsComplete());
    }

    // New Game on the HUD, then the popup's New Game; the next deal is dealt.
    void NewGameFromTheHud() {
        ASSERT_TRUE(UITestDriver::Press(kBottom + "NewGame"));
        RunFor(0.3);
        ASSERT_TRUE(PopUpOpen(PopUpId::newGame));
        TapPopUp(PopUpId::newGame, "Panel/NewGameBtn");
        RunFor(4.0);
    }

    // What the table shows right after a deal: 21 cards face down, no offer.
    void ExpectAFreshDeal(const std::string& line) {
        EXPECT_EQ(DealtLine(), line);
        EXPECT_EQ(Controller().GetTableauClosedCards(), 21);
        EXPECT_FALSE(Active("AutoComplete")) << "Auto Complete offered with 21 cards face down";
        EXPECT_TRUE(Screenshot("fresh_deal.png"));
    }

    // The locked hint or undo button at 0 opens its offer on top; a watched
    // video refills the counter with the deal's rewarded allowance.
    void WatchAVideoFor(const char* button, PopUpId offer, int& counter, int expected) {
        ASSERT_EQ(counter, 0);
        ASSERT_TRUE(UITestDriver::Press(kBottom + button));
        RunFor(0.5);
        EXPECT_EQ(counter, 0) << button << " at 0 never goes below 0";
        ASSERT_TRUE(PopUpOpen(offer)) << "open: " << OpenPopUps();
        EXPECT_EQ(PopUps().TopPopUp(), offer);
        TapPopUp(offer, "Panel/WatchVideoBtn");
        RunFor(3.0);
        EXPECT_EQ(counter, expected) << "the rewarded video pays the deal on the table";
        EXPECT_EQ(engine::GameObject::Find(kBottom + button + "/Badge/Count")
                      ->GetComponent<engine::ui::Text>()
                      ->text(),
                  std::to_string(expected))
            << button;
        EXPECT_EQ((button == std::string("Undo") ? Hud().undoInventory : Hud().hintsInventory)->text(),
                  std::to_string(expected));
    }
};

class JourneyFirstStart : public JourneyGame {
protected:
    JourneyFirstStart() { firstTimeTutorial = true; }
};

TEST_F(JourneyFirstStart, JourneyFromTheTutorialDealToTheFirstRegularDeals) {
    BootToHome();
    auto& data = GameData::Instance();
    ASSERT_TRUE(data.TutorialDeck) << "a fresh player gets the tutorial deal";
    PlayFromHome();
    EXPECT_EQ(DealtLine(), TutorialLine());
    EXPECT_EQ(Hud().countAdsHitHint, 0);
    EXPECT_EQ(Hud().countAdsHitUndo, 0);
    FollowTheTutorial();

    // The tutorial deal grants no hints: the hint at 0 opens its offer.
    ASSERT_TRUE(UITestDriver::Press(kBottom + "Hint"));
    RunFor(0.5);
    EXPECT_EQ(Hud().countAdsHitHint, 0);
    ASSERT_TRUE(PopUpOpen(PopUpId::addHint)) << "open: " << OpenPopUps();
    TapPopUp(PopUpId::addHint, "Panel/NoThanksBtn");
    RunFor(0.3);
    ASSERT_TRUE(UITestDriver::Press(kBottom + "Hint"));
    RunFor(0.5);
    EXPECT_EQ(Hud().countAdsHitHint, 0) << "a second press shows no hint either";
    TapPopUp(PopUpId::addHint, "Panel/NoThanksBtn");
    RunFor(0.3);
    WatchAVideoFor("Undo", PopUpId::addUndo, Hud().countAdsHitUndo, data.levelRewardedUndo);
    EXPECT_GT(Hud().countAdsHitUndo, 0);

    PlayUntilAllOpen();
    AutoCompleteToTheWinPopup();
    EXPECT_TRUE(Screenshot("tutorial_won.png"));

    // The unlocked-feature popup follows; its "Let's go!" points at the HUD's New
    // Game, whose popup opens on top of "You Won!".
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::dailyBonusIsUnlocked); }, 4))
        << "open: " << OpenPopUps();
    RunFor(0.5);
    TapPopUp(PopUpId::dailyBonusIsUnlocked, "Panel/TutorialGoBtn");
    RunFor(1.0);
    EXPECT_TRUE(Screenshot("lets_go_points_at_new_game.png"));
    ASSERT_TRUE(UITestDriver::Press(kBottom + "NewGame"));
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::newGame); }, 4)) << "open: " << OpenPopUps();
    RunFor(1.0);
    EXPECT_TRUE(PopUpOpen(PopUpId::win));
    EXPECT_EQ(PopUps().TopPopUp(), PopUpId::newGame);
    // The tour dims everything but its target, so the order of drawing tells.
    EXPECT_TRUE(DrawnAbove(PopUpId::newGame, PopUpId::win)) << "New Game? opened behind You Won!";
    EXPECT_TRUE(Screenshot("new_game_over_win.png"));

    // Its home button, the daily bonus, PLAY: the first regular deal.
    TapPopUp(PopUpId::newGame, "Panel/HomeBtn");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("Homepage"); }, 10));
    RunFor(2.0);
    EXPECT_TRUE(Screenshot("home_after_tutorial_win.png"));
    if (!PopUpOpen(PopUpId::DailyBonus)) {
        ASSERT_TRUE(UITestDriver::Press("DailyBonus"));
    }
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::DailyBonus); }, 3)) << "open: " << OpenPopUps();
    RunFor(0.5);
    const int coins = data.Coins;
    ASSERT_TRUE(UITestDriver::WouldHit("ClaimBtn"));
    ASSERT_TRUE(UITestDriver::Press("ClaimBtn"));
    ASSERT_TRUE(RunUntil([] { return !PopUpOpen(PopUpId::DailyBonus); }, 6)) << "open: " << OpenPopUps();
    EXPECT_GT(data.Coins, coins);
    RunFor(1.0);

    PlayFromHome();
    EXPECT_FALSE(data.TutorialDeck);
    ExpectAFreshDeal(RegularLine(1));
    EXPECT_EQ(Hud().countAdsHitHint, data.levelHints);
    EXPECT_GT(data.levelHints, 0);
    ExpectHudResponds();

    // Two New Games: each deal starts fresh, with no stale auto-complete offer.
    for (int deal : {2, 3}) {
        SCOPED_TRACE(deal);
        NewGameFromTheHud();
        ExpectAFreshDeal(RegularLine(deal));
        RunFor(2.0);
        EXPECT_FALSE(Active("AutoComplete"));
        ExpectHudResponds();
    }
}

// The table as a stored match could hold it: every column turned face up and
// upside down, so the sevens lie under the kings and no play finishes it.
void StoreAStuckTable() {
    auto snapshot = nlohmann::json::parse(engine::PlayerPrefs::GetString("DataInMatch"), nullptr, false);
    ASSERT_TRUE(snapshot.is_object()) << "a stored match";
    for (auto& group : snapshot["private_ad"]) {
        const int id = group.value("id", 0);
        if (id > -105 || id < -111) continue;
        auto& cards = group["dataCardResumes"];
        std::reverse(cards.begin(), cards.end());
        for (auto& card : cards) card["isOpen"] = true;
    }
    engine::PlayerPrefs::SetString("DataInMatch", snapshot.dump());
    engine::PlayerPrefs::SetString("ClickCard", R"({"id":0,"dataCardResumes":[]})");
    engine::PlayerPrefs::Save();
}

TEST_F(JourneyGame, JourneyOffersAtZeroAStuckAutoCompleteAndAResumedDeal) {
    BootToHome();
    PlayFromHome();
    auto& data = GameData::Instance();
    ExpectAFreshDeal(RegularLine(0));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(PlayStep());
        RunFor(0.4);
    }

    // Hints down to 0, then the offer and a video; undos down to 0.
    for (int left = Hud().countAdsHitHint; left > 0; --left) {
        ASSERT_TRUE(UITestDriver::Press(kBottom + "Hint"));
        RunFor(2.5);
    }
    WatchAVideoFor("Hint", PopUpId::addHint, Hud().countAdsHitHint, data.levelRewardedHints);
    for (int left = Hud().countAdsHitUndo; left > 0; --left) {
        ASSERT_TRUE(UITestDriver::Press(kBottom + "Undo"));
        RunFor(1.0);
    }
    ASSERT_EQ(Hud().countAdsHitUndo, 0);
    ASSERT_TRUE(PlayStep());
    RunFor(1.0);

    // Quit mid-deal; the next start resumes the stored table.
    StoreAStuckTable();
    Quit();
    LaunchToTheStoredMatch();
    EXPECT_EQ(DealtLine(), RegularLine(0));
    EXPECT_EQ(Controller().GetTableauClosedCards(), 0);
    EXPECT_EQ(Hud().countAdsHitUndo, 0);
    EXPECT_EQ(Hud().countAdsHitHint, GameData::Instance().levelRewardedHints);

    // The store's rating prompt may greet the second start: declined.
    if (Active("Store Review Canvas/Dim")) {
        ASSERT_TRUE(UITestDriver::Press("Store Review Canvas/Dim/Rating Card/Not Now Button"));
        RunFor(0.5);
    }
    EXPECT_TRUE(Screenshot("resumed.png"));

    // Every column face up: the offer comes after the first touch; the
    // auto-complete plays the stock and stops, and the HUD answers again.
    TapStock();
    AutoCompleteUntilItStops();
    EXPECT_TRUE(Screenshot("auto_complete_stopped.png"));
    ExpectHudResponds();
    EXPECT_TRUE(Active("HUD Canvas/HUD/Layout/GameItems/PowerUpsRight")) << "the power-ups come back";

    // The undo video on the resumed deal pays its allowance.
    WatchAVideoFor("Undo", PopUpId::addUndo, Hud().countAdsHitUndo, GameData::Instance().levelRewardedUndo);
    EXPECT_GT(Hud().countAdsHitUndo, 0);
}

}  // namespace
}  // namespace links_e2e
