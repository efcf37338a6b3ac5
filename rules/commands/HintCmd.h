#pragma once
#include "rules/commands/ICommand.h"
#include "rules/commands/IViewCommands.h"

namespace Quenbrook::Commands {

// Shows one hint: a highlight when card and destination are the same card,
// else ghost moves of one to three pairs. Nothing to undo.
class HintCmd : public Interfaces::ICommand {
public:
    HintCmd(Interfaces::IViewCommands& viewManager, int cardId, int destId, int cardId2 = -1,
            int destId2 = -1, int cardId3 = -1, int destId3 = -1)
        : viewManager(viewManager),
          cardId(cardId),
          destId(destId),
          cardId2(cardId2),
          destId2(destId2),
          cardId3(cardId3),
          destId3(destId3) {}

    void execute() override;
    void unexecute() override {}

private:
    Interfaces::IViewCommands& viewManager;
    int cardId, destId, cardId2, destId2, cardId3, destId3;
};

}  // namespace Quenbrook::Commands
