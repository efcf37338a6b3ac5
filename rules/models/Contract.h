#pragma once
// One move of a solution line, a hint or a scripted action: up to three
// (card, destination) pairs; -1 marks an absent pair.
namespace Quenbrook::Models {

class Contract {
public:
    enum class State {
        Nothing = 0,
        Move = 1,
        TurnCard = 2,
        ShiftDeckOnce = 3,
        ShiftDeckTwice = 4,
        ShiftDeckThrice = 5,
        ReverseDeck = 6
    };

    State action = State::Nothing;
    int _cardId = -1, _destId = -1;
    int _cardId2 = -1, _destId2 = -1;
    int _cardId3 = -1, _destId3 = -1;

    Contract() = default;
    explicit Contract(State state, int cardId = -1, int destId = -1, int cardId2 = -1, int destId2 = -1,
                      int cardId3 = -1, int destId3 = -1)
        : action(state),
          _cardId(cardId),
          _destId(destId),
          _cardId2(cardId2),
          _destId2(destId2),
          _cardId3(cardId3),
          _destId3(destId3) {}

    State Action() const { return action; }
    int cardId() const { return _cardId; }
    int destId() const { return _destId; }
    int cardId2() const { return _cardId2; }
    int destId2() const { return _destId2; }
    int cardId3() const { return _cardId3; }
    int destId3() const { return _destId3; }

    // Same action and first pair; the other pairs absent.
    Contract Copy() const { return Contract(action, _cardId, _destId); }

    bool operator==(const Contract&) const = default;
};

}  // namespace Quenbrook::Models
