#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

// Marks that a move earned the first-time foundation score; undo restores the
// scored-for flags from where the card lies now and clears its played-for-foundation flag.
class FoundationCardCmd : public Quenbrook::Commands::OnceCommand {
public:
    FoundationCardCmd(Quenbrook::Interfaces::IManagerCommands& manager, int cardId)
        : manager(manager), cardId(cardId) {}

protected:
    void Do() override {}
    void Undo() override;

private:
    Quenbrook::Interfaces::IManagerCommands& manager;
    int cardId;
};
