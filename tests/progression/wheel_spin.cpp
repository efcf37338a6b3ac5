// Prize wheel spin: the sector under the pointer, the 12 s tween chain on the
// virtual clock with its sounds, the stop in the middle of a sector, payout.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "progression/MetaPanels.h"
#include "progression/WheelSpinController.h"
#include "progression/WheelSpinRotation.h"
#include "wheel_bonus_fixture.h"

using Quenbrook::Progression::BuildWheelPanel;
using Quenbrook::Progression::WheelPanel;

namespace {

TEST(WheelSector, AngleToLabelTable) {
    struct Case {
        float angle;
        int label;
    } cases[] = {
        {0.0f, 0},    {0.01f, 1},   {15.0f, 1},   {30.0f, 1},   {30.01f, 2},  {45.0f, 2},
        {60.0f, 2},   {90.0f, 3},   {105.0f, 4},  {150.0f, 5},  {165.0f, 6},  {180.0f, 6},
        {195.0f, 7},  {225.0f, 8},  {255.0f, 9},  {285.0f, 10}, {315.0f, 11}, {330.0f, 11},
        {330.5f, 12}, {345.0f, 12}, {360.0f, 12}, {-1.0f, 0},   {361.0f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(WheelSpinRotation::SectorForAngle(c.angle), c.label) << c.angle;
}

TEST(WheelSector, ChainConstants) {
    // Net turn 2145 + 30k: 15 degrees modulo 30.
    const float main = WheelSpinRotation::baseRotation * WheelSpinRotation::baseRevolutions +
                       WheelSpinRotation::anticipationRotation -
                       (WheelSpinRotation::aligningAmount - WheelSpinRotation::aligningRotation);
    EXPECT_FLOAT_EQ(main, 2180.0f);
    EXPECT_FLOAT_EQ(main - WheelSpinRotation::anticipationRotation - WheelSpinRotation::aligningRotation,
                    2145.0f);
    EXPECT_NEAR(WheelSpinRotation::kLoopSoundDelay, 1.201f, 1e-6);
    EXPECT_NEAR(WheelSpinRotation::kLastSoundDelay, 6.2f, 1e-6);
}

class WheelSpin : public metatest::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        AddSceneServices();
        panel = BuildWheelPanel(&canvas_->transform());
        c = panel.controller;
        FirstFrame();
    }
    double PlayedAt(const std::string& clip, bool loop = false) const {
        for (const auto& r : engine::audio::AudioSystem::Instance().Record())
            if (r.clip == clip && r.loop == loop &&
                (r.kind == engine::audio::PlayRecord::Kind::Play ||
                 r.kind == engine::audio::PlayRecord::Kind::OneShot))
                return r.time - start;
        return -1;
    }
    static float Mod(float a, float m) {
        float r = std::fmod(a, m);
        return r < 0 ? r + m : r;
    }

    WheelPanel panel;
    WheelSpinController* c = nullptr;
    double start = 0;
};

// One normal spin against the clock: sounds at 0 s, the loop from 1.2 s, the
// end clip at 6.2 s, the main turn over at 9.0 s, payout at 12.0 s, the
// respin offer at 15.3 s.
TEST_F(WheelSpin, TimelineOfOneSpin) {
    int gained = 0;
    MetaGameHooks::ShowBonusGained = [&] { ++gained; };
    engine::audio::AudioSystem::Instance().ClearRecord();
    start = engine::Time::unscaledTimeAsDouble;
    panel.wheel->transform().SetLocalRotation(0.0f);  // on a boundary: the plain chain
    const float angle0 = panel.wheel->Angle();
    c->Spin(false);
    EXPECT_TRUE(UtilityCanvas::instance()->isBlocking);
    EXPECT_FALSE(c->SpinBtn->interactable());

    const double frame = kFrame + 1e-9;
    Run(0.5);
    EXPECT_NEAR(PlayedAt("spinInitiated"), 0.0, frame);
    EXPECT_NEAR(PlayedAt("spinningWheelStart"), 0.0, frame);
    Run(1.0);
    EXPECT_NEAR(PlayedAt("spinningWheelMidLoop", true), 1.201, 2 * frame);
    Run(5.0);
    EXPECT_NEAR(PlayedAt("spinningWheelEnd"), 6.2, 2 * frame);

    // 0.8 s back swing + 8.2 s main turn: 5 degrees short of the stop.
    Run(9.0 - 6.5 + 2 * kFrame);
    const float stopAngle = Mod(angle0 - 2145.0f - panel.wheel->addedRotation, 360.0f);
    EXPECT_NEAR(Mod(panel.wheel->Angle() - stopAngle + 5.0f, 360.0f), 0.0f, 0.05f);

    Run(11.9 - 9.0 - 2 * kFrame);
    EXPECT_EQ(G().Coins, 0);
    EXPECT_EQ(gained, 0);
    Run(0.2);
    EXPECT_EQ(gained, 1);
    const int label = WheelSpinRotation::SectorForAngle(panel.wheel->Angle());
    EXPECT_NEAR(panel.wheel->Angle(), stopAngle, 1e-3);
    EXPECT_EQ(G().Coins, c->wheelSpinRewards.Reward(label));
    EXPECT_TRUE(c->SpinBtn->interactable());

    Run(15.2 - 12.1);
    EXPECT_FALSE(panel.reSpinOffer->activeSelf());
    Run(0.2);
    EXPECT_TRUE(panel.reSpinOffer->activeSelf());
}

// From 0 degrees stop k ends at 15 - 30k; from anywhere else the stop is
// still mid-sector, and over many spins every label comes up.
TEST_F(WheelSpin, EveryStopIsMidSectorAndEveryLabelOccurs) {
    G().forcePlayGameAfterFeatureTutorial = true;
    engine::Random::Seed(12);
    std::map<int, int> labels;
    panel.wheel->transform().SetLocalRotation(7.0f);  // an editor angle off the grid
    for (int i = 0; i < 240; ++i) {
        const bool fromZero = i % 2 == 0;
        if (fromZero) panel.wheel->transform().SetLocalRotation(0.0f);
        panel.wheel->StartSpin(false);
        Run(WheelSpinRotation::totalDuration + 0.5, 0.25);
        ASSERT_FALSE(panel.wheel->isSpinning());
        const float a = panel.wheel->Angle();
        ASSERT_NEAR(Mod(a, 30.0f), 15.0f, 1e-3) << "spin " << i;
        if (fromZero) {
            ASSERT_NEAR(a, Mod(15.0f - 30.0f * panel.wheel->stop, 360.0f), 1e-3);
        }
        ++labels[WheelSpinRotation::SectorForAngle(a)];
    }
    ASSERT_EQ(labels.size(), 12u);
    for (const auto& [label, n] : labels) {
        EXPECT_GE(n, 8) << "label " << label;
        EXPECT_LE(n, 35) << "label " << label;
    }
}

TEST_F(WheelSpin, PayoutReadsTheLabelUnderThePointer) {
    c->rewards[3]->SetText("<b>77</b>");
    panel.wheel->transform().SetLocalRotation(105.0f);
    EXPECT_EQ(panel.wheel->CalculateWheelBonus(), 77);
    EXPECT_EQ(G().Coins, 77);
    panel.reSpinWheel->transform().SetLocalRotation(-15.0f);  // 345: label 12
    EXPECT_EQ(panel.reSpinWheel->CalculateReSpinWheelBonus(), 250);
    panel.wheel->transform().SetLocalRotation(360.0f);  // exactly 0: in no range
    EXPECT_EQ(panel.wheel->CalculateWheelBonus(), 0);
    EXPECT_EQ(G().Coins, 77 + 250);
}

TEST_F(WheelSpin, AfterTheWheelTutorialNoRespinOffer) {
    G().forcePlayGameAfterFeatureTutorial = true;
    c->Spin(false);
    Run(16.0);
    EXPECT_GT(G().Coins, 0);
    EXPECT_FALSE(panel.reSpinOffer->activeSelf());
    EXPECT_FALSE(UtilityCanvas::instance()->isBlocking) << "no popup registry: the lock is released at once";
}

}  // namespace
