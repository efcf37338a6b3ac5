// The progression popups as a scene has them: the registry with its shells
// filled, the HUD's buttons leading to them, the experience and level-up
// popups after a win, the bonus-gained sequence, and headless pictures.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UITestDriver.h"
#include "progression/CalenderController.h"
#include "progression/CoinsController.h"
#include "progression/DailyBonusController.h"
#include "progression/ExpBarFillAnimator.h"
#include "progression/LevelController.h"
#include "progression/MetaGameHooks.h"
#include "progression/MetaPanels.h"
#include "progression/MetaPopups.h"
#include "progression/ProfileManager.h"
#include "progression/RewardsController.h"
#include "progression/StatsManager.h"
#include "progression/WheelSpinController.h"
#include "progression/WheelSpinRotation.h"
#include "screens/HUDController.h"
#include "screens/PopUpManager.h"
#include "wheel_bonus_fixture.h"

namespace {

using engine::ui::UITestDriver;
using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;
using Quenbrook::Progression::MetaPopups;

// Takes the place of a scene's button handling and keeps the presses in order as "popup/button",
// for example "levelUp/Continue", so a test can check both which button reported and how often.
struct Links : Quenbrook::Progression::MetaPopUpLinks {
    std::vector<std::string> buttons;
    void OnPopUpButton(const std::string& popup, const std::string& button) override {
        buttons.push_back(popup + "/" + button);
    }
};

// Tests set the saved state through G(), call Scene to build the objects, then drive popups
// through the returned manager. The pieces installed with the popups are reached through made,
// which stays empty until Scene has run.
class MetaPopupsTest : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        Quenbrook::Managers::PlayerPrefManager::Get();  // a first run's "Setting"
        G().CurrentLevel = 5;
        // PopUpLinks is handed the address of a member, so the binding must be taken back before
        // this fixture is destroyed. TearDown does that first.
        Quenbrook::Controllers::PopUpLinks::Bind(&links);
        engine::GameObject::Create(Quenbrook::Managers::SoundsManger::kObjectName)
            ->AddComponent<Quenbrook::Managers::SoundsManger>();
        UtilityCanvas::CreateSceneObject();
    }
    void TearDown() override {
        Quenbrook::Controllers::PopUpLinks::Bind(nullptr);
        MetaTest::TearDown();
    }

    // The scene's progression components, HUD and registry, as the scenes build them.
    PopUpManager& Scene(const std::string& name) {
        // The stats, coins and level components are made before the HUD and the popups, so they
        // already exist when InstallMetaPopups fills the shells. FirstFrame comes last, when the
        // whole scene is in place.
        engine::GameObject::Create("StatsManager")->AddComponent<Quenbrook::Managers::StatsManager>();
        engine::GameObject::Create(CoinsController::kObjectName)->AddComponent<CoinsController>();
        engine::GameObject::Create(LevelController::kObjectName)->AddComponent<LevelController>();
        Quenbrook::Controllers::HUDController::BuildForScene(
            name, engine::ui::UICanvas::CreateRoot("HUD Canvas", 5));
        auto& mgr = PopUpManager::BuildForScene(name, engine::ui::UICanvas::CreateRoot("PopUp Canvas", 10));
        made = Quenbrook::Progression::InstallMetaPopups(mgr);
        FirstFrame();
        return mgr;
    }
    // A tap where the object is drawn now (layout groups included).
    static bool Press(const std::string& path) {
        engine::ui::UICanvas::ForceUpdateCanvases();
        return UITestDriver::Press(path);
    }
    // A null object counts as not shown, and an active object under an inactive parent does too,
    // because the whole chain of parents is asked.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static std::string TextOf(const engine::ObjectHandle<engine::ui::Text>& t) {
        // An empty handle gives a text that no test expects, so the comparison fails with a
        // readable message where reading through the handle would crash.
        return t ? t->text() : std::string("<missing>");
    }

    Links links;
    MetaPopups made;
};

constexpr const char* kFeatures = "HUD Canvas/HUD/Layout/Features/";

