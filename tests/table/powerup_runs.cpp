// Whole shuffle and wand uses on a dealt table with the real game controller,
// on the virtual clock: every card kept once, the table and input given back;
// and headless pictures of a shuffle mid-flight and a wand lift (written to
// the system's temporary folder).
#include <map>
#include <set>
#include <sstream>

#include "controller_fixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/CoinsController.h"
#include "rules/logic/QuenbrookEngine.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "table/powerups/MagicWand.h"
#include "table/powerups/PowerUpController.h"
#include "table/powerups/PowerUpHooks.h"
#include "table/powerups/PowerUpsBuilder.h"
#include "table/powerups/ShufflePowerUp.h"

namespace controller_test {
namespace {

using Quenbrook::Controllers::PowerUpController;
using Quenbrook::Utilites::MagicWand;
using Quenbrook::Utilites::PowerUpHooks;
using Quenbrook::Utilites::ShufflePowerUp;

// Fixture for whole power-up uses. A test opens the scene with the components on it, starts a use
// through the controller, moves the virtual clock on with Run and then reads the table again.
class PowerUpRuns : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        PowerUpHooks::Reset();
        // Records the moment at which the clip is due, now plus its delay, in the order the clips
        // were requested. At time 2.0 with a delay of 0.4 the entry reads 2.4.
        PowerUpHooks::PlaySound = [this](const std::string& clip, float delay) {
            sounds.push_back({engine::Time::time + delay, clip});
        };
        // The counters are static and survive from one test to the next, so a later check for
        // exactly one use needs them back at zero.
        PowerUpController::wandUsed = PowerUpController::shuffleUsed = 0;
    }
    void TearDown() override {
        // The sound hook captures this fixture, so it is removed while the fixture still exists.
        PowerUpHooks::Reset();
        ControllerFixture::TearDown();
    }

    // The scene with the three power-up components on the table.
    void OpenWithPowerUps() {
        // The scene comes first because both Bind calls need its table. The 1000 coins cover
        // either price the tests expect: 150 for a shuffle (850 left) and 100 for a wand (900
        // left).
        OpenScene();
        G().Coins = 1000;
        powerObjects.push_back(engine::GameObject::Create(CoinsController::kObjectName));
        powerObjects.back()->AddComponent<CoinsController>();
        powerObjects.push_back(engine::GameObject::Create(PowerUpController::kObjectName));
        controller = &powerObjects.back()->AddComponent<PowerUpController>();
        powerObjects.push_back(engine::GameObject::Create(ShufflePowerUp::kObjectName));
        shuffle = &powerObjects.back()->AddComponent<ShufflePowerUp>();
        shuffle->Bind(*table);
        powerObjects.push_back(engine::GameObject::Create(MagicWand::kObjectName));
        wand = &powerObjects.back()->AddComponent<MagicWand>();
        wand->Bind(*table);
        Run(0.1);
    }
    void DropPowerUps() {
        for (auto* go : powerObjects) engine::Destroy(go);
        powerObjects.clear();
    }

    // Every card of the piles as "id=rank/suit", and the count of distinct identities.
    std::map<int, std::pair<int, int>> Identities() {
        // Keyed by card id, so a card that has dropped out of the piles shows as a map smaller
        // than 52. Two maps compare equal only when each id still has the same rank and suit.
        std::map<int, std::pair<int, int>> out;
        for (const auto& [pile, cards] : Model().SnapshotPiles())
            for (const auto& [id, open] : cards) {
                auto& card = Model().getCardById(id);
                out[id] = {card.Rank, card.Suit};
            }
        return out;
    }
    // Counts different rank and suit pairs. If a shuffle gave two ids the same face, the map would
    // still hold 52 ids but this would return 51 or less.
    static size_t Distinct(const std::map<int, std::pair<int, int>>& ids) {
        std::set<std::pair<int, int>> seen;
        for (const auto& [id, identity] : ids) seen.insert(identity);
        return seen.size();
    }
    // Collects the cards whose faces a shuffle must not change: the open ones in the columns, and
    // foundation cards whichever way they lie.
    std::vector<CardItem*> FaceUpTableauAndFoundation() {
        std::vector<CardItem*> out;
        for (auto* pile : Model().tableuStacks)
            for (auto* c : pile->getChildCardsList())
                if (c->isOppened) out.push_back(c);
        for (auto* pile : Model().foundationStacks)
            for (auto* c : pile->getChildCardsList()) out.push_back(c);
        return out;
    }
    float TableAlpha() { return shuffle->stackCanvasGroup->alpha(); }

