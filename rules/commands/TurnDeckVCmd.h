/*
 * Recycles the waste in the views or takes a recycle back, depending on the direction given at
 * construction.
 */
#pragma once
#include "rules/commands/IViewCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

class TurnDeckVCmd : public OnceCommand {
public:
    TurnDeckVCmd(Interfaces::IViewCommands& viewManager, bool direction)
        : viewManager(viewManager), direction(direction) {}

protected:
    void Do() override { viewManager.TurnDeck(direction); }
    // Built with true, execute recycles and undo reverts it; built with false, the two swap.
    void Undo() override { viewManager.TurnDeck(!direction); }

private:
    Interfaces::IViewCommands& viewManager;
    bool direction;
};

}  // namespace Quenbrook::Commands
