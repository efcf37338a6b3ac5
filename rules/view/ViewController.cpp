/*
 * Turns the ids in visual commands into table items and passes them to ViewHelper or to the stock
 * and waste side. An id that FindCardItem does not know makes the command do nothing. Containers
 * are looked up in the same way as cards, so a pile id can serve as a destination. Init has to
 * come first, since it registers the items that the other commands look up.
 */
#include "rules/view/ViewController.h"

#include "rules/context/RulesContext.h"

namespace Quenbrook::Controllers {

using Models::CardItem;

void ViewController::Init(int nullCard, int deckStackHolder, const std::vector<int>& foundationStackHolder,
                          const std::vector<int>& tableauStackHolder,
                          const std::vector<Models::Card>& startingCards,
                          const Interfaces::DealContract& dealContract) {
    viewHelper.Init(nullCard, deckStackHolder, foundationStackHolder, tableauStackHolder, startingCards,
                    dealContract);
}

void ViewController::Restart(const std::vector<int>& list, std::function<void()> callback) {
    // Reset looks its ids up with getCardById, so an unknown id throws here instead of being
    // skipped.
    viewHelper.Reset(list, callback);
}

void ViewController::TurnCard(int id, bool isOpen) {
    if (CardItem* card = viewHelper.FindCardItem(id)) viewHelper.TurnCard(*card, isOpen);
}

void ViewController::MoveCard(int id, int dest, bool moveBack, bool animation) {
    CardItem* card = viewHelper.FindCardItem(id);
    CardItem* to = viewHelper.FindCardItem(dest);
    if (!card || !to) return;
    // Read before the move, because attachCard overwrites parentCard. It goes to the hook as the
    // place the card came from; a container counts as its own origin.
    CardItem* origin = card->isRoot ? card : card->parentCard;
    if (moveBack) {
        // A move back is only shown: no link changes, and a face-down card is allowed. The real
        // move below is skipped without notice for a face-down card.
        viewHelper.ShowMoveHint(*card, *to);
    } else if (card->isOppened) {
        viewHelper.MoveCard(*card, *to, animation, {}, origin);
    }
}

void ViewController::TurnDeck(bool direction) {
    // Deck commands are ignored until the continued game reports a successful load.
    if (RulesContext::Current().continueGame().loadSuccess()) cardsDeck.TurnDeck(direction);
}

int ViewController::ShiftDeck(bool direction) {
    // The same 0 that CardItemsDeck::ShiftDeck returns while the stock lock refuses, so callers
    // handle both cases alike.
    if (!RulesContext::Current().continueGame().loadSuccess()) return 0;
    return cardsDeck.ShiftDeck(direction);
}

void ViewController::BlinkCard(int id) {
    if (CardItem* card = viewHelper.FindCardItem(id)) viewHelper.ShakeCard(*card);
}

void ViewController::UnBlinkCards() {
    viewHelper.UnblinkAll();
}

void ViewController::ShakeCard(int id) {
    if (CardItem* card = viewHelper.FindCardItem(id)) viewHelper.ShakeCard(*card);
}

void ViewController::HighLightCard(int id, int dest) {
    CardItem* card = viewHelper.FindCardItem(id);
    CardItem* to = viewHelper.FindCardItem(dest);
    if (card && to) viewHelper.HintHighLight(card, to);
}

void ViewController::GhostCard(int id, int dest) {
    CardItem* a = viewHelper.FindCardItem(id);
    CardItem* b = viewHelper.FindCardItem(dest);
    // Null marks an unused pair for the hooks.
    if (a && b) viewHelper.GhostHintCard(a, b, nullptr, nullptr, nullptr, nullptr);
}

void ViewController::GhostCard(int id, int dest, int id2, int dest2) {
    CardItem* a = viewHelper.FindCardItem(id);
    CardItem* b = viewHelper.FindCardItem(dest);
    CardItem* c = viewHelper.FindCardItem(id2);
    CardItem* d = viewHelper.FindCardItem(dest2);
    // One unknown id drops the whole hint, not just its own pair, since a null would be taken as
    // an unused pair.
    if (a && b && c && d) viewHelper.GhostHintCard(a, b, c, d, nullptr, nullptr);
}

void ViewController::GhostCard(int id, int dest, int id2, int dest2, int id3, int dest3) {
    CardItem* a = viewHelper.FindCardItem(id);
    CardItem* b = viewHelper.FindCardItem(dest);
    CardItem* c = viewHelper.FindCardItem(id2);
    CardItem* d = viewHelper.FindCardItem(dest2);
    CardItem* e = viewHelper.FindCardItem(id3);
    CardItem* f = viewHelper.FindCardItem(dest3);
    // All six ids must be known, as in the shorter forms.
    if (a && b && c && d && e && f) viewHelper.GhostHintCard(a, b, c, d, e, f);
}

}  // namespace Quenbrook::Controllers
