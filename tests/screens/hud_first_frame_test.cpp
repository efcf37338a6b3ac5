// The home screen as built, before its first frame opens the unlock gates:
// nothing the gates may keep locked shows as open.
#include "ScreensFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/UICanvas.h"
#include "screens/HUDController.h"

using Quenbrook::Controllers::HUDController;

class HomeFirstFrame : public ScreensTest {};

TEST_F(HomeFirstFrame, IsBuiltWithTheLockedLayout) {
    auto* root = engine::ui::UICanvas::CreateRoot("HUD Canvas", 5);
    HUDController* hud = HUDController::BuildForScene("Homepage", root);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->DCUnlockedText->activeSelf()) << "DAILY CHALLENGE";
    EXPECT_TRUE(hud->DCLockedText->activeSelf());
    EXPECT_TRUE(hud->DcBtnChain->activeSelf());
    ASSERT_GT(hud->buttonsAction.size(), 1u);
    EXPECT_FALSE(hud->buttonsAction[1]->interactable()) << "the daily-challenge button";
    EXPECT_FALSE(hud->eventNotification->activeSelf()) << "the event badge";
    EXPECT_FALSE(hud->eventNotification_placeholder->activeSelf());
}
