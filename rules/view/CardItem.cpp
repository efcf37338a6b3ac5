/*
 * Keeps the state of one card or pile container and answers questions about the pile around it.
 * Two sets of links are used: SetDisplayParent keeps the display tree, which getRootCard and the
 * child lists walk, while FirstCard and CardInFoundationStack follow parentCard, which is set from
 * outside. Face changes are written to the card before the hooks are told.
 */
#include "rules/view/CardItem.h"

#include <algorithm>

#include "rules/context/RulesContext.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/state/GameData.h"

namespace Quenbrook::Models {

ITableViewHooks& NoTableViewHooks() {
    static ITableViewHooks none;
    return none;
}

void CardItem::initCard(int id, bool isOpen, int suit, int rank) {
    Id = id;
    isOppened = isOpen;
    Suit = suit;
    Rank = rank;
    if (!isRoot) openCard(isOpen);
}

void CardItem::openCard(bool isOpen, bool deckPath, const std::function<void()>& action) {
    auto& context = RulesContext::Current();
    auto& data = Utilites::GameData::Instance();
    bool locked = context.sim_lock && data.isOneCardSet;
    // In draw one, a raised stock lock freezes the face once the game has started; the hook below
    // is still told.
    if (!(locked && data.isGameStarted)) isOppened = isOpen;
    if (deckPath && !isRoot && !locked) {
        context.sim_lock = true;
        context.gameController().AddDeckMoves();
        hooks->OnCardTurned(*this, false);
        // The action runs under the lock and before the flip, so the card already lies in its new
        // place when OnDeckFlip is called. With the default hooks the lock is down again before
        // this method returns.
        if (action) action();
        bool playFlip = context.allowFlip && data.isOneCardSet;
        hooks->OnDeckFlip(*this, isOpen, playFlip, [] { RulesContext::Current().sim_lock = false; });
        return;
    }
    hooks->OnCardTurned(*this, false);
}

void CardItem::openCardAnim(bool isOpen) {
    isOppened = isOpen;
    hooks->OnCardTurned(*this, true);
}

CardItem* CardItem::getRootCard() {
    CardItem* card = this;
    while (card->displayParent) card = card->displayParent;
    return card;
}

CardItem* CardItem::FirstCard() {
    if (isRoot) return nullptr;
    CardItem* card = this;
    while (card->parentCard && !card->parentCard->isRoot) card = card->parentCard;
    return card;
}

// Depth first, so in a pile with one card on each other the list runs from the bottom up and its
// last entry is the top card.
void CardItem::CollectAbove(std::vector<CardItem*>& out) const {
    for (CardItem* child : displayChildren) {
        out.push_back(child);
        child->CollectAbove(out);
    }
}

std::vector<CardItem*> CardItem::getChildCardsList() const {
    std::vector<CardItem*> above;
    // The child link decides: once childCardNull has been called, the card reports nothing above
    // it even if display children remain.
    if (_childCard) CollectAbove(above);
    return above;
}

std::vector<CardItem*> CardItem::getClosedChildCardsList() const {
    auto above = getChildCardsList();
    std::erase_if(above, [](CardItem* c) { return c->isOppened; });
    return above;
}

CardItem* CardItem::getLastChildCard() {
    auto above = getChildCardsList();
    // An empty pile gives the container itself, so callers test isRoot on the result to detect it.
    return above.empty() ? this : above.back();
}

bool CardItem::CardInFoundationStack() {
    CardItem* card = this;
    while (card->parentCard) card = card->parentCard;
    return card->IsFoundationContainer();
}

void CardItem::updateCardInfo(bool playedForFoundation, bool playedForTableau) {
    if (auto* engine = RulesContext::Current().engine) {
        engine->SetFoundationCardMove(Id, playedForFoundation);
        engine->SetTableauCardMove(Id, playedForTableau);
    }
    isFoundation = playedForFoundation;
    isTableu = playedForTableau;
}

void CardItem::ShowScoreLabel(bool add, const std::string& text) {
    if (add) {
        scoreAdd = text;
        ScoreAnimAdd = true;
    } else {
        scoreSub = text;
        ScoreAnimSub = true;
    }
    hooks->OnScoreLabel(*this, add);
}

void CardItem::SetDisplayParent(CardItem* parent) {
    // Leaving the old list first keeps the card in one list at a time. The pointers do not own,
    // and parentCard and _childCard are left for the caller to set.
    if (displayParent) std::erase(displayParent->displayChildren, this);
    displayParent = parent;
    if (parent) parent->displayChildren.push_back(this);
}

}  // namespace Quenbrook::Models
