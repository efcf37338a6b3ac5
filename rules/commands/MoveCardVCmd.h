#pragma once
#include "rules/commands/IViewCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

// Visual move of a card view onto a card or pile base; undo puts it back on its old parent.
class MoveCardVCmd : public OnceCommand {
public:
    MoveCardVCmd(Interfaces::IViewCommands& viewManager, int cardId, int destId, int parentId, bool animation)
        : viewManager(viewManager),
          cardId(cardId),
          destId(destId),
          parentId(parentId),
          animation(animation) {}

protected:
    void Do() override { viewManager.MoveCard(cardId, destId, false, animation); }
    void Undo() override { viewManager.MoveCard(cardId, parentId, false, animation); }

private:
    Interfaces::IViewCommands& viewManager;
    int cardId, destId, parentId;
    bool animation;
};

}  // namespace Quenbrook::Commands
