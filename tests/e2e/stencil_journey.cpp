// The daily challenge's stencil on the table: its date, and its strength by
// the table background.
#include "tests/e2e/settings_table_fixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/state/GameData.h"
#include "screens/HUDController.h"

namespace links_e2e {
namespace {

using Quenbrook::Utilites::GameData;

// The daily challenge's stencil shows its date and follows the table background.
// Its own suite, run where its file links: after the deals that count their wins from zero
// (a daily challenge played earlier in the same test process adds to their count).
class DailyStencilOnTable : public SettingsOnTable {};

TEST_F(DailyStencilOnTable, JourneyDailyChallengeStencilShowsItsDateAndFollowsTheTable) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    // The calendar's play button on a chosen day.
    GameData::Instance().selectedDate = Quenbrook::Utilites::DateTime::FromYmd(2026, 3, 9);
    Quenbrook::Controllers::HUDController::instance()->OnDailyChallengePressed();
    RunFor(5.0);
    ASSERT_TRUE(GameData::Instance().isDailyChallenge);
    auto* stencil = engine::GameObject::Find("DailyChallengeStencil");
    ASSERT_NE(stencil, nullptr) << "the table carries the stencil";
    EXPECT_TRUE(stencil->activeInHierarchy());
    auto* image = stencil->GetComponent<engine::ui::Image>();
    ASSERT_GT(stencil->transform().childCount(), 0);
    auto* text = stencil->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_TRUE(image && text);
    EXPECT_EQ(text->text(), "03/09/2026");
    OpenSettings();
    for (int table : {2, 3, 2, 1}) {
        SCOPED_TRACE(table);
        Choose("Table" + std::to_string(table));
        const float alpha = (table == 2 ? 102.0f : 26.0f) / 255.0f;
        EXPECT_NEAR(image->color().a, alpha, 1e-4f);
        EXPECT_NEAR(text->color().a, alpha, 1e-4f);
    }
    CloseSettings();
    EXPECT_TRUE(Screenshot("stencil_blue_table.png"));
}

}  // namespace
}  // namespace links_e2e