    struct Sound {
        float at;
        std::string clip;
    };
    std::vector<Sound> sounds;
    std::vector<engine::GameObject*> powerObjects;
    PowerUpController* controller = nullptr;
    ShufflePowerUp* shuffle = nullptr;
    MagicWand* wand = nullptr;
};

TEST_F(PowerUpRuns, PaidShuffleGivesNewFacesAndGivesTheTableBack) {
    OpenWithPowerUps();
    // Five draws put cards on the waste, so the shuffle has a waste to exchange as well. The 0.6 s
    // lets one draw finish before the next tap.
    for (int i = 0; i < 5; ++i) {
        TapStock();
        Run(0.6);
    }
    const auto before = Identities();
    ASSERT_EQ(before.size(), 52u);
    std::map<int, std::pair<int, int>> keptFaces;
    // Faces are copied by id, because the shuffle rewrites rank and suit on the same card objects
    // and a kept pointer would show the new values.
    for (auto* c : FaceUpTableauAndFoundation()) keptFaces[c->Id] = {c->Rank, c->Suit};
    const auto wasteTop = Model().GetWasteStack().getLastChildCard()->Id;
    const size_t undoBefore = vm->Executor().Count();
    // A fixed seed makes the new order the same on each run, which the check for changed
    // identities relies on.
    shuffle->nextSeed = 7;

    // The checks up to the first Run happen without any time passing: the charge, the input lock,
    // the hidden table and the seven column copies must be in place as soon as the call returns.
    controller->OnCoinShuffle();
    EXPECT_EQ(G().Coins, 850);
    EXPECT_TRUE(shuffle->IsShowing());
    EXPECT_TRUE(lock->IsInputBlocked());
    EXPECT_FLOAT_EQ(TableAlpha(), 0.0f);
    EXPECT_EQ(shuffle->tableauCopies.size(), 7u);
    // At 1.5 s the face-up copies already stand by, but the shuffle is still under way. The next
    // run brings the total to 7.5 s, by which time it must have ended.
    Run(1.5);
    EXPECT_TRUE(shuffle->areAllFacedUpCardsInStandbyPosition);
    EXPECT_TRUE(shuffle->IsShowing());

    Run(6.0);
    EXPECT_FALSE(shuffle->IsShowing());
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_FLOAT_EQ(TableAlpha(), 1.0f);
    // No flying copy may stay behind on the effects layer once the real table is visible again.
    EXPECT_EQ(shuffle->visualFXStack->transform().childCount(), 0);

    const auto after = Identities();
    ASSERT_EQ(after.size(), 52u);
    EXPECT_EQ(Distinct(after), 52u);
    EXPECT_NE(after, before);
    for (const auto& [id, identity] : keptFaces) EXPECT_EQ(after.at(id), identity) << "card " << id;
    EXPECT_NE(after.at(wasteTop), before.at(wasteTop)) << "the waste shows the old stock faces";
    EXPECT_EQ(vm->Executor().Count(), undoBefore) << "cards keep their places, so undo stays";

    // The saved deal holds the new identities, every entry closed.
    std::istringstream line(G().deckData.at(0));
    std::string entry;
    int entries = 0;
    // Entries are separated by '*' and read as id:rank:suit:open, so "2:13:3:0" is card 2 with
    // rank 13, suit 3, closed. The pair is built as rank then suit to match the order used by
    // Identities.
    while (std::getline(line, entry, '*')) {
        ++entries;
        int id = 0, rank = 0, suit = 0, open = 1;
        ASSERT_EQ(std::sscanf(entry.c_str(), "%d:%d:%d:%d", &id, &rank, &suit, &open), 4) << entry;
        EXPECT_EQ(open, 0);
        EXPECT_EQ(std::make_pair(rank, suit), after.at(id)) << "card " << id;
    }
    EXPECT_EQ(entries, 52);

    // A restart deals the new identities.
    vm->OnRestartPressed();
    // Time for the new deal to finish. The comparison covers the whole map by id, so the restart
    // has to use the rewritten deal and not the one from before the shuffle.
    Run(5.0);
    EXPECT_EQ(Identities(), after);
    EXPECT_EQ(PowerUpController::shuffleUsed, 1);
    EXPECT_EQ(PlayerPrefManager::GetShuffleUsed(), 1);

    // Sounds: at once, when the face-up cards stand by, 0.4 s after the gathering, at the return.
    ASSERT_EQ(sounds.size(), 4u);
    // Only the order of the clips is compared: the shuffle sound opens and closes the sequence,
    // with two deal sounds between.
    EXPECT_EQ(sounds[0].clip, "deckSuffled");
    EXPECT_EQ(sounds[1].clip, "newGame");
    EXPECT_EQ(sounds[2].clip, "newGame");
    EXPECT_EQ(sounds[3].clip, "deckSuffled");
}

