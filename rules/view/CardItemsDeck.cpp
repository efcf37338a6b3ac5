/*
 * Moves cards between the stock and the waste and keeps the waste's fan and touch flags up to
 * date. ShiftDeck passes one top card through openCard's deck path, which raises the stock lock,
 * while TurnDeck moves a whole pile through MoveDeckCard without counting moves. Both place cards
 * with ViewHelper::MoveCard, which in turn calls updateDeckOffsets here.
 */
#include "rules/view/CardItemsDeck.h"

#include <algorithm>

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::Models {

namespace {
constexpr float kWasteFan = 85.0f;
}

CardItem& CardItemsDeck::initDeck(int containerId) {
    deckHiddenContainer->initCard(containerId, false, -1, -1);
    return *deckHiddenContainer;
}

CardItem& CardItemsDeck::initDeckFaceUp(int containerId) {
    deckOpenedContainer->initCard(containerId, false, -1, -1);
    return *deckOpenedContainer;
}

bool CardItemsDeck::Refused() const {
    auto& data = Utilites::GameData::Instance();
    // Draw three is never refused, nor is a game that has not started.
    return RulesContext::Current().sim_lock && data.isGameStarted && data.isOneCardSet;
}

int CardItemsDeck::ShiftDeck(bool direction_forward) {
    if (Refused()) return 0;
    CardItem& from = direction_forward ? *deckHiddenContainer : *deckOpenedContainer;
    CardItem& other = direction_forward ? *deckOpenedContainer : *deckHiddenContainer;
    CardItem* moving = from.getLastChildCard();
    CardItem* dest = other.getLastChildCard();
    // Only an empty pile gives a root here, so the container's id tells the caller that nothing
    // could be drawn.
    if (moving->isRoot) return moving->Id;
    if (moving->parentCard) moving->parentCard->childCardNull();
    moving->openCard(direction_forward, true,
                     [this, moving, dest] { viewHelper.MoveCard(*moving, *dest, true); });
    return moving->Id;
}

void CardItemsDeck::TurnDeck(bool forward) {
    if (forward) {
        MoveDeckCard(*deckOpenedContainer, *deckHiddenContainer, false);
    } else {
        MoveDeckCard(*deckHiddenContainer, *deckOpenedContainer, true);
        // MoveCard copies the target's offsets onto the card after the waste was laid out, so the
        // fan is worked out once more.
        updateDeckOffsets(false);
    }
}

void CardItemsDeck::MoveDeckCard(CardItem& CardFrom, CardItem& cardTo, bool openCard) {
    if (Refused()) return;
    auto cards = CardFrom.getChildCardsList();
    CardItem* dest = &cardTo;
    // Taking the top card first reverses the pile: a waste of A, B, C with C on top becomes a
    // stock with A on top, so A is drawn first again. The list was taken before the loop because
    // each move changes the tree.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        viewHelper.MoveCard(**it, *dest, true);
        dest = *it;
        (*it)->openCard(openCard);
    }
}

void CardItemsDeck::updateDeckOffsets(bool anim) {
    bool oneCard = Utilites::GameData::Instance().isOneCardSet;
    auto waste = deckOpenedContainer->getChildCardsList();
    const int count = static_cast<int>(waste.size());
    for (int k = 0; k < count; ++k) {
        int above = count - 1 - k;
        // With five waste cards in draw three, the top has 0 above it and gets no offset, the next
        // two have 1 and 2 and get the fan, the fourth has 3 and is reset, and the bottom one has
        // 4 and keeps its earlier value.
        if (oneCard || above % 3 == 0)
            waste[k]->offsetForAllChildsOpened = {0.0f, 0.0f};
        else if (above == 1 || above == 2)
            waste[k]->offsetForAllChildsOpened = {kWasteFan, 0.0f};
    }
    enableOnlyLast();
    deckOpenedContainer->hooks->OnWasteLayout(anim);
}

void CardItemsDeck::enableOnlyLast() {
    auto waste = deckOpenedContainer->getChildCardsList();
    for (CardItem* card : waste) card->allowClick = false;
    if (!waste.empty()) waste.back()->allowClick = true;
}

}  // namespace Quenbrook::Models
