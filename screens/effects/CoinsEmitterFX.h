#pragma once
// Coins (or XP tokens) flying one after another from `from` to `to`, with a
// burst where each lands, while the shared input lock is held.
//
// Timing of a flight (EmitCoins): coin i leaves at emitDelay + 0.1 i s and
// lands 0.6 s later (ease-in-bounce); 1 s after the last landing the input
// lock is released and the showHideObjects are hidden. With the defaults the
// last coin lands at 2.5 s and input returns at 3.5 s.
//
// The pool is made once, on the first frame the fields are set (Awake, Start
// or the first flight), as numberOfCoins copies of coinTemplate under this
// object, each hidden at `from`.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

class UtilityCanvas;

class CoinsEmitterFX : public engine::Component {
public:
    static constexpr float kCoinSpacing = 0.1f;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kReleaseSeconds = 1.0f;

    bool isXP = false;
    engine::ObjectHandle<engine::GameObject> coinTemplate;
    engine::ObjectHandle<engine::GameObject> from, to;
    engine::ObjectHandle<engine::render::ParticleSystem> destinationFX;
    int numberOfCoins = 10;
    float emitDelay = 1.0f;
    std::vector<engine::ObjectHandle<engine::GameObject>> showHideObjects;
    std::vector<engine::ObjectHandle<engine::GameObject>> coins;
    engine::ObjectHandle<UtilityCanvas> utilityCanvas;
    bool isCoinPoolGenerated = false;
    bool destinationFXExists = false;

    // Run when the last coin of a flight lands, and when the flight has ended
    // (input released). Set by code that starts one-off flights.
    std::function<void()> onLastCoinLanded;
    std::function<void()> onFlightEnded;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // A flight 0.3 s from now.
    void EnableCoins();
    void EmitCoins();
    // Plays "menu" and switches the object off and on (an XP emitter then flies again).
    void RestartEmitter();

    void GenerateCoinPool();
    void ShowObjects();
    void HideObjects();
    void PlayCoinSounds();
    void AnimateCoins();
    void UnBlockAllInputs();

    bool isFlying() const { return flying_; }

private:
    void Setup();
    void Landed(engine::GameObject* coin, bool last);

    bool setUp_ = false;
    bool flying_ = false;
    bool holdsLock_ = false;
};
