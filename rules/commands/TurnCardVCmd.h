#pragma once
#include "rules/commands/IViewCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

// Shows a card face up; undo returns it to the face it had (`isOpen`).
class TurnCardVCmd : public OnceCommand {
public:
    TurnCardVCmd(Interfaces::IViewCommands& viewManager, int cardId, bool isOpen)
        : viewManager(viewManager), cardId(cardId), isOpen(isOpen) {}

protected:
    void Do() override { viewManager.TurnCard(cardId, true); }
    void Undo() override { viewManager.TurnCard(cardId, isOpen); }

private:
    Interfaces::IViewCommands& viewManager;
    int cardId;
    bool isOpen;
};

}  // namespace Quenbrook::Commands
