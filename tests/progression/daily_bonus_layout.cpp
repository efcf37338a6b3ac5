// The daily bonus popup inside the registry's panel: its content starts at the
// top of the inset, and day 7 shows its coin and amount as one centred group.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/MetaPanels.h"
#include "wheel_bonus_fixture.h"

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class DailyBonusLayout : public metatest::MetaTest {};

// Searches direct children only and returns the first match. A null parent gives null, so lookups
// can be chained and checked together afterwards, as is done for Day7, Coin and Reward.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    for (int i = 0; parent && i < parent->transform().childCount(); ++i)
        if (auto& child = parent->transform().GetChild(i)->gameObject(); child.name() == name) return &child;
    return nullptr;
}

TEST_F(DailyBonusLayout, ContentStartsUnderTheHeaderAndDaySevenIsOneGroup) {
    auto* canvas = engine::ui::UICanvas::CreateRoot("PopUp Canvas", 10);
    auto* shell = engine::ui::UICanvas::CreateElement("Shell", &canvas->transform(), {}, {960, 1500});
    Quenbrook::Progression::PanelHost host;
    host.popup = &shell->transform();
    auto panel = Quenbrook::Progression::BuildDailyBonusPanel(&canvas->transform(), host);
    ASSERT_NE(panel.popup, nullptr);
    // No frame is run in this test, so the layout is forced before any world rectangle is read.
    engine::ui::UICanvas::ForceUpdateCanvases();
    const auto inset = engine::ui::RectOf(*panel.popup).worldRect();

    auto* subtitle = Child(panel.popup, "Subtitle");
    ASSERT_NE(subtitle, nullptr);
    const auto line = engine::ui::RectOf(*subtitle).worldRect();
    // yMax is the upper edge, so the difference is the gap between the top of the inset and the
    // top of the subtitle.
    EXPECT_LT(inset.yMax() - line.yMax(), 60) << "no empty band above the first line";

    auto* day7 = Child(panel.popup, "Day7");
    auto* coin = Child(day7, "Coin");
    auto* reward = Child(day7, "Reward");
    ASSERT_TRUE(day7 && coin && reward);
    auto* text = reward->GetComponent<engine::ui::Text>();
    // A known amount, so that the measured width belongs to a real text.
    text->SetText("+30");
    const auto tile = engine::ui::RectOf(*day7).worldRect();
    const auto coinRect = engine::ui::RectOf(*coin).worldRect();
    const auto textRect = engine::ui::RectOf(*reward).worldRect();
    // The amount starts just right of the coin, on its line.
    const float textLeft = text->alignment() == engine::ui::TextAnchor::MiddleLeft
                               ? textRect.xMin()
                               : textRect.center().x - text->preferredWidth() / 2;
    // Compares the text itself, not its rectangle, which may be wider: centred text 80 wide around
    // x = 300 starts at 260.
    EXPECT_GE(textLeft, coinRect.xMax()) << "the amount does not run into the coin";
    EXPECT_LT(textLeft - coinRect.xMax(), 50) << "the amount sits beside its coin";
    EXPECT_NEAR(textRect.center().y, coinRect.center().y, 1) << "one line";
    // Midpoint between the coin's left edge and the text's right edge: a coin starting at 100 and
    // a text 80 wide starting at 160 give (100 + 160 + 80) / 2 = 170.
    const float groupMid = (coinRect.xMin() + textLeft + text->preferredWidth()) / 2;
    EXPECT_NEAR(groupMid, tile.center().x, 40) << "the group is centred in the tile";
}

}  // namespace