TEST_F(MetaPopupsTest, EachHomeButtonOpensItsPopupWithItsContent) {
    Remote({{"daily_challenge_ending", "20301231"}});
    G().showAvatarIsUnlockedDone = true;
    G().TutorialDeck = false;
    G().PlayedDecks.assign(6, "deck");  // past the decks that keep the daily challenge closed
    auto& mgr = Scene("Homepage");
    struct Case {
        std::string button;
        PopUpId popup;
        std::function<void()> content;
    };
    // Each row ties a HUD button to the popup it must open and to a check of that popup's content.
    // The lambdas read made and mgr by reference and run while the popup is open.
    const Case cases[] = {
        {std::string(kFeatures) + "Wheel", PopUpId::WheelSpin,
         [&] {
             EXPECT_TRUE(Shown(&made.wheel->wheelSpinRotation->gameObject()));
             // The labels count from 0 but the rewards from 1, so label 0 must show Reward(1).
             EXPECT_EQ(TextOf(made.wheel->rewards[0]),
                       std::to_string(made.wheel->wheelSpinRewards.Reward(1)));
             EXPECT_TRUE(Shown(mgr.PopupTopHUDCoinBack.get()));
         }},
        {std::string(kFeatures) + "DailyBonus", PopUpId::DailyBonus,
         [&] {
             EXPECT_TRUE(Shown(made.dailyBonus->ClaimBtn.get()));
             EXPECT_EQ(made.dailyBonus->AmountShownForDay(1), 10);
         }},
        {"HUD Canvas/HUD/Layout/Profile", PopUpId::playerProfile,
         [&] {
             EXPECT_TRUE(Shown(&made.profile->playerNameInput->gameObject()));
             EXPECT_EQ(made.profile->playerNameInput->text(), "Player");
             EXPECT_FALSE(made.profile->avatarList.empty());
         }},
        {"HUD Canvas/HUD/Layout/DailyChallenge", PopUpId::DailyChallenge,
         [&] {
             EXPECT_EQ(made.calendar->Days.size(), 15u);  // 1 to 15 March are open
             EXPECT_EQ(TextOf(made.calendar->MonthLabel), "March 2026");
             EXPECT_TRUE(Shown(&made.rewards->TrophyEnabled->gameObject()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Press(c.button));
        EXPECT_TRUE(mgr.IsOpen(c.popup));
        c.content();
        // The registry row holds a pointer to the manager's own close method, so the popup is
        // closed by the method registered for it. Closing before the next round also keeps one
        // popup from covering the next button.
        const auto& close = PopUpManager::Row(c.popup).close;
        (mgr.*close)();
        Run(0.2);
        EXPECT_FALSE(mgr.IsOpen(c.popup));
    }
    // One icon set: the HUD's buttons carry the controllers' status pieces.
    EXPECT_EQ(engine::GameObject::Find("WheelIcon"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DailyBonusIcon"), nullptr);
    EXPECT_EQ(made.wheel->WheelIconBtn->gameObject().name(), "Wheel");
}

TEST_F(MetaPopupsTest, LockedFeatureButtonsShowTheirLockedPopups) {
    // Overrides the level 5 from SetUp. Both features open at level 1, so level 0 is the one level
    // below the limit. In the table the first id must open and the second must stay closed.
    G().CurrentLevel = 0;
    auto& mgr = Scene("Homepage");
    const std::pair<const char*, std::pair<PopUpId, PopUpId>> cases[] = {
        {"Wheel", {PopUpId::wheelSpinIsLocked, PopUpId::WheelSpin}},
        {"DailyBonus", {PopUpId::dailyBonusIsLocked, PopUpId::DailyBonus}},
    };
    for (const auto& [name, popups] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Press(std::string(kFeatures) + name));
        EXPECT_TRUE(mgr.IsOpen(popups.first));
        EXPECT_FALSE(mgr.IsOpen(popups.second));
        const auto& close = PopUpManager::Row(popups.first).close;
        (mgr.*close)();
    }
    EXPECT_TRUE(Shown(made.wheel->ChainedIcon.get()));
    EXPECT_EQ(TextOf(made.dailyBonus->LockedText), "Unlocks at Level 1");
}

TEST_F(MetaPopupsTest, BonusGainedShowsTheGainAndClosesTheBonusAfterThreeSeconds) {
    G().Coins = 50;
    auto& mgr = Scene("Homepage");
    ASSERT_TRUE(Press(std::string(kFeatures) + "DailyBonus"));
    ASSERT_TRUE(Press("PopUp Canvas/PopUp Manager/DailyBonus/Panel/DailyBonusPopup/ClaimBtn"));
    EXPECT_TRUE(mgr.IsOpen(PopUpId::BonusGained));
    EXPECT_TRUE(UtilityCanvas::instance()->IsInputBlocked());
    EXPECT_EQ(TextOf(CoinsController::Instance()->GainedBonusCoinsText), "+10");
    // The coins are added at the claim, 50 + 10 = 60, while the popup is still up. The three
    // seconds that follow are for showing the gain only.
    EXPECT_EQ(G().Coins, 60);
    // The two runs stand on either side of the three-second limit: at 2.8 seconds both popups are
    // still open, and at 3.2 both are closed and input is free again.
    Run(2.8);
    EXPECT_TRUE(mgr.IsOpen(PopUpId::BonusGained));
    EXPECT_TRUE(mgr.IsOpen(PopUpId::DailyBonus));
    Run(0.4);
    EXPECT_FALSE(mgr.IsOpen(PopUpId::BonusGained));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::DailyBonus));
    EXPECT_FALSE(Shown(mgr.PopupTopHUDCoinBack.get()));
    EXPECT_FALSE(UtilityCanvas::instance()->IsInputBlocked());
    EXPECT_EQ(TextOf(CoinsController::Instance()->TopHUDCoinAndBackText), "60");
    // The claim marked the day and the home icon counts down to midnight.
    EXPECT_TRUE(Shown(made.dailyBonus->TimerBackdrop.get()));
    // The time left to midnight is 3 hours and 59 minutes, so the fixture's local time is just
    // past 20:00.
    EXPECT_EQ(TextOf(made.dailyBonus->TimerIconText), "03h:59m");
}

TEST_F(MetaPopupsTest, ExperiencePopupFillsTheBarToTheWinsExperience) {
    G().CurrentLevel = 4;
    // Level 4 needs 20 points. The win gives 10, plus 5 for the best score, so the bar goes from 4
    // of 20 to 19 of 20, one point short of a new level.
    G().CurrentLevelXP = 4;  // 20 % of 20
    auto& mgr = Scene("GamePlay");
    Run(2.0);
    auto* lc = LevelController::Instance();
    // The record flag must be set before OnLevelComplete, which reads it when it adds up the gain.
    // Set later, the win would be worth 10 and not 15.
    lc->isNewBestScore = true;
    lc->OnLevelComplete();  // 10 + 5
    mgr.ShowExpGain();
    EXPECT_EQ(TextOf(lc->EXPPresentationPopupText), "15 EXP");
    EXPECT_TRUE(Shown(lc->NewBestScoreObject.get()));
    EXPECT_FALSE(Shown(lc->NewBestTimeObject.get()));
    EXPECT_EQ(lc->ExpPopupCenterImage->sizeDelta().y, 580);
    // Shown from where the bar stood before the gain ...
    EXPECT_FLOAT_EQ(made.expBar->CurrentRight(), ExpBarFillAnimator::ConvertPercentageToRightValue(20));
    EXPECT_EQ(TextOf(made.expBar->expText), "20%");
    Run(1.5 + 1.6);
    // ... to 19 of 20.
    EXPECT_NEAR(made.expBar->CurrentRight(), ExpBarFillAnimator::ConvertPercentageToRightValue(95), 0.5f);
    EXPECT_EQ(TextOf(made.expBar->expText), "95%");
    EXPECT_EQ(TextOf(lc->levelNumberGameComplete), "4");
    EXPECT_TRUE(Shown(mgr.PopupTopHUD.get()));
    mgr.CloseEXPGain();
    EXPECT_FALSE(Shown(mgr.PopupTopHUD.get()));
}

TEST_F(MetaPopupsTest, LevelUpPopupAtTheThresholdShowsTheNewLevelAndContinues) {
    G().CurrentLevel = 4;
    // 15 + 10 = 25 passes the 20 that level 4 needs. The level rises to 5 and the 5 points left
    // over are kept, not lost.
    G().CurrentLevelXP = 15;
    auto& mgr = Scene("GamePlay");
    auto* lc = LevelController::Instance();
    lc->OnLevelComplete();  // 25 of 20
    ASSERT_TRUE(G().newLevelAchieved);
    // The popups follow the order after a win: experience first, then level-up once the first is
    // closed.
    mgr.ShowExpGain();
    Run(3.5);
    mgr.CloseEXPGain();
    mgr.ShowLevelUp();
    EXPECT_EQ(G().CurrentLevel, 5);
    EXPECT_EQ(G().CurrentLevelXP, 5);
    EXPECT_EQ(TextOf(lc->levelNumberLevelUpPopup), "Level 5");
    auto* unlocks = engine::GameObject::Find("PopUp Canvas/PopUp Manager/levelUp/Panel/Unlocks");
    ASSERT_NE(unlocks, nullptr);
    EXPECT_EQ(unlocks->GetComponent<engine::ui::Text>()->text(), "Unlocked: Events");
    ASSERT_TRUE(Press("PopUp Canvas/PopUp Manager/levelUp/Panel/ContinueBtn"));
    EXPECT_FALSE(mgr.IsOpen(PopUpId::levelUp));
    // The press must both close the popup and reach the bound links, and must do so exactly once.
    EXPECT_EQ(links.buttons, std::vector<std::string>{"levelUp/Continue"});
}

TEST_F(MetaPopupsTest, PaidAvatarThroughTheRegistryIsChargedOnceAndKept) {
    G().showAvatarIsUnlockedDone = true;
    G().Coins = 1000;
    auto& mgr = Scene("Homepage");
    // The loop keeps the last coin-locked avatar it finds. The -1 stays if there is none, and the
    // assert below then stops the test before it is used as an index.
    int coinAvatar = -1;
    for (int i = 0; i < static_cast<int>(G().avatarData.size()); ++i)
        if (G().avatarData[static_cast<std::size_t>(i)].lockType == ProfileManager::kCoinLock) coinAvatar = i;
    ASSERT_GE(coinAvatar, 0);
    const int price = G().avatarData[static_cast<std::size_t>(coinAvatar)].coinPrice;
    mgr.ShowPlayerProfile();
    auto* badge = made.profile->avatarList[static_cast<std::size_t>(coinAvatar)].coinRequirementOverlay.get();
    badge->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(mgr.IsOpen(PopUpId::purchaseAvatarPopup));
    auto* unlock = made.profile->coinPurchaseButton.get();
    ASSERT_TRUE(Shown(&unlock->gameObject()));
    // The handler is invoked directly, so the second call arrives even though the first has closed
    // the popup. The guard against paying twice must therefore be in the purchase itself.
    unlock->onClick.Invoke();
    unlock->onClick.Invoke();  // a second tap on the closing popup pays nothing more
    EXPECT_FALSE(mgr.IsOpen(PopUpId::purchaseAvatarPopup));
    EXPECT_EQ(G().Coins, 1000 - price);
    Restart();
    EXPECT_EQ(G().Coins, 1000 - price);
    // After the restart the check uses a newly built panel, not the old one in made, so the unlock
    // has to come from saved state.
    auto again = Quenbrook::Progression::BuildProfilePanel(&canvas_->transform());
    FirstFrame();
    EXPECT_FALSE(again.manager->IsLocked(coinAvatar));
}

// The hooks are static and outlive the scene, while what they call belongs to it. They must be
// empty once the manager's object is destroyed, or a later call would reach dead objects.
// DestroyImmediate lets the test check this without running a frame.
TEST_F(MetaPopupsTest, HooksEndWithTheirScene) {
    auto& mgr = Scene("Homepage");
    EXPECT_TRUE(MetaGameHooks::ShowBonusGained);
    EXPECT_TRUE(CalenderController::CloseDailyChallenge);
    engine::DestroyImmediate(&mgr.gameObject());
    EXPECT_FALSE(MetaGameHooks::ShowBonusGained);
    EXPECT_FALSE(MetaGameHooks::ShowPurchaseAvatar);
    EXPECT_FALSE(CalenderController::CloseDailyChallenge);
}

// ---- pictures --------------------------------------------------------------------

class MetaPictures : public MetaPopupsTest {
protected:
    void SetUp() override {
        MetaPopupsTest::SetUp();
        ASSERT_TRUE(renderer.InitHeadless(720, 1280));
    }
    void TearDown() override {
        // The renderer goes down before the base class clears the scene, the reverse of the order
        // in SetUp.
        renderer.Shutdown();
        MetaPopupsTest::TearDown();
    }
    void Shot(const std::string& name) {
        // Layout is brought up to date first, so the picture shows the objects where they belong
        // now. A failed assert in here leaves this helper only; the test itself goes on to its
        // next picture.
        engine::ui::UICanvas::ForceUpdateCanvases();
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        ASSERT_TRUE(engine::ui::UICanvas::Screenshot(renderer, path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // With a renderer every frame draws: pictures step in coarse frames.
    static constexpr double kPictureFrame = 1.0 / 8.0;
    engine::render::Renderer renderer;
};

TEST_F(MetaPictures, HomePopups) {
    Remote({{"daily_challenge_ending", "20301231"}});
    G().showAvatarIsUnlockedDone = true;
    G().Coins = 240;
    G().DailyRewardCount = 2;
    // The last claim was on 14 March, the day before the fixture's date, with two rewards taken,
    // so the next daily bonus is ready to claim for the pictures below.
    G().LastDailyReward = LocalStamp(2026, 3, 14, 18, 0, 0);
    G().CompleteChallenges = {{"20260302", 1}, {"20260303", 2}, {"20260305", 3}, {"20260309", 4},
                              {"20260310", 5}, {"20260311", 6}, {"20260312", 7}, {"20260313", 8}};
    auto& mgr = Scene("Homepage");
    Run(0.3, kPictureFrame);
    Shot("meta_home.png");

    mgr.ShowDailyBonus();
    Run(0.3, kPictureFrame);
    Shot("meta_daily_bonus.png");
    made.dailyBonus->claim();
    Run(0.5, kPictureFrame);
    Shot("meta_bonus_gained.png");
    // Together with the 0.5 seconds above this makes 3.5, past the three seconds after which the
    // bonus popups close themselves. Otherwise they would still be open in the profile picture.
    Run(3.0, kPictureFrame);

    mgr.ShowPlayerProfile();
    Run(0.3, kPictureFrame);
    Shot("meta_profile.png");
    // The popup is filled for avatar 4 before it is shown, because showing it takes no avatar of
    // its own.
    made.profile->UpdatePurchaseAvatarPopup(4);
    made.profile->ShowPurchaseAvatar();
    Run(0.3, kPictureFrame);
    Shot("meta_purchase_avatar.png");
    made.profile->ClosePurchaseAvatar();
    mgr.ClosePlayerProfile();

    G().selectedDate = Quenbrook::Utilites::DateTime::Today();
    mgr.ShowDailyChallenge();
    made.calendar->CreateCurrentMonthYear(2026, 3);
    Run(1.1, kPictureFrame);
    Shot("meta_calendar.png");
    mgr.CloseDailyChallenge();

    mgr.ShowTropyRoom(0);
    Run(0.3, kPictureFrame);
    Shot("meta_trophy_room.png");
    mgr.CloseTropyRoom();

    mgr.ShowWheelSpin();
    made.wheel->Spin(false);
    Run(5.0, kPictureFrame);
    // Five seconds in, the wheel must still be turning. If it had stopped, the picture would show
    // a result and not a spin, so the test ends here.
    ASSERT_TRUE(made.wheel->wheelSpinRotation->isSpinning());
    Shot("meta_wheel_mid_spin.png");
}

TEST_F(MetaPictures, ExperienceAndLevelUp) {
    G().CurrentLevel = 4;
    G().CurrentLevelXP = 12;
    auto& mgr = Scene("GamePlay");
    Run(2.0, kPictureFrame);
    auto* lc = LevelController::Instance();
    // Both records are set, so the win gives 10 + 5 + 5 = 20 points and 12 + 20 = 32 passes the
    // limit of 20. Both pictures can then come from a single win.
    lc->isNewBestScore = lc->isNewBestTime = true;
    lc->OnLevelComplete();  // 20: 32 of 20
    mgr.ShowExpGain();
    Run(2.2, kPictureFrame);
    Shot("meta_exp_gain.png");
    // With the 2.2 seconds above this makes 3.7, longer than the 3.1 after which the experience
    // test finds the bar at its end, so the popup is not closed halfway through filling.
    Run(1.5, kPictureFrame);
    mgr.CloseEXPGain();
    mgr.ShowLevelUp();
    Run(0.5, kPictureFrame);
    Shot("meta_level_up.png");
}

}  // namespace
