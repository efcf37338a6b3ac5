// Where the table's HUD puts its bars, seen on the reference canvas.
#include "engine/ui/RectTransform.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

engine::Rect WorldRect(engine::GameObject* go) {
    return go->GetComponent<engine::ui::RectTransform>()->worldRect();
}

// A banner at the bottom of the screen must leave every bottom-bar button whole: it is
// drawn over them and would take their taps.
TEST_F(HudTest, TheBannerAreaLeavesTheBottomBarsButtonsClear) {
    Build("Gameplay");
    const engine::Rect banner = WorldRect(hud->bannerAdsContainer.get());
    auto* bar = engine::GameObject::Find("Canvas/HUD/Layout/BottomBar");
    ASSERT_NE(bar, nullptr);
    int tiles = 0;
    for (const char* name : {"Settings", "NewGame", "DailyChallenge", "Hint", "Undo"}) {
        auto* tile = engine::GameObject::Find(std::string("Canvas/HUD/Layout/BottomBar/") + name);
        if (!tile) continue;
        ++tiles;
        EXPECT_GE(WorldRect(tile).yMin(), banner.yMax()) << name;
    }
    EXPECT_EQ(tiles, 5);
    EXPECT_GE(WorldRect(bar).yMin(), banner.yMax() - 0.5f);
}

}  // namespace
}  // namespace hudtest
