/*
 * Chooses the view call for a hint by checking which of its optional ids are still -1.
 */
#include "rules/commands/HintCmd.h"

namespace Quenbrook::Commands {

void HintCmd::execute() {
    if (cardId == destId) {
        viewManager.HighLightCard(cardId, destId);
    } else if (cardId2 == -1) {
        if (destId2 == -1 && cardId3 == -1 && destId3 == -1)
            viewManager.GhostCard(cardId, destId);
        else
            viewManager.GhostCard(cardId, destId, cardId2, destId2, cardId3, destId3);
    } else if (destId2 != -1 && cardId3 == -1 && destId3 == -1) {
        // Ids 5, 9, 12, 20, -1, -1 land here as two pairs; with a third pair set, the last branch
        // takes them.
        viewManager.GhostCard(cardId, destId, cardId2, destId2);
    } else {
        viewManager.GhostCard(cardId, destId, cardId2, destId2, cardId3, destId3);
    }
}

}  // namespace Quenbrook::Commands
