/*
 * Builds the table and makes its changes. The thirteen pile containers are made once in the
 * constructor, while Init replaces the cards for each deal. Placements here go through MoveCard:
 * attachCard changes the links, the spacing is copied, and the hooks are told last. Init and Reset
 * both stack the stock and then let DealCards lay out the columns; Reset reuses the same card
 * objects and the stored contract. The cards and containers lists own the items, and cardsOnStage
 * only points to them by id.
 */
#include "rules/view/ViewHelper.h"

#include <algorithm>
#include <stdexcept>

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Utilites {

using Models::CardItem;

namespace {

// A face-down ten of hearts reads "~10h"; a rank or suit out of range reads "?".
std::string CardCode(const CardItem& card) {
    static const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = {'d', 'h', 'c', 's'};
    std::string code = card.isOppened ? "" : "~";
    code += (card.Rank >= 1 && card.Rank <= 13) ? ranks[card.Rank] : "?";
    code += (card.Suit >= 0 && card.Suit <= 3) ? suits[card.Suit] : '?';
    return code;
}

}  // namespace

ViewHelper::ViewHelper(Models::ITableViewHooks* givenHooks)
    : hooks(givenHooks ? givenHooks : &Models::NoTableViewHooks()) {
    for (auto& c : containers) {
        c = std::make_unique<CardItem>();
        c->isRoot = true;
        c->hooks = hooks;
    }
    // Containers 0..6 columns, 7..10 foundations, 11 stock, 12 waste (snapshot order).
    for (int i = 0; i < 7; ++i) {
        CardItem& column = *containers[i];
        column.isTableu = true;
        column.tableauNumber = i + 1;
        // Gives -105 to -111, the range that IsTableauContainer tests; the foundations below get
        // -101 to -104.
        column.Id = -105 - i;
        tableuStacks.push_back(&column);
    }
    for (int i = 0; i < 4; ++i) {
        CardItem& foundation = *containers[7 + i];
        foundation.isFoundation = true;
        foundation.Id = -101 - i;
        foundationStacks.push_back(&foundation);
    }
    stockStack = containers[11].get();
    wasteStack = containers[12].get();
    stockStack->isDeck = wasteStack->isDeck = true;
    stockStack->Id = -100;
    wasteStack->Id = WASTE_ID;
    // The last entry is the topmost pile; SetTopLayerFor keeps it so.
    for (auto& c : containers) layerOrder.push_back(c.get());
    deckContainer = std::make_unique<Models::CardItemsDeck>(*this, *stockStack, *wasteStack);
}

ViewHelper::~ViewHelper() {
    auto& context = RulesContext::Current();
    // A different helper may have taken the place in the context by now, and its entry must stay.
    if (context.viewHelper == this) context.viewHelper = nullptr;
}

ViewHelper* ViewHelper::instance() {
    return RulesContext::Current().viewHelper;
}

void ViewHelper::SetHooks(Models::ITableViewHooks* givenHooks) {
    hooks = givenHooks ? givenHooks : &Models::NoTableViewHooks();
    // Every item keeps its own copy of the pointer, so all of them must be switched. OnCardCreated
    // is not repeated for cards that already exist.
    for (auto& c : containers) c->hooks = hooks;
    for (auto& c : cards) c->hooks = hooks;
}

void ViewHelper::Init(int, int deckHolder, const std::vector<int>& foundationHolder,
                      const std::vector<int>& tableauHolder, const std::vector<Models::Card>& startingCards,
                      const Interfaces::DealContract& contract) {
    RemoveCards();
    isNewGame = true;
    auto& continueGame = RulesContext::Current().continueGame();
    const bool restoring = continueGame.isDataInMatch();

    Register(deckContainer->initDeck(deckHolder));
    Register(deckContainer->initDeckFaceUp(WASTE_ID));
    // Placing the last card first leaves the first on top: for 1, 2, 3 the stock gets 3, then 2,
    // then 1, and 1 is dealt first.
    for (auto it = startingCards.rbegin(); it != startingCards.rend(); ++it) {
        auto card = std::make_unique<CardItem>();
        card->hooks = hooks;
        card->initCard(it->id, it->isOpened, it->suit, it->rank);
        // Asks for face down even when the record says open, since in a fresh deal the contract
        // decides which cards are turned up.
        card->openCard(false);
        CardItem& item = *card;
        cards.push_back(std::move(card));
        // Comes before the first move, so that a view exists when OnCardPlaced names the card.
        hooks->OnCardCreated(item);
        // When a match is restored, the cards are created and registered but neither stacked nor
        // dealt here.
        if (!restoring) MoveCard(item, *stockStack->getLastChildCard(), false);
        Register(item);
    }
    // The shorter list ends the loop; a container without a given id keeps its constructor id and
    // is not registered.
    for (size_t i = 0; i < foundationStacks.size() && i < foundationHolder.size(); ++i) {
        foundationStacks[i]->initCard(foundationHolder[i], false, -1, -1);
        Register(*foundationStacks[i]);
    }
    for (size_t i = 0; i < tableuStacks.size() && i < tableauHolder.size(); ++i) {
        tableuStacks[i]->initCard(tableauHolder[i], false, -1, -1);
        Register(*tableuStacks[i]);
    }
    // Kept because Reset deals again from it.
    dealContract = contract;
    if (!restoring) DealCards(contract);
    if (continueGame.loadSuccess()) {
        GameData::Instance().countDeckTurn = 0;
        Managers::PlayerPrefManager::Set();
    }
}

void ViewHelper::Reset(const std::vector<int>& originCards, const std::function<void()>& callback) {
    isNewGame = true;
    // Every card is lifted and loses its links before any is placed again. Clearing each parent's
    // child link empties the containers too, so the stock starts bare for the loop below.
    for (auto& card : cards) {
        if (card->parentCard) card->parentCard->childCardNull();
        card->SetDisplayParent(nullptr);
        card->openCard(false);
        card->_childCard = nullptr;
        card->parentCard = nullptr;
        card->rootCard = nullptr;
        hooks->OnCardLifted(*card);
    }
    CardItem* previous = stockStack;
    // Read from the back as in Init, so the first id ends on top of the stock. Each id must belong
    // to a registered card, or getCardById throws.
    for (auto it = originCards.rbegin(); it != originCards.rend(); ++it) {
        CardItem& card = getCardById(*it);
        MoveCard(card, *previous, false);
        previous = &card;
    }
    DealCards(dealContract, callback);
}

void ViewHelper::RemoveCards() {
    // The hook comes first, while the card objects still exist.
    if (!cards.empty()) hooks->OnCardsRemoved();
    // Takes all cards out of the display lists before any is destroyed; the containers live on and
    // would otherwise keep pointers to dead cards. Their child links are cleared below for the
    // same reason.
    for (auto& card : cards) card->SetDisplayParent(nullptr);
    cards.clear();
    cardsOnStage.clear();
    for (auto& c : containers) c->_childCard = nullptr;
    blinkCards.clear();
}

void ViewHelper::DealCards(const Interfaces::DealContract& contract, const std::function<void()>& callback) {
    GameData::Instance().countDeckTurn = 0;
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            // Rows are indexed by j and columns by i, and a whole column is dealt before the next.
            // Missing rows or cells are skipped, so the contract may be smaller than 7 by 7.
            if (j >= static_cast<int>(contract.size()) || i >= static_cast<int>(contract[j].size())) continue;
            const std::string& cell = contract[j][i];
            // "0" deals face down and "1" face up; other cells take no card. A third column of
            // "0", "0", "1" takes three cards and shows the last.
            if (cell != "0" && cell != "1") continue;
            CardItem* top = stockStack->getLastChildCard();
            // The stock is empty: its top is the container itself, which must not be dealt.
            if (top->isRoot) continue;
            DealOneCard(*top, *tableuStacks[i]->getLastChildCard(), cell == "1");
        }
    }
    if (callback) callback();
}

