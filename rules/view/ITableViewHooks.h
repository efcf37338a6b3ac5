#pragma once
// How the drawn card views of the table scene follow the SDL-free table
// model. The model changes first and at once (links, faces, marks), so the
// rules always read the new state; then it tells the hooks, which animate the
// picture. Calls that carry a completion must call it exactly once: the
// default calls it at once, a real view calls it when its animation ends.
#include <functional>

namespace Quenbrook::Models {

class CardItem;

class ITableViewHooks {
public:
    virtual ~ITableViewHooks() = default;

    // A card view was created for a deal (its id, face and suit/rank are set).
    virtual void OnCardCreated(CardItem&) {}
    // Every card view of the deal is about to be destroyed.
    virtual void OnCardsRemoved() {}
    // `card` now lies on `to` (display child and links already changed). With
    // `animated` the picture glides there; `onArrive` runs on arrival.
    virtual void OnCardPlaced(CardItem& /*card*/, CardItem& /*to*/, bool /*animated*/, CardItem* /*origin*/,
                              std::function<void()> onArrive) {
        if (onArrive) onArrive();
    }
    // The card was taken off the table (restart heap) with no parent and face down.
    virtual void OnCardLifted(CardItem&) {}
    // The face flag changed; `animated` asks for the short flip.
    virtual void OnCardTurned(CardItem&, bool /*animated*/) {}
    // A column card turned face up by a move: the face is already up in the
    // model; the picture starts its flip after `delaySeconds`.
    virtual void OnCardTurnDelayed(CardItem& card, float /*delaySeconds*/) { OnCardTurned(card, true); }
    // A card passing between stock and waste: the flip tween (when `playFlip`)
    // ends with `done`, which lowers the stock lock.
    virtual void OnDeckFlip(CardItem&, bool /*isOpen*/, bool /*playFlip*/, std::function<void()> done) {
        if (done) done();
    }
    // The pile container `container` is drawn above all others.
    virtual void OnTopLayer(CardItem& /*container*/) {}
    // The waste was laid out again (offsets and touch flags are in the model).
    virtual void OnWasteLayout(bool /*animated*/) {}
    virtual void OnShake(CardItem&) {}
    virtual void OnHighlight(CardItem& /*card*/, CardItem& /*dest*/) {}
    // Up to three (card, destination) ghost moves; unused pairs are null.
    virtual void OnGhostHint(CardItem*, CardItem*, CardItem*, CardItem*, CardItem*, CardItem*) {}
    virtual void OnUnblinkAll() {}
    // The hint glide of a move shown but not made: the card glides to `dest`
    // and returns at once; the model does not change.
    virtual void OnMoveHint(CardItem& /*card*/, CardItem& /*dest*/) {}
    // A score pop-up on the card: `add` for the "+n" label, else the minus label.
    virtual void OnScoreLabel(CardItem&, bool /*add*/) {}
};

// The hooks used when no drawn view follows the model.
ITableViewHooks& NoTableViewHooks();

}  // namespace Quenbrook::Models