TEST_F(PowerUpRuns, ShuffleWithAnEmptyPhaseStillEnds) {
    OpenWithPowerUps();
    struct Case {
        const char* name;
        bool turnColumnsDown;
    };
    // Every column card face up: no identity changes, the stock alone flies.
    // Every column card face down: the face-up phase has no card at all.
    for (const Case c : {Case{"no face-down column card", false}, Case{"no face-up column card", true}}) {
        // The flag is inverted for openCard: false opens the column cards, true closes them. Both
        // cases use the same table, so the second starts from what the first left behind.
        for (auto* column : Model().tableuStacks)
            for (auto* card : column->getChildCardsList()) card->openCard(!c.turnColumnsDown);
        const auto before = Identities();
        controller->UseShuffle();
        Run(8.0);
        EXPECT_FALSE(shuffle->IsShowing()) << c.name;
        EXPECT_FALSE(lock->IsInputBlocked()) << c.name;
        EXPECT_FLOAT_EQ(TableAlpha(), 1.0f) << c.name;
        const auto after = Identities();
        EXPECT_EQ(Distinct(after), 52u) << c.name;
        // With no face-down column card there is nothing to exchange with, so each id must keep
        // its face. In the other case the faces may move, and only their uniqueness is checked.
        if (!c.turnColumnsDown) {
            EXPECT_EQ(after, before) << c.name;
        }
    }
}

TEST_F(PowerUpRuns, WandLiftsTheNeededAceFromTheMiddleOfTheStockOntoItsFoundation) {
    OpenWithPowerUps();
    // Without a command on the undo stack beforehand, the later check that the wand cleared it
    // would prove nothing.
    TapCard(*Model().tableuStacks[0]->getLastChildCard());  // a move on the undo stack
    Run(1.0);
    CardItem& ace = Card(WinnableCodes(), "Ad");
    ASSERT_EQ(ace.getRootCard(), &Model().GetStockStack());
    ASSERT_NE(ace.childCard(), nullptr) << "the ace lies mid-stock";
    // A pile is a chain of parent and child cards, with the child lying on top. The neighbours are
    // noted now because the lift must join them to each other once the ace leaves.
    CardItem* above = ace.childCard();
    CardItem* beneath = ace.getParentCard();
    const size_t stockBefore = Model().GetStockStack().getChildCardsList().size();
    ASSERT_EQ(wand->FindTargetHiddenCard(), &ace);

    controller->OnCoinWand();
    EXPECT_EQ(G().Coins, 900);
    EXPECT_TRUE(lock->IsInputBlocked());
    // Half a second in, the ace is open and belongs to no pile, while the stock is already linked
    // up again and one card shorter.
    Run(0.5);
    EXPECT_TRUE(ace.isOppened);
    EXPECT_EQ(ace.getParentCard(), nullptr) << "lifted";
    EXPECT_EQ(above->getParentCard(), beneath) << "re-linked without a gap";
    EXPECT_EQ(Model().GetStockStack().getChildCardsList().size(), stockBefore - 1);

    Run(3.0);
    EXPECT_TRUE(ace.CardInFoundationStack());
    EXPECT_EQ(Model().GetStockStack().getChildCardsList().size(), stockBefore - 1);
    EXPECT_EQ(Distinct(Identities()), 52u);
    EXPECT_EQ(Identities().size(), 52u);
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_FALSE(wand->IsRunning());
    EXPECT_FALSE(vm->Executor().HasCommands()) << "the wand clears undo";
    EXPECT_EQ(PowerUpController::wandUsed, 1);
    EXPECT_EQ(PlayerPrefManager::GetWandUsed(), 1);
    EXPECT_GT(vm->GetManagerLogic()->score, 0);
    // The logical board took the ace alone: its stock still holds the rest.
    auto& logicalDeck = vm->GetQuenbrook()->Data().GetHolder()[0].element;
    // The logical deck counts stock and waste together, so the expected size is the old stock
    // without the ace plus whatever lies on the waste.
    EXPECT_EQ(logicalDeck.size(), stockBefore - 1 + Model().GetWasteStack().getChildCardsList().size());
    // The stock still draws.
    TapStock();
    Run(0.6);
    EXPECT_TRUE(Model().GetWasteStack().hasChildCard());
}

