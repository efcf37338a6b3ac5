#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

// Logical draw of one stock card; undo puts it back.
class ShiftDeckCmd : public Quenbrook::Commands::OnceCommand {
public:
    explicit ShiftDeckCmd(Quenbrook::Interfaces::IManagerCommands& manager) : manager(manager) {}

protected:
    void Do() override { manager.ShiftDeck(); }
    void Undo() override { manager.UndoShiftDeck(); }

private:
    Quenbrook::Interfaces::IManagerCommands& manager;
};
