// A player's journey through the assembled game: the home screen of a new
// player says when the daily challenge opens, and a level reached by a win
// is kept when the player leaves the table at once.
#include "tests/e2e/links_fixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/state/GameData.h"

namespace links_e2e {
namespace {

using Quenbrook::Utilites::GameData;

constexpr const char* kHomeDaily = "HUD Canvas/HUD/Layout/DailyChallenge";

// The caption the home screen's daily-challenge button shows, empty when none.
std::string DailyCaption() {
    for (const char* label : {"Locked", "Text"}) {
        auto* go = engine::GameObject::Find(std::string(kHomeDaily) + "/" + label);
        if (go && go->activeInHierarchy())
            if (auto* text = go->GetComponent<engine::ui::Text>()) return text->text();
    }
    return {};
}

TEST_F(LinksGame, JourneyNewPlayerSeesWhenTheDailyChallengeOpens) {
    BootToHome();
    ASSERT_EQ(GameData::Instance().CurrentLevel, 0);
    EXPECT_EQ(DailyCaption(), "Unlocks at Level 4");
    auto* daily = engine::GameObject::Find(kHomeDaily);
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->GetComponent<engine::ui::Button>()->interactable());
    ASSERT_TRUE(engine::ui::UITestDriver::Press(kHomeDaily));
    RunFor(0.5);
    EXPECT_FALSE(PopUpOpen(PopUpId::DailyChallenge)) << "open: " << OpenPopUps();
    EXPECT_TRUE(Screenshot("journey_home_daily_locked.png"));
}

TEST_F(LinksGame, JourneyLeavingRightAfterAWinKeepsTheNewLevel) {
    BootToHome();
    PlayFromHome();
    ASSERT_EQ(GameData::Instance().CurrentLevel, 0);
    ASSERT_EQ(GameData::Instance().CurrentLevelXP, 0);
    Controller().DeveloperWinGame();  // the win sequence of a completed deal
    ASSERT_TRUE(RunUntil([] {
        auto* skip = engine::GameObject::Find("Win Anim Skip Input Screen");
        return skip && skip->activeInHierarchy();
    }, 10));
    ASSERT_TRUE(engine::ui::UITestDriver::Press("Win Anim Skip Input Screen"));
    ASSERT_TRUE(RunUntil([] { return PopUpOpen(PopUpId::expGain); }, 1)) << "open: " << OpenPopUps();
    Quit();  // the window is closed while the experience is shown

    BootToHome();
    EXPECT_EQ(GameData::Instance().CurrentLevel, 1) << "the first win's 10 EXP reach level 1";
    EXPECT_EQ(GameData::Instance().CurrentLevelXP, 0);
    EXPECT_EQ(DailyCaption(), "Unlocks at Level 4");
}

}  // namespace
}  // namespace links_e2e
