#pragma once

namespace Quenbrook::Interfaces {

// What the table model tells the game controller (ViewManager).
class IGameControllerReports {
public:
    virtual ~IGameControllerReports() = default;
    // A card passed between stock and waste: one move is counted (AddDeckMoves).
    virtual void AddDeckMoves() {}
};

}  // namespace Quenbrook::Interfaces
