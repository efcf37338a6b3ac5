#pragma once
// Glides a card view to a point under another view by critically damped
// smoothing (MovementManager's smoothing time), holding the shared input lock
// while a game is started; or makes it follow the pointer while dragged.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Quenbrook::Table {

class TableView;

class CardMove : public engine::Component {
public:
    enum class MoveType { None = 0, Clicked = 1, Drag = 2 };

    struct MovingObj {
        int id = 0;
        engine::ObjectHandle<engine::GameObject> target;
        engine::ObjectHandle<engine::GameObject> destination;
        engine::ObjectHandle<engine::GameObject> cardOrigin;
        engine::Vector3 velocity{};
        // Landing point in the destination's local space.
        engine::Vector3 offset{};
        std::function<void()> onFinish;
        // Seconds to wait before the glide starts (the deal's pacing).
        float delay = 0;
    };

    TableView* table = nullptr;
    std::optional<MovingObj> card;
    engine::Vector3 startPosition{};
    MoveType moveType = MoveType::None;
    bool isStillMoving = false;
    // Landing offset of the last glide that arrived (its offset may change on the way).
    engine::Vector3 arrivedOffset{};

    // Starts a glide, replacing any running one.
    void Move(int id, engine::GameObject& selectedCard, engine::GameObject& destinationCard,
              engine::Vector3 offset, std::function<void()> onFinish, engine::GameObject* cardOrigin,
              float delay = 0);
    void MoveDragCard(bool move);
    // Runs the arrival action; the mode goes back to None first, so the action may glide again.
    void TriggerFinish();
    // Drops a running glide without its arrival action.
    void Stop();
    bool IsGliding() const { return moveType == MoveType::Clicked && card.has_value(); }
    // The glide still waits for its start.
    bool IsWaiting() const { return IsGliding() && card->delay > 0; }

    void Update() override;
    // A card removed mid-glide gives the input lock back.
    void OnDestroy() override;
};

}  // namespace Quenbrook::Table
