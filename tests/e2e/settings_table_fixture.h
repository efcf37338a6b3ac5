#pragma once
// The links fixture with the settings popup at hand and the table's top row
// (stock, waste, foundations) read from the drawn piles.
#include "tests/e2e/links_fixture.h"

#include <string>

#include "engine/ui/Image.h"
#include "table/CardItemView.h"

namespace links_e2e {

using engine::ui::UITestDriver;

inline constexpr const char* kSettingsButton = "HUD Canvas/HUD/Layout/BottomBar/Settings";

inline engine::GameObject& PileObject(const CardItem& pile) {
    auto* view = Quenbrook::Table::TableView::instance()->ViewOf(pile);
    EXPECT_NE(view, nullptr) << "pile " << pile.Id;
    return view->gameObject();
}
inline float LocalX(const CardItem& pile) {
    return PileObject(pile).transform().localPosition().x;
}
inline float WorldX(engine::GameObject& go) {
    return go.transform().position().x;
}

// Stock, waste and foundations 1..4 where the table lays them out now.
struct TopRow {
    float stock, waste, foundation[4];
};
inline TopRow ReadTopRow() {
    auto& model = Quenbrook::Table::TableView::instance()->Model();
    TopRow row{LocalX(model.GetStockStack()), LocalX(model.GetWasteStack()), {}};
    for (int i = 0; i < 4; ++i) row.foundation[i] = LocalX(*model.GetFoundationStacks()[static_cast<size_t>(i)]);
    return row;
}

// Right hand with the draw-one waste, and the left-hand mirror of it.
inline void ExpectRightHanded(const TopRow& row, float wasteX) {
    EXPECT_FLOAT_EQ(row.stock, 462);
    EXPECT_FLOAT_EQ(row.waste, wasteX);
    const float expected[4] = {-459, -302, -144, 13.99997f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row.foundation[i], expected[i], 0.01f) << "foundation " << i;
}
inline void ExpectLeftHanded(const TopRow& row) {
    EXPECT_FLOAT_EQ(row.stock, -462);
    EXPECT_FLOAT_EQ(row.waste, -313) << "the left-handed waste in both draw modes";
    const float expected[4] = {-13.99997f, 144, 302, 459};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(row.foundation[i], expected[i], 0.01f) << "foundation " << i;
}

// Every card of a pile lies over its pile's place.
inline void ExpectCardsOnTheirPile(const CardItem& pile) {
    auto* table = Quenbrook::Table::TableView::instance();
    const float x = WorldX(PileObject(pile));
    for (CardItem* card : pile.getChildCardsList())
        if (auto* view = table->ViewOf(*card))
            EXPECT_NEAR(WorldX(view->gameObject()), x, 0.5f) << "card " << card->Id << " on pile " << pile.Id;
}

class SettingsOnTable : public LinksGame {
protected:
    // A later run: the store's rating prompt may greet the player within a few seconds.
    void Relaunch() {
        ASSERT_NO_FATAL_FAILURE(BootToHome());
        // Its "Not now" button lies 290 units below the centre.
        constexpr engine::Vector2 kNotNow{0, -290};
        auto prompt = [&] {
            auto hit = UITestDriver::HitAt(kNotNow);
            for (auto* go = hit.gameObject; go; go = go->parent())
                if (go->name() == "Not Now Button") return true;
            return false;
        };
        if (RunUntil(prompt, 6)) {
            UITestDriver::Tap(kNotNow);
            ASSERT_TRUE(RunUntil([&] { return !prompt(); }, 2));
            RunFor(0.5);
        }
    }
    void OpenSettings() {
        ASSERT_TRUE(UITestDriver::Press(kSettingsButton));
        RunFor(0.3);
        ASSERT_TRUE(PopUpOpen(PopUpId::settings));
    }
    void Choose(const std::string& button) {
        ASSERT_TRUE(UITestDriver::WouldHit(button)) << button << " is on the open popup";
        ASSERT_TRUE(UITestDriver::Press(button));
        RunFor(0.2);
    }
    void CloseSettings() {
        PopUpManager::Instance()->CloseSettings();
        RunFor(0.3);
    }
    static std::string SpriteName(const std::string& path) {
        auto* go = engine::GameObject::Find(path);
        auto* image = go ? go->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->sprite().name : std::string("<none>");
    }
    static Quenbrook::Table::CardItemView& FirstOpenColumnCard() {
        auto& table = Table();
        for (CardItem* column : table.Model().GetTableuStacks())
            if (CardItem* top = column->getLastChildCard(); top && top->isOppened) return *table.ViewOf(*top);
        ADD_FAILURE() << "no face-up column card";
        return *table.ViewOf(*table.Model().GetTableuStacks()[0]);
    }
};

}  // namespace links_e2e
