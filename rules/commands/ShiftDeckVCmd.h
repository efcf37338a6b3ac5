/*
 * Draws a stock card in the views or puts it back, depending on the direction given at
 * construction.
 */
#pragma once
#include "rules/commands/IViewCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

class ShiftDeckVCmd : public OnceCommand {
public:
    ShiftDeckVCmd(Interfaces::IViewCommands& viewManager, bool direction)
        : viewManager(viewManager), direction(direction) {}

protected:
    void Do() override { viewManager.ShiftDeck(direction); }
    // Built with true, execute draws and undo puts back; built with false, the two swap.
    void Undo() override { viewManager.ShiftDeck(!direction); }

private:
    Interfaces::IViewCommands& viewManager;
    bool direction;
};

}  // namespace Quenbrook::Commands
