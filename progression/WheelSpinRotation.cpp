/*
 * Turns a prize wheel through three chained tweens and pays the sector it stops on. StartSpin
 * blocks input, WheelSpin draws the stop, and each finished tween starts the next until the last
 * calls endSpin. That pays through Payout, using the label texts held by WheelSpinController, and
 * then has the controller reset its buttons. The spinning_ flag covers the whole chain, and the
 * controller tests it before it starts a spin.
 */
#include "progression/WheelSpinRotation.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "progression/MetaGameHooks.h"
#include "progression/RewardTextReader.h"
#include "progression/RewardWallet.h"
#include "progression/WheelSpinController.h"
#include "rules/state/GameData.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"

using Quenbrook::Managers::SoundsManger;
using Quenbrook::Progression::RewardWallet;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::RewardTextReader;
using Quenbrook::Utilites::SoundSettings;

namespace {

// fmod keeps the sign, so -30 stays -30 and becomes 330 here. A tiny negative value can round up
// to exactly 360 in the addition, which the last test turns into 0.
float Normalized(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

}  // namespace

float WheelSpinRotation::Angle() const {
    return Normalized(transform().eulerAngles().z);
}

int WheelSpinRotation::SectorForAngle(float zDegrees) {
    // Written as a negated comparison so that NaN also gives 0. Upper edges belong to their
    // sector: 15 and 30 give 1, 31 gives 2.
    if (!(zDegrees > 0.0f) || zDegrees > 360.0f) return 0;
    return static_cast<int>(std::ceil(zDegrees / kSectorDegrees));
}

void WheelSpinRotation::StartSpin(bool isRespin) {
    if (auto* u = UtilityCanvas::instance()) u->BlockAllInputs();
    spdlog::info("WheelSpinRotation.StartSpin called");
    WheelSpin(isRespin);
}

void WheelSpinRotation::WheelSpin(bool isRespin) {
    reSpin = isRespin;
    spinning_ = true;
    stop = engine::Random::Range(0, 12);
    addedRotation = kSectorDegrees * static_cast<float>(stop);

    // Turns about (0, 0, -1): a turn of +d is a z change of -d.
    engine::Transform& t = transform();
    // With the constants this is 2160 + 30k + 30 - 10 = 2180 + 30k degrees. From z = 0 and k = 0
    // the chain goes +30, -2180, +5, in total -2145, which is 15 modulo 360: the middle of sector
    // 1. With k = 1 it ends at 345, in sector 12.
    const float mainTurn = baseRotation * baseRevolutions + addedRotation + anticipationRotation -
                           (aligningAmount - aligningRotation);
    // 12 - 0.8 - 3 leaves 8.2 s, so the main turn ends 9 s after the start.
    const float mainDuration = totalDuration - anticipationDuration - aligningDuration;

    // Every callback resolves this handle again, since the wheel can be destroyed between two
    // tweens.
    engine::ObjectHandle<WheelSpinRotation> self(this);
    tween_ = engine::Tweens::RotateBy(t, anticipationRotation, anticipationDuration)
                 .SetEase(engine::Ease::OutQuad)
                 .OnStart([self] {
                     auto* w = self.get();
                     if (!w) return;
                     if (auto* s = SoundsManger::instance()) {
                         const auto& clips = SoundSettings::Instance();
                         s->PlayAudioClip(clips.spinInitiated);
                         s->PlayAudioClip(clips.spinningWheelStart);
                         s->PlayLoopSound(clips.spinningWheelMidLoop, kLoopSoundDelay);
                     }
                     // The delay comes to 6.2 s, so the loop sound gives way to the end sound
                     // while the main turn is still slowing down.
                     w->Invoke("PlayLastSpinSound", kLastSoundDelay, [self] {
                         if (auto* x = self.get()) x->PlayLastSpinSound();
                     });
                 })
                 .OnComplete([self, mainTurn, mainDuration] {
                     auto* w = self.get();
                     if (!w) return;
                     // Whatever the start angle, end mid-sector.
                     const float offset =
                         std::fmod(Normalized(w->transform().localRotation()), kSectorDegrees);
                     // The offset is what the wheel stood past a sector boundary. A start at 45 is
                     // at 75 after the first tween, so 15 is added to the turn; with k = 0 the
                     // wheel ends at 45 again. The stop therefore counts from the starting sector.
                     w->tween_ = engine::Tweens::RotateBy(w->transform(), -(mainTurn + offset), mainDuration)
                                     .SetEase(engine::Ease::InOutQuad)
                                     .OnComplete([self] {
                                         auto* x = self.get();
                                         if (!x) return;
                                         x->tween_ = engine::Tweens::RotateBy(
                                                         x->transform(), aligningRotation, aligningDuration)
                                                         .SetEase(engine::Ease::InOutQuad)
                                                         .OnComplete([self] {
                                                             if (auto* y = self.get()) y->endSpin();
                                                         });
                                     });
                 });
}

void WheelSpinRotation::PlayLastSpinSound() {
    if (auto* s = SoundsManger::instance()) {
        s->StopLoopingSound();
        s->PlayAudioClip(SoundSettings::Instance().spinningWheelEnd);
    }
}

void WheelSpinRotation::endSpin() {
    transform().SetLocalRotation(Normalized(transform().localRotation()));
    spinning_ = false;
    auto* controller = WheelSpinController::Instance();
    int prize;
    if (reSpin) {
        prize = CalculateReSpinWheelBonus();
    } else {
        // Only a normal spin leads to a respin offer, so a respin cannot offer another one.
        if (!GameData::Instance().forcePlayGameAfterFeatureTutorial && controller)
            controller->ShowDelayedWheelReSpin(kReSpinOfferDelay);
        prize = CalculateWheelBonus();
    }
    RewardWallet::GainedCoinsText(prize);
    if (MetaGameHooks::ShowBonusGained) {
        MetaGameHooks::ShowBonusGained();
    } else if (auto* u = UtilityCanvas::instance()) {
        u->UnBlockAllInputs();  // no popup to release the lock later
    }
    if (controller) controller->ResetWheelSpinBtns();
}

// The visible label decides the amount; the parsed table is used only when that text object is
// gone. Without a controller, or at an angle of exactly 0, the prize is 0 and is still passed to
// the wallet and returned.
int WheelSpinRotation::Payout(bool respinWheel) {
    const int label = SectorForAngle(Angle());
    int prize = 0;
    if (label > 0) {
        auto* controller = WheelSpinController::Instance();
        const auto* text = controller
                               ? (respinWheel ? controller->reSpinRewards
                                              : controller->rewards)[static_cast<std::size_t>(label - 1)]
                                     .get()
                               : nullptr;
        if (text) {
            prize = RewardTextReader::ReadAmount(text->text());
        } else if (controller) {
            prize =
                (respinWheel ? controller->wheelReSpinRewards : controller->wheelSpinRewards).Reward(label);
        }
    }
    RewardWallet::addToInventory(prize);
    return prize;
}

int WheelSpinRotation::CalculateWheelBonus() {
    return Payout(false);
}

int WheelSpinRotation::CalculateReSpinWheelBonus() {
    return Payout(true);
}

void WheelSpinRotation::ShowWheelReSpin() {
    if (MetaGameHooks::ShowWheelReSpin) MetaGameHooks::ShowWheelReSpin();
}
