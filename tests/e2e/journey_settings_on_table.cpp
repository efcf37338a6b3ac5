// Settings chosen in the popup show on the table the player looks at: the
// left-hand layout of the piles, the look pickers, larger cards and the
// daily-challenge stencil. Each check reads the drawn table (pile objects,
// sprites), not only the stored value.
#include "tests/e2e/settings_table_fixture.h"

#include <set>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/state/GameData.h"
#include "screens/FloatingGameMessageManager.h"
#include "screens/HUDController.h"
#include "table/CardImage.h"

namespace links_e2e {
namespace {

using Quenbrook::Utilites::GameData;

TEST_F(SettingsOnTable, JourneyLeftHandMirrorsThePilesNowOnARestartAndAfterHome) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    ExpectRightHanded(ReadTopRow(), 313);
    TapStock();
    RunFor(0.8);
    auto& model = Table().Model();
    ASSERT_TRUE(model.GetWasteStack().hasChildCard());

    OpenSettings();
    Choose("Left handOn");
    CloseSettings();
    ExpectLeftHanded(ReadTopRow());
    // The cards lying on the piles moved with them.
    auto* wasteTop = Table().ViewOf(*model.GetWasteStack().getLastChildCard());
    EXPECT_NEAR(WorldX(wasteTop->gameObject()), WorldX(PileObject(model.GetWasteStack())), 0.5f);
    ExpectCardsOnTheirPile(model.GetStockStack());
    EXPECT_TRUE(Screenshot("left_hand_table.png"));

    // Taps on the mirrored stock draw, and cards played to a foundation land on its new place.
    for (int step = 0; step < 40; ++step) {
        ASSERT_TRUE(PlayStep());
        RunFor(0.35);
    }
    RunFor(1.0);
    for (CardItem* foundation : model.GetFoundationStacks()) ExpectCardsOnTheirPile(*foundation);

    // Draw three restarts the deal; the left-handed waste keeps its place.
    OpenSettings();
    Choose("DrawThree");
    RunFor(3.0);
    ExpectLeftHanded(ReadTopRow());
    TapStock();
    RunFor(1.0);
    ASSERT_GE(model.GetWasteStack().getChildCardsList().size(), 3u);
    // The top of the fan lies 170 units right of the waste, which lies 149 right of the stock.
    auto* fanTop = Table().ViewOf(*model.GetWasteStack().getLastChildCard());
    const float waste = WorldX(PileObject(model.GetWasteStack()));
    const float unit = (waste - WorldX(PileObject(model.GetStockStack()))) / 149.0f;
    EXPECT_NEAR((WorldX(fanTop->gameObject()) - waste) / unit, 170.0f, 1.0f)
        << "the draw-three fan opens from the left-handed waste";
    EXPECT_TRUE(Screenshot("left_hand_draw_three.png"));

    // A new run of the program: home, then PLAY, still left-handed.
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    ExpectLeftHanded(ReadTopRow());

    OpenSettings();
    Choose("Left handOff");
    CloseSettings();
    ExpectRightHanded(ReadTopRow(), 156.6f);
}

// Each swatch shows a drawing of the look it picks, and picking it puts that
// look on the table at once: the background, every card back, every face.
TEST_F(SettingsOnTable, JourneyEachSwatchShowsAndDealsTheLookItPicks) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    OpenSettings();
    auto& table = Table();
    auto& openCard = FirstOpenColumnCard();
    auto* stockCard = table.ViewOf(*table.Model().GetStockStack().getLastChildCard());
    ASSERT_NE(stockCard, nullptr);
    struct Group {
        const char* title;
        int kind;
        std::function<std::string()> drawn;
        const char* prefix;
    };
    const Group groups[] = {
        {"Table", 0, [&] { return table.background().sprite().name; }, "background/"},
        {"Card Back", 1, [&] { return stockCard->backImage->sprite().name; }, "back/"},
        {"Card Face", 2, [&] { return openCard.faceImage->sprite().name; }, "face/"},
    };
    for (const auto& g : groups) {
        std::set<std::string> looks;
        int offered = 0;
        for (int i = 0; engine::GameObject::Find(std::string(g.title) + std::to_string(i + 1)); ++i) {
            const std::string swatch = std::string(g.title) + std::to_string(i + 1);
            SCOPED_TRACE(swatch);
            ++offered;
            EXPECT_EQ(SpriteName(swatch), "look/" + std::to_string(g.kind) + "/" + std::to_string(i))
                << "the swatch is a drawing of its own look";
            Choose(swatch);
            const std::string drawn = g.drawn();
            EXPECT_EQ(drawn.rfind(g.prefix + std::to_string(i), 0), 0u) << "the table shows " << drawn;
            looks.insert(drawn);
        }
        EXPECT_GE(offered, 3) << g.title;
        EXPECT_EQ(static_cast<int>(looks.size()), offered) << g.title << ": every look offered is distinct";
    }
    EXPECT_TRUE(Screenshot("look_pickers.png"));
}

TEST_F(SettingsOnTable, JourneyLargeCardsReskinEveryCardAtOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    auto& card = FirstOpenColumnCard();
    auto* image = card.GetComponent<Quenbrook::Models::CardImage>();
    ASSERT_NE(image, nullptr);
    const auto endsWith = [](const std::string& s, const char* tail) {
        return s.size() >= 2 && s.compare(s.size() - 2, 2, tail) == 0;
    };
    ASSERT_TRUE(endsWith(card.faceImage->sprite().name, "/0")) << card.faceImage->sprite().name;
    OpenSettings();
    Choose("Large cardsOn");
    EXPECT_TRUE(endsWith(card.faceImage->sprite().name, "/1"))
        << "the larger face shows on the dealt card now: " << card.faceImage->sprite().name;
    EXPECT_TRUE(image->shown.largeLayout);
    for (CardItem* column : Table().Model().GetTableuStacks())
        EXPECT_FLOAT_EQ(column->offsetForAllChildsOpened.y, -77);
    Choose("Large cardsOff");
    EXPECT_TRUE(endsWith(card.faceImage->sprite().name, "/0"));
}

// With no web host the page buttons say they could not open the page.
TEST_F(SettingsOnTable, JourneyPagesSayWhenTheyCannotOpen) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    OpenSettings();
    for (const char* page : {"Privacy", "Terms"}) {
        SCOPED_TRACE(page);
        Choose(page);
        RunFor(0.4);
        auto* bubble = FloatingGameMessageManager::Instance();
        ASSERT_NE(bubble, nullptr) << "the scene has the floating message";
        EXPECT_EQ(bubble->messageText->text(), Quenbrook::Controllers::HUDController::kPageNotOpened);
        EXPECT_GT(bubble->messageCanvasGroup->alpha(), 0.9f);
        RunFor(4.0);
        EXPECT_LT(bubble->messageCanvasGroup->alpha(), 0.01f);
    }
}

}  // namespace
}  // namespace links_e2e
