#pragma once
// One call that flies coins (or XP stars) across the screen when something is
// paid, for code that has no emitter of its own in the scene:
//
//   CoinFly::Play(claimButton, coinCounter, 8, [] { /* counter may count up */ });
//   CoinFly::Play({0, -300}, {240, 880}, 10, nullptr);      // canvas points
//
// It builds a one-off CoinsEmitterFX on a canvas above the popups, holds the
// scene's input lock while the coins fly (when the scene has one), runs
// onArrive when the last coin lands and removes itself afterwards.
#include <functional>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class CoinsEmitterFX;

struct CoinFlyOptions {
    float emitDelay = 0.15f;  // before the first coin leaves
    bool xp = false;          // stars instead of coins
    float coinSize = 84;      // canvas units
};

class CoinFly {
public:
    static constexpr const char* kCanvasName = "CoinFly Canvas";
    static constexpr int kSortingOrder = 900;  // above popups, below the input lock

    // count < 1 flies nothing and runs onArrive at once. Returns the emitter (for tests).
    static CoinsEmitterFX* Play(engine::Vector2 from, engine::Vector2 to, int count,
                                std::function<void()> onArrive, CoinFlyOptions options = {});
    // From and to the centres of two UI objects; a missing object flies nothing.
    static CoinsEmitterFX* Play(engine::GameObject* from, engine::GameObject* to, int count,
                                std::function<void()> onArrive, CoinFlyOptions options = {});
};
