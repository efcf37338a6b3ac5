/*
 * Holds the undo side of the two first-time score markers. Both share one helper that sets the
 * card's scored-for flags from its present place, then each removes its own played-for mark from
 * the engine.
 */
#include "rules/commands/ScoredFlags.h"

#include "rules/commands/FoundationCardCmd.h"
#include "rules/commands/TableauCardCmd.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::Commands {

bool RestoreScoredFlags(Interfaces::IManagerCommands& manager, int cardId) {
    // The parent is read from the views at this moment, so the card view must already be back in
    // its old place.
    auto* view = RulesContext::Current().viewHelper;
    Models::CardItem* card = view ? view->FindCardItem(cardId) : nullptr;
    Models::CardItem* beneath = card ? card->getParentCard() : nullptr;
    if (!beneath) return false;
    if (beneath->isTableu) {
        manager.SetFoundationCard(cardId, false);
        manager.SetTableauCard(cardId, true);
    } else if (beneath->isFoundation) {
        manager.SetFoundationCard(cardId, true);
        manager.SetTableauCard(cardId, false);
    }
    // Also reached from waste or stock: the flags stay, but the caller still clears its played-for
    // mark.
    return true;
}

}  // namespace Quenbrook::Commands

void FoundationCardCmd::Undo() {
    if (!Quenbrook::Commands::RestoreScoredFlags(manager, cardId)) return;
    if (auto* engine = Quenbrook::RulesContext::Current().engine) engine->RemovePlayedForFoundation(cardId);
}

void TableauCardCmd::Undo() {
    if (!Quenbrook::Commands::RestoreScoredFlags(manager, cardId)) return;
    if (auto* engine = Quenbrook::RulesContext::Current().engine) engine->RemovePlayedForTableau(cardId);
}
