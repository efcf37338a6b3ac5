#pragma once
// The glide smoothing time of the kind of move under way (deal, stock, a
// player's move, undo, hint, auto-complete). One per table scene.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Quenbrook::Table {

class MovementManager : public engine::Component {
public:
    enum class Speed { Deal = 0, Deck = 1, Move = 2, Undo = 3, Hint = 4, AutoComplete = 5 };

    // The live manager of the table scene, or null.
    static MovementManager* instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Records the type and takes its smoothing time; an unknown value only records the type.
    void SetMovingSpeed(Speed speed);
    void SetMovingSpeed(int speed) { SetMovingSpeed(static_cast<Speed>(speed)); }
    float GetDistanceMove() const { return distMove; }
    float GetSmoothSpeed() const { return smoothTimeMove; }

    // Smoothing time in use (seconds of the critically damped glide).
    float smoothTimeMove = 10.0f;
    // A glide ends once the card is this close to its target (canvas units).
    float distMove = 5.0f;
    Speed currentSpeedType = Speed::Move;

    float speedDeal = 0.05f;
    float speedDeck = 0.1f;
    float speedMove = 0.07f;
    float speedUndo = 0.07f;
    float speedHint = 0.1f;
    float speedAutoComplete = 0.05f;

private:
    static inline engine::ObjectHandle<MovementManager> instance_;
};

}  // namespace Quenbrook::Table