void ViewHelper::DealOneCard(CardItem& card, CardItem& cardTo, bool isFaceUp) {
    if (card.parentCard) card.parentCard->childCardNull();
    // A dealt column card carries the tableau mark, as after a restart, so a
    // move onto it scores the same on a fresh deal.
    card.isTableu = true;
    CardItem* dealt = &card;
    // The turn is handed over as the arrival action, so the card stays face down in the model too
    // until the hooks run it. The pointer is raw, so the card must still exist then.
    MoveCard(card, cardTo, true,
             isFaceUp ? std::function<void()>([dealt] { dealt->openCardAnim(true); }) : nullptr);
}

void ViewHelper::attachCard(CardItem& cardFrom, CardItem& cardTo) {
    // Cleared before the new link is set, so a move onto the card's present parent still ends with
    // that link in place. Only the lowest card is relinked; those above still lie on it and come
    // along.
    if (cardFrom.parentCard) cardFrom.parentCard->childCardNull();
    cardFrom.SetDisplayParent(&cardTo);
    SetTopLayerFor(cardTo);
    cardTo._childCard = &cardFrom;
    // The whole run takes the pile of its new place.
    CardItem* root = cardTo.isRoot ? &cardTo : cardTo.rootCard;
    // A target card that belongs to no pile leaves the run's old rootCard as it was.
    if (root) {
        cardFrom.rootCard = root;
        for (CardItem* above : cardFrom.getChildCardsList()) above->rootCard = root;
    }
    cardFrom.parentCard = &cardTo;
    // Done on every move, since either end may be the waste.
    deckContainer->updateDeckOffsets(true);
}