TEST_F(PowerUpRuns, WandWaitsOutARefusedFlipAndLiftsTheBottomCardOfAColumn) {
    // The deck has to be written before the scene opens, since the deal uses it.
    WriteDeckFile("g_config.txt", {DeckLine(SmallCodes())});
    OpenWithPowerUps();
    // Column 6 is ~Ah ~Qs ~2h ~3h ~4h 9h: the hearts ace lies on the container.
    CardItem& ace = Card(SmallCodes(), "Ah");
    CardItem& queen = Card(SmallCodes(), "Qs");
    // Index 5 is column 6 counted from one. The pile itself is a CardItem, so it can be the parent
    // of the lowest card.
    CardItem* column = Model().tableuStacks[5];
    ASSERT_EQ(wand->FindTargetHiddenCard(), &ace);
    G().isGameStarted = true;
    Quenbrook::RulesContext::Current().sim_lock = true;  // the stock's flip holds its lock
    controller->UseWand();
    // The refused flip must not hold up the lift: the ace is still closed, yet the queen already
    // rests on the container. Releasing the lock afterwards lets the ace turn.
    Run(0.3);
    EXPECT_FALSE(ace.isOppened) << "the flip was refused";
    EXPECT_EQ(queen.getParentCard(), column) << "the card above slides onto the container";
    Quenbrook::RulesContext::Current().sim_lock = false;
    Run(1.0);
    EXPECT_TRUE(ace.isOppened) << "turned when the lift ended";
    Run(3.0);
    EXPECT_TRUE(ace.CardInFoundationStack());
    // Column 6 started with six cards; only the ace has left it.
    EXPECT_EQ(column->getChildCardsList().size(), 5u);
    EXPECT_EQ(Identities().size(), 52u);
    EXPECT_FALSE(lock->IsInputBlocked());
}

TEST_F(PowerUpRuns, WandWithNothingToLiftChargesNothingAndLeavesInputFree) {
    OpenWithPowerUps();
    for (auto* column : Model().tableuStacks)
        for (auto* card : column->getChildCardsList()) card->openCard(true);
    // Empties the stock one card at a time from the top. Together with the opened columns this
    // leaves the wand no candidate, since waste cards do not count.
    while (Model().GetStockStack().hasChildCard()) {
        CardItem* top = Model().GetStockStack().getLastChildCard();
        Model().MoveCard(*top, *Model().GetWasteStack().getLastChildCard(), false);
        top->openCard(true);
    }
    // Both the coin path and the direct path are tried; neither may charge, count a use or leave
    // the input locked.
    controller->OnCoinWand();
    controller->UseWand();
    Run(2.0);
    EXPECT_EQ(G().Coins, 1000);
    EXPECT_EQ(PowerUpController::wandUsed, 0);
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_EQ(Identities().size(), 52u);
}

