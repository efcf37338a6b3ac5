#pragma once
// The logical side of the commands over the deal's engine and the score
// keeper. The game controller implements IManagerCommands by forwarding to
// one of these; tests use it directly.
#include "rules/commands/IManagerCommands.h"

namespace Quenbrook::logic {
class ManagerLogic;
class QuenbrookEngine;
}  // namespace Quenbrook::logic

namespace Quenbrook::Commands {

class EngineManagerCommands : public Interfaces::IManagerCommands {
public:
    EngineManagerCommands(logic::QuenbrookEngine& engine, logic::ManagerLogic& managerLogic)
        : engine(&engine), managerLogic(managerLogic) {}

    void SetEngine(logic::QuenbrookEngine& next) { engine = &next; }

    void Move(int sourceId, int destId) override;
    void TurnCard(int id) override;
    void ShiftDeck() override;
    void UndoShiftDeck() override;
    void ReverseDeck(bool isOpenCard) override;
    void Score(int score) override;
    void SetFoundationCard(int id, bool isMoved) override;
    void SetTableauCard(int id, bool isMoved) override;

private:
    logic::QuenbrookEngine* engine;
    logic::ManagerLogic& managerLogic;
};

}  // namespace Quenbrook::Commands
