#pragma once
// One prize wheel image: a fixed 12 s chain of three rotation tweens that
// ends on a random one of twelve stops, the wheel sounds, and on the stop the
// prize of the sector under the pointer.
//
// The wheel turns about the back axis (0, 0, -1), so a positive turn lowers
// its z angle. The main turn also takes up the start angle's offset from a
// sector boundary, so every spin ends in the middle of a sector (z = 15
// modulo 30) whatever angle the wheel started at; the angle is brought back
// into [0, 360) when the chain ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class WheelSpinRotation : public engine::Component {
public:
    static constexpr float totalDuration = 12.0f;
    static constexpr float anticipationDuration = 0.8f;
    static constexpr float aligningDuration = 3.0f;
    static constexpr float anticipationRotation = 30.0f;
    static constexpr float baseRotation = 360.0f;
    static constexpr int baseRevolutions = 6;
    static constexpr float aligningAmount = 15.0f;
    static constexpr float aligningRotation = 5.0f;
    static constexpr float kSectorDegrees = 30.0f;
    static constexpr float kLoopSoundDelay = anticipationDuration + 0.501f - 0.1f;
    static constexpr float kLastSoundDelay = totalDuration - anticipationDuration - aligningDuration - 2.0f;
    static constexpr float kReSpinOfferDelay = 3.3f;

    bool reSpin = false;
    // Stop of the running (or last) spin: k of 0..11, and 30 * k.
    int stop = 0;
    float addedRotation = 0;
    bool isSpinning() const { return spinning_; }

    void StartSpin(bool isRespin);
    void WheelSpin(bool isRespin);
    void endSpin();
    // The prize of the sector under the pointer, added to the wallet.
    int CalculateWheelBonus();
    int CalculateReSpinWheelBonus();
    void PlayLastSpinSound();
    void ShowWheelReSpin();

    // Label 1..12 for a z angle by the ranges (0, 30] -> 1 ... (330, 360] -> 12;
    // 0 for an angle in no range (exactly 0).
    static int SectorForAngle(float zDegrees);
    // The wheel's z angle in [0, 360).
    float Angle() const;

private:
    int Payout(bool respinWheel);

    bool spinning_ = false;
    engine::Tween tween_;
};
