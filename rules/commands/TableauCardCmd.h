#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

// Marks that a move earned the first-time tableau score; undo restores the
// scored-for flags from where the card lies now and clears its played-for-tableau flag.
class TableauCardCmd : public Quenbrook::Commands::OnceCommand {
public:
    TableauCardCmd(Quenbrook::Interfaces::IManagerCommands& manager, int cardId)
        : manager(manager), cardId(cardId) {}

protected:
    void Do() override {}
    void Undo() override;

private:
    Quenbrook::Interfaces::IManagerCommands& manager;
    int cardId;
};