void ViewHelper::MoveCard(CardItem& cardFrom, CardItem& cardTo, bool animation, std::function<void()> action,
                          CardItem* cardOrigin) {
    attachCard(cardFrom, cardTo);
    // Spacing passes up from the container card by card, so a waste card put on a column drops the
    // waste fan and takes the column's spacing.
    cardFrom.offsetForAllChilds = cardTo.offsetForAllChilds;
    cardFrom.offsetForAllChildsOpened = cardTo.offsetForAllChildsOpened;
    if (animation) SetTopLayerFor(cardFrom);
    // Told last, so the hooks see finished links and offsets. Running the action is left to them.
    hooks->OnCardPlaced(cardFrom, cardTo, animation, cardOrigin, std::move(action));
}

void ViewHelper::ShowMoveHint(CardItem& cardFrom, CardItem& cardTo) {
    SetTopLayerFor(cardFrom);
    hooks->OnMoveHint(cardFrom, cardTo);
}

void ViewHelper::TurnCard(CardItem& card, bool isOpen) {
    // Only a turn from face down to face up gets the delayed flip; all other calls go through
    // openCard.
    if (card.isOppened || !isOpen) {
        card.openCard(isOpen);
        return;
    }
    // Set directly, so the rules see the open card at once while the picture waits.
    card.isOppened = true;
    hooks->OnCardTurnDelayed(card, GameData::Instance().isSolutionMode ? kSolutionTurnDelay : kTurnDelay);
}

void ViewHelper::ShakeCard(CardItem& card) {
    hooks->OnShake(card);
}

void ViewHelper::HintHighLight(CardItem* card, CardItem* card1) {
    RulesContext::Current().sounds().PlayHint();
    if (!card || !card1) return;
    card->HintHighlight = card1->HintHighlight = true;
    hooks->OnHighlight(*card, *card1);
}

void ViewHelper::GhostHintCard(CardItem* card, CardItem* card1, CardItem* card2, CardItem* card3,
                               CardItem* card4, CardItem* card5) {
    hooks->OnGhostHint(card, card1, card2, card3, card4, card5);
}

void ViewHelper::UnblinkAll() {
    blinkCards.clear();
    hooks->OnUnblinkAll();
}

void ViewHelper::ShowGameMessage(const std::string& message) {
    RulesContext::Current().hud().ShowGameMessage(message, 3.0f);
}

void ViewHelper::SetTopLayerFor(CardItem& card) {
    CardItem* container = card.getRootCard();
    // A lifted card is its own root and is not in the list, so nothing is raised for it. Otherwise
    // the pile moves to the end and the others keep their order.
    auto it = std::find(layerOrder.begin(), layerOrder.end(), container);
    if (it == layerOrder.end()) return;
    layerOrder.erase(it);
    layerOrder.push_back(container);
    hooks->OnTopLayer(*container);
}

// For callers that take an unknown id as an error; FindCardItem gives null instead.
CardItem& ViewHelper::getCardById(int id) const {
    auto it = cardsOnStage.find(id);
    if (it == cardsOnStage.end()) {
        std::string message = "Can't find card with id ";
        message += std::to_string(id);
        throw std::out_of_range(message);
    }
    return *it->second;
}

CardItem* ViewHelper::FindCardItem(int id) const {
    auto it = cardsOnStage.find(id);
    return it == cardsOnStage.end() ? nullptr : it->second;
}

std::vector<CardItem*> ViewHelper::GetCardAutoMove() const {
    std::vector<CardItem*> tops;
    // Empty columns are left out, so a position in the result is not a column number.
    for (CardItem* column : tableuStacks)
        if (column->hasChildCard()) tops.push_back(column->getLastChildCard());
    return tops;
}

std::vector<ViewHelper::PileSnapshot> ViewHelper::SnapshotPiles() const {
    std::vector<PileSnapshot> piles;
    // Empty piles are kept with an empty list, and cards run from the bottom up.
    for (const auto& container : containers) {
        PileSnapshot pile{container->Id, {}};
        for (CardItem* card : container->getChildCardsList())
            pile.second.emplace_back(card->Id, card->isOppened);
        piles.push_back(std::move(pile));
    }
    return piles;
}

std::string ViewHelper::DumpPiles() const {
    // Must stay in the order in which the constructor fills the containers. A second column with a
    // face-down five of clubs under an open queen of hearts prints "T2: ~5c Qh".
    static const char* names[] = {"T1", "T2", "T3", "T4", "T5",    "T6",   "T7",
                                  "F1", "F2", "F3", "F4", "Stock", "Waste"};
    std::string text;
    for (size_t i = 0; i < containers.size(); ++i) {
        text += names[i];
        text += ":";
        for (CardItem* card : containers[i]->getChildCardsList()) {
            text += " ";
            text += CardCode(*card);
        }
        text += "\n";
    }
    return text;
}

}  // namespace Quenbrook::Utilites
