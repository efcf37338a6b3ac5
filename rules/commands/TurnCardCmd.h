#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

// Logical toggle of a card's face; undo toggles it again.
class TurnCardCmd : public Quenbrook::Commands::OnceCommand {
public:
    TurnCardCmd(Quenbrook::Interfaces::IManagerCommands& manager, int cardId)
        : manager(manager), cardId(cardId) {}

protected:
    void Do() override { manager.TurnCard(cardId); }
    void Undo() override { manager.TurnCard(cardId); }

private:
    Quenbrook::Interfaces::IManagerCommands& manager;
    int cardId;
};