// Adds a headless renderer to the fixture. The picture tests check that a picture could be
// written, not what it shows.
class PowerUpScreenshots : public PowerUpRuns {
protected:
    void SetUp() override {
        PowerUpRuns::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(720, 1280));
        engine::ui::UICanvas::Install(&renderer);
    }
    void TearDown() override {
        // The canvas was installed with a pointer to the renderer, so it is uninstalled before the
        // renderer shuts down.
        engine::ui::UICanvas::Uninstall();
        renderer.Shutdown();
        PowerUpRuns::TearDown();
    }
    void Shot(const std::string& name) {
        auto path =
            (std::filesystem::temp_directory_path() / ("quenbrook-powerup-" + name + ".png")).string();
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
    }
    engine::render::Renderer renderer;
};

TEST_F(PowerUpScreenshots, ShuffleMidFlightAndWandLift) {
    OpenWithPowerUps();
    controller->UseShuffle();
    // Taken just before the 1.5 s mark at which the paid shuffle test finds the face-up cards
    // standing by; the second picture follows at 3.05 s.
    Run(1.45);
    Shot("shuffle-standby");
    Run(1.6);
    Shot("shuffle-gathered");
    Run(8.0);
    // The wand is used on the same table, so the shuffle must have ended or the wand pictures
    // would show the wrong state.
    ASSERT_FALSE(shuffle->IsShowing());
    controller->UseWand();
    Run(0.8);
    Shot("wand-lift");
    Run(3.0);
    Shot("wand-done");
}

// The scene as the builder lays it out with the real HUD and popups: the four
// buttons, the bound dialogue, the bubble beside the visible group.
TEST_F(PowerUpScreenshots, BuiltSceneOffersThePowerUpsThroughTheHudAndPopups) {
    OpenScene();
    G().Coins = 1000;
    auto* wallet = engine::GameObject::Create(CoinsController::kObjectName);
    wallet->AddComponent<CoinsController>();
    auto* hudRoot = engine::ui::UICanvas::CreateRoot("HUD Canvas", 5);
    auto* hud = Quenbrook::Controllers::HUDController::BuildForScene("Gameplay", hudRoot);
    if (auto* panel = hud->settingsPanel.get()) panel->SetActive(false);
    auto* popupRoot = engine::ui::UICanvas::CreateRoot("PopUp Canvas", 10);
    auto& popups = Quenbrook::Managers::PopUpManager::BuildForScene("GamePlay", popupRoot);
    // Built after the HUD and the popups, because the buttons and the dialogue checked below
    // belong to those.
    auto& built = Quenbrook::Utilites::PowerUpsBuilder::BuildForScene(*table);
    Run(0.5);

    for (auto* button : {&built.wandR, &built.shuffleR, &built.wandL, &built.shuffleL})
        ASSERT_TRUE(button->get() && button->get()->activeSelf());
    ASSERT_TRUE(built.MagicWandDialogueMessage);
    EXPECT_EQ(built.MagicWandDialogueMessage->text(), built.wandDialogue.text);
    EXPECT_NE(built.wandDialogue.text.find("Watch a Video Ad"), std::string::npos);
    ASSERT_TRUE(built.wandRewardedBtn && built.wandCoinBtn);
    // At first the dialogue offers the rewarded video and hides the coin button, even with 1000
    // coins in hand.
    EXPECT_TRUE(built.wandRewardedBtn->activeSelf());
    EXPECT_FALSE(built.wandCoinBtn->activeSelf());

    built.OnWandButton();
    Run(0.6);
    EXPECT_TRUE(popups.IsOpen(Quenbrook::Managers::PopUpId::useMagicWand));
    Shot("dialogue");
    EXPECT_TRUE(built.OnPopUpButton("useMagicWand", "Cancel"));
    Run(0.6);
    EXPECT_FALSE(popups.IsOpen(Quenbrook::Managers::PopUpId::useMagicWand));

    // Three stuck checks in a row bring up the bubble; a scale of 1 means it has finished growing.
    for (int i = 0; i < 3; ++i) built.CheckStuckStatus();
    Run(0.5);
    EXPECT_FLOAT_EQ(built.messageR->transform().localScale().x, 1.0f);
    Shot("bubble");

    // The power-ups go before the popups and HUD they are bound to, and time runs once more while
    // the canvas and renderer still exist.
    engine::Destroy(&built.gameObject());
    for (auto* go : {popupRoot, hudRoot, wallet}) engine::Destroy(go);
    Run(0.1);
}

}  // namespace
}  // namespace controller_test
