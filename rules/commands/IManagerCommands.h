#pragma once

namespace Quenbrook::Interfaces {

// The logical side of the commands: the engine and the score keeper.
class IManagerCommands {
public:
    virtual ~IManagerCommands() = default;
    virtual void Move(int sourceId, int destId) = 0;
    virtual void TurnCard(int id) = 0;
    virtual void ShiftDeck() = 0;
    virtual void UndoShiftDeck() = 0;
    // false: recycle (the recycle count goes up); true: its undo (the count goes down).
    virtual void ReverseDeck(bool isOpenCard) = 0;
    virtual void Score(int score) = 0;
    virtual void SetFoundationCard(int id, bool isMoved) = 0;
    virtual void SetTableauCard(int id, bool isMoved) = 0;
};

}  // namespace Quenbrook::Interfaces
