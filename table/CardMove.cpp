/*
 * Moves a card view each frame in one of two exclusive modes: gliding to a destination or
 * following the pointer. Move stores the glide and Update carries it through waiting, smoothing
 * and arrival, where TriggerFinish runs the stored action. Replacing, stopping or dragging a card
 * during a glide discards that action, so callers must not count on it running.
 */
#include "table/CardMove.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "table/InputLock.h"
#include "table/MovementManager.h"
#include "table/TableView.h"

namespace Quenbrook::Table {

using engine::Vector3;

void CardMove::Move(int id, engine::GameObject& selectedCard, engine::GameObject& destinationCard,
                    Vector3 offset, std::function<void()> onFinish, engine::GameObject* cardOrigin,
                    float delay) {
    MovingObj mo;
    mo.id = id;
    mo.target = &selectedCard;
    mo.destination = &destinationCard;
    mo.cardOrigin = cardOrigin;
    // The z part is dropped because glides take place in the z = 0 plane.
    mo.offset = {offset.x, offset.y, 0};
    mo.onFinish = std::move(onFinish);
    mo.delay = delay;
    card = std::move(mo);
    startPosition = transform().position();
    moveType = MoveType::Clicked;
}

void CardMove::MoveDragCard(bool move) {
    moveType = move ? MoveType::Drag : MoveType::None;
    if (move) card.reset();
}

void CardMove::TriggerFinish() {
    if (!card) return;
    // Taken out before `card` is cleared, which would destroy it, and called last because it may
    // fill `card` with a new glide.
    auto finish = std::move(card->onFinish);
    arrivedOffset = card->offset;
    card.reset();
    moveType = MoveType::None;
    if (finish) finish();
}

void CardMove::Stop() {
    card.reset();
    // A drag in progress keeps its mode.
    if (moveType == MoveType::Clicked) moveType = MoveType::None;
    isStillMoving = false;
}

void CardMove::OnDestroy() {
    if (isStillMoving && Utilites::GameData::Instance().isGameStarted) InputLock::UnBlockAllInputs();
}

void CardMove::Update() {
    if (moveType == MoveType::Drag) {
        if (table) {
            auto p = table->PointerPosition();
            transform().SetPosition({p.x, p.y, 0});
        }
        return;
    }
    if (moveType != MoveType::Clicked || !card) return;
    auto& data = Utilites::GameData::Instance();
    isStillMoving = true;
    // Repeated on every frame of the glide, the waiting time included.
    if (data.isGameStarted) InputLock::BlockAllInputs();
    if (card->delay > 0) {
        card->delay -= engine::Time::deltaTime;
        engine::App::RequestFrame();
        return;
    }
    engine::GameObject* destination = card->destination.get();
    // The destination can disappear during the glide; the card then stays where it is and the
    // arrival action is dropped.
    if (!destination) {
        Stop();
        return;
    }
    auto* manager = MovementManager::instance();
    const float smooth = manager ? manager->GetSmoothSpeed() : 0.07f;
    const float arrive = manager ? manager->GetDistanceMove() : 5.0f;
    // Worked out anew each frame, so the card follows a destination that is itself moving.
    Vector3 target = destination->transform().TransformPoint(card->offset);
    target.z = 0;
    Vector3 position = transform().position();
    position.z = 0;
    // The velocity lives in `card` because SmoothDamp needs it from one frame to the next.
    position = Vector3::SmoothDamp(position, target, card->velocity, smooth, engine::Time::deltaTime);
    if (Vector3::Distance(position, target) >= arrive) {
        transform().SetPosition(position);
        return;
    }
    // Smoothing slows down near the target, so within the arrival distance (5 units without a
    // manager) the card snaps to the exact point.
    transform().SetPosition(target);
    isStillMoving = false;
    // While allowFlip is off the inputs stay blocked after arrival.
    if (data.isGameStarted && RulesContext::Current().allowFlip) InputLock::UnBlockAllInputs();
    // Read before TriggerFinish, which clears `card` and the handle with it.
    engine::GameObject* origin = card->cardOrigin.get();
    TriggerFinish();
    if (table) table->CheckPowerUpsSide(origin, destination);
}

}  // namespace Quenbrook::Table
