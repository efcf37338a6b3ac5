#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

// Logical move of a card (and those above it); undo moves it back onto its old parent.
class MoveCardCmd : public OnceCommand {
public:
    MoveCardCmd(Interfaces::IManagerCommands& manager, int cardId, int parentId, int destId)
        : manager(manager), cardId(cardId), parentId(parentId), destId(destId) {}

protected:
    void Do() override { manager.Move(cardId, destId); }
    void Undo() override { manager.Move(cardId, parentId); }

private:
    Interfaces::IManagerCommands& manager;
    int cardId, parentId, destId;
};

}  // namespace Quenbrook::Commands
