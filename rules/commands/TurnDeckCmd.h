#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

// Logical recycle of the waste; undo turns it back.
class TurnDeckCmd : public OnceCommand {
public:
    explicit TurnDeckCmd(Interfaces::IManagerCommands& manager) : manager(manager) {}

protected:
    void Do() override { manager.ReverseDeck(false); }
    void Undo() override { manager.ReverseDeck(true); }

private:
    Interfaces::IManagerCommands& manager;
};

}  // namespace Quenbrook::Commands
