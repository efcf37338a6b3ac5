#pragma once
// Turns a player's move, draw or recycle into one undoable command tree and
// decides the score that goes with it.
#include <vector>

#include "rules/commands/IManagerCommands.h"
#include "rules/commands/IViewCommands.h"
#include "rules/commands/PairCmd.h"
#include "rules/models/Contract.h"

namespace Quenbrook::logic {
class ManagerLogic;
class QuenbrookEngine;
}  // namespace Quenbrook::logic

namespace Quenbrook::Commands {

class CommandBuilder {
public:
    static constexpr int foundationScore = 10;
    static constexpr int TurnCardScore = 5;
    static constexpr int tableauScore = 5;
    static constexpr int deckTurn = -100;
    static constexpr int deck3Turn = -20;

    // The score keeper is the context's (the game controller's) unless given.
    CommandBuilder(logic::QuenbrookEngine& quenbrook, Interfaces::IManagerCommands& manager,
                   Interfaces::IViewCommands& viewer, logic::ManagerLogic* managerLogic = nullptr);

    // destId: the place chosen by the rules; parentVId: the view beneath the
    // card before the move; isOpen: whether that view is face up. Updates the
    // card's scored-for flags at once.
    CommandPtr CreateMoveCardCmd(int cardId, int destId, int parentVId, bool isOpen);
    CommandPtr CreateShiftDeckCommand();
    CommandPtr CreateShiftDeckCommand(int times);
    CommandPtr CreateTurnDeckCommand();

    CommandPtr CreateUnitMoveCardCmd(int cardId, int destId, int parentVId);
    CommandPtr CreateUnitTurnCardCmd(int cardId);
    std::vector<CommandPtr> ConvertContractCommand(const std::vector<Models::Contract>& contract,
                                                   bool isOneCard);
    std::vector<CommandPtr> ConvertAutoCompleteContract(const std::vector<Models::Contract>& contract,
                                                        bool isStandardGame);

    bool IsIdInFoundation(int id);
    bool IsIdInTableau(int id);
    bool GetFoundationCardMove(int id);
    bool GetTableauCardMove(int id);

private:
    int CurrentScore() const;
    int ViewBeneath(int cardId) const;

    logic::QuenbrookEngine& quenbrook;
    logic::ManagerLogic* managerLogic;
    Interfaces::IManagerCommands& manager;
    Interfaces::IViewCommands& viewer;
};

}  // namespace Quenbrook::Commands
