// The effects a built home screen gets, and the spin button's shine under the wheel tutorial.
#include <gtest/gtest.h>

#include "ftut_fixture.h"
#include "screens/effects/ButtonAnimation.h"
#include "screens/effects/InGameFxManager.h"
#include "screens/effects/SceneEffects.h"
#include "screens/effects/UIEmphasizingAnimation.h"

namespace ftut {
namespace {

using engine::GameObject;

TEST_F(TutorialTest, HomeScreenEffectsAttachByName) {
    hudtest::GameData::Instance().forceWheelSpinTutorial = true;
    BuildScene("Homepage", false);
    engine::DestroyImmediate(spinButton->GetComponent<ShinyEffectAnimator>());
    SceneEffects::AttachForScene("Homepage");
    ASSERT_NE(InGameFxManager::Instance(), nullptr);
    Frames(1);

    auto* play = GameObject::Find("HUD Canvas/HUD/Layout/Play");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->GetComponent<ButtonAnimation>(), nullptr);
    EXPECT_NE(play->GetComponent<ShinyEffectAnimator>(), nullptr);
    ASSERT_NE(hud->eventButton.get(), nullptr);
    EXPECT_NE(hud->eventButton->GetComponent<UIEmphasizingAnimation>(), nullptr);
    auto* shine = spinButton->GetComponent<ShinyEffectAnimator>();
    ASSERT_NE(shine, nullptr);

    // A press on the play button zooms it (no tutorial runs on it).
    engine::ui::UITestDriver::Frames(1);
    play->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(play->GetComponent<ButtonAnimation>()->isAnimationPlaying);

    // The wheel tutorial's spin turns the spin button's shine off.
    ASSERT_EQ(manager->currentTutorial(), "wheel");
    TapTheTapPoint();
    Frames(1);
    EXPECT_TRUE(shine->isAnimationOn);
    TapTheTapPoint();
    EXPECT_FALSE(shine->isAnimationOn);
}

}  // namespace
}  // namespace ftut
