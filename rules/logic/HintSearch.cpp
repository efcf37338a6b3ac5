/*
 * Suggests one move by trying patterns in a fixed order and keeping the first result. The
 * constructor captures the top of each column and foundation, and the steps share these, so one
 * object describes one table position and must not outlive a move. FindSolverPlace takes another
 * route: it gets the tap-move places from GameLogic and uses the logical board to drop those that
 * bring no progress. HasHintInDeck applies that filter to the stock cards a player can reach.
 */
#include "rules/logic/HintSearch.h"

#include "rules/logic/GameLogic.h"
#include "rules/logic/PlacementRules.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::logic {

using Models::CardItem;
using Models::Contract;
using namespace PlacementRules;

HintSearch::HintSearch(GameLogic& logic) : logic(logic) {
    auto& view = logic.View();
    for (CardItem* column : view.tableuStacks) columnTops.push_back(column->getLastChildCard());
    for (CardItem* foundation : view.foundationStacks)
        foundationTops.push_back(foundation->getLastChildCard());
}

HintSearch::Step HintSearch::One(int card, int dest) {
    return std::vector<Contract>{Contract(Contract::State::Move, card, dest)};
}

// Lists cards column by column, which decides the hint when several cards match the same pattern.
std::vector<CardItem*> HintSearch::FaceUpColumnCards() const {
    std::vector<CardItem*> cards;
    for (CardItem* column : logic.View().tableuStacks)
        for (CardItem* card : column->getChildCardsList())
            if (card->isOppened) cards.push_back(card);
    return cards;
}

// Finds the foundation top that the card could be laid on, or null when its pile has not got that
// far.
CardItem* HintSearch::FoundationTopBelow(const CardItem& card) const {
    for (CardItem* top : foundationTops)
        if (IsFoundationPredecessor(*top, card)) return top;
    return nullptr;
}

CardItem* HintSearch::FirstEmptyColumn() const {
    for (CardItem* column : logic.View().tableuStacks)
        if (!column->hasChildCard()) return column;
    return nullptr;
}

// An empty waste is expected to yield its root, so callers test isRoot or the rank before treating
// the result as a card.
CardItem* HintSearch::WasteTop() const {
    return logic.View().GetWasteStack().getLastChildCard();
}

// Only the first ace found is considered. FindPlacesInFoundationBase gives at most one id, so the
// result holds at most one contract.
HintSearch::Step HintSearch::ColumnAceToFoundation() {
    for (CardItem* top : columnTops) {
        if (!top->Ace()) continue;
        std::vector<Contract> result;
        for (int place : logic.FindPlacesInFoundationBase(top->Id))
            result.emplace_back(Contract::State::Move, top->Id, place);
        return result;
    }
    return std::nullopt;
}

HintSearch::Step HintSearch::WasteAceToFoundation() {
    CardItem* top = WasteTop();
    if (!top->Ace()) return std::nullopt;
    std::vector<Contract> result;
    for (int place : logic.FindPlacesInFoundationBase(top->Id))
        result.emplace_back(Contract::State::Move, top->Id, place);
    return result;
}

// Asks GameLogic rather than the captured foundation tops, so a match also updates the drop effect
// there.
HintSearch::Step HintSearch::ColumnTopToFoundation() {
    for (CardItem* top : columnTops) {
        if (top->isRoot) continue;
        auto places = logic.FindPlacesInFoundation(top->Id);
        if (!places.empty()) return One(top->Id, places.front());
    }
    return std::nullopt;
}

HintSearch::Step HintSearch::WasteTopToFoundation() {
    CardItem* top = WasteTop();
    if (top->isRoot) return std::nullopt;
    auto places = logic.FindPlacesInFoundation(top->Id);
    if (places.empty()) return std::nullopt;
    return One(top->Id, places.front());
}

HintSearch::Step HintSearch::ColumnTopKingToEmptyColumn() {
    for (CardItem* top : columnTops) {
        // A king already at the base of its column gains nothing from another empty one. The rank
        // is tested first so that the parent of an empty column's root is never followed.
        if (!top->King() || top->getParentCard()->isRoot) continue;
        auto places = logic.FindPlacesInTableauBase(top->Id, true);
        if (!places.empty()) return One(top->Id, places.front());
    }
    return std::nullopt;
}

// Kings on top of a column were handled by the step before, so a match here is a king with cards
// on it, which travel along.
HintSearch::Step HintSearch::BuriedKingToEmptyColumn() {
    CardItem* empty = FirstEmptyColumn();
    if (!empty) return std::nullopt;
    for (CardItem* card : FaceUpColumnCards())
        if (card->King() && !card->getParentCard()->isRoot) return One(card->Id, empty->Id);
    return std::nullopt;
}

// Looks for two gains per pair of card and column top. Example of the first: a red 6 lies on the 7
// of spades, another column ends in the 7 of clubs and the spade foundation shows its 6. Moving
// the red 6 across frees the 7 of spades, and the contract carries both moves.
HintSearch::Step HintSearch::FreeCardBeneathOrUncover() {
    for (CardItem* card : FaceUpColumnCards()) {
        CardItem* beneath = card->getParentCard();
        for (CardItem* target : columnTops) {
            if (beneath->isOppened && target->Rank == beneath->Rank && SameColour(*target, *beneath)) {
                if (CardItem* foundation = FoundationTopBelow(*beneath))
                    return std::vector<Contract>{
                        Contract(Contract::State::Move, card->Id, target->Id, beneath->Id, foundation->Id)};
            }
            // The second gain is turning over a closed card. A root is excluded because there is
            // nothing under the card to turn.
            if (!beneath->isRoot && !beneath->isOppened && FitsOnTableau(*card, *target))
                return One(card->Id, target->Id);
        }
    }
    return std::nullopt;
}

// Takes remaining legal column moves, typically the base card of a column, whose move empties it.
HintSearch::Step HintSearch::ColumnCardToColumn() {
    for (CardItem* card : FaceUpColumnCards()) {
        CardItem* beneath = card->getParentCard();
        for (CardItem* target : columnTops) {
            if (!FitsOnTableau(*card, *target)) continue;
            // Shifting a red 6 from one black 7 to the other changes nothing useful, and the hint
            // could then suggest moving it straight back.
            bool sameAsBeneath =
                beneath->isOppened && target->Rank == beneath->Rank && SameColour(*target, *beneath);
            if (!sameAsBeneath) return One(card->Id, target->Id);
        }
    }
    return std::nullopt;
}

HintSearch::Step HintSearch::WasteKingToEmptyColumn() {
    CardItem* top = WasteTop();
    CardItem* empty = FirstEmptyColumn();
    if (!top->King() || !empty) return std::nullopt;
    return One(top->Id, empty->Id);
}

HintSearch::Step HintSearch::WasteTopToColumn() {
    CardItem* top = WasteTop();
    if (top->isRoot) return std::nullopt;
    for (CardItem* target : columnTops)
        if (FitsOnTableau(*top, *target)) return One(top->Id, target->Id);
    return std::nullopt;
}

// Takes a card back from a foundation only if that pays off. With a red 6 on a foundation, a black
// 7 ending a column and a black 5 lying on a closed card, the 6 goes onto the 7, the 5 follows,
// and the closed card is uncovered.
HintSearch::Step HintSearch::FoundationCardDown() {
    const auto faceUp = FaceUpColumnCards();
    for (CardItem* foundation : foundationTops) {
        for (CardItem* target : columnTops) {
            if (!FitsOnTableau(*foundation, *target)) continue;
            for (CardItem* other : faceUp) {
                if (!FitsOnTableau(*other, *foundation)) continue;
                CardItem* beneath = other->getParentCard();
                // Nothing lies under this card, so moving it would neither uncover nor free
                // another.
                if (beneath->isRoot) continue;
                if (!beneath->isOppened)
                    return std::vector<Contract>{
                        Contract(Contract::State::Move, foundation->Id, target->Id, other->Id, target->Id)};
                // The card beneath is open, so the sacrifice is worth it only if that card can
                // then go to a foundation; this becomes the third move.
                if (CardItem* below = FoundationTopBelow(*beneath))
                    return std::vector<Contract>{Contract(Contract::State::Move, foundation->Id, target->Id,
                                                          other->Id, target->Id, beneath->Id, below->Id)};
            }
        }
    }
    return std::nullopt;
}

HintSearch::Step HintSearch::StockHighlight() {
    auto& view = logic.View();
    CardItem* top = view.GetStockStack().getLastChildCard();
    if (top->isRoot) return std::vector<Contract>{};
    view.ShowGameMessage("Tap Deck to Draw a Card");
    // Source and destination are the same card: the hint points at the stock instead of naming a
    // move.
    return One(top->Id, top->Id);
}

// The order is part of the logic, since later steps rely on earlier ones having failed.
// StockHighlight stays last because it matches any position.
std::vector<Contract> HintSearch::Run() {
    using Member = Step (HintSearch::*)();
    static constexpr Member steps[] = {
        &HintSearch::ColumnAceToFoundation,      &HintSearch::WasteAceToFoundation,
        &HintSearch::ColumnTopToFoundation,      &HintSearch::WasteTopToFoundation,
        &HintSearch::ColumnTopKingToEmptyColumn, &HintSearch::BuriedKingToEmptyColumn,
        &HintSearch::FreeCardBeneathOrUncover,   &HintSearch::ColumnCardToColumn,
        &HintSearch::WasteKingToEmptyColumn,     &HintSearch::WasteTopToColumn,
        &HintSearch::FoundationCardDown,         &HintSearch::StockHighlight};
    // Only an absent result moves on to the next step; a present but empty list ends the search
    // without a hint.
    for (Member step : steps)
        if (auto result = (this->*step)()) return *result;
    return {};
}

// Places arrive in the shuffled order of FindUserPlace, so the front of the result can differ
// between calls on the same position.
std::vector<int> HintSearch::FindSolverPlace(int id) {
    auto places = logic.FindUserPlace(id);
    if (places.empty()) return {};
    auto& board = logic.Board();
    std::vector<Models::CardInfo> found;
    for (int place : places) found.push_back(board.IdAnalizator(place));
    Models::CardInfo card = board.IdAnalizator(id);
    if (card.isInFoundation || card.isInFoundationBase) return {};

    std::vector<int> result;
    auto addEvery = [&](auto pred) {
        for (const auto& info : found)
            if (pred(info)) result.push_back(info.id);
    };
    auto addFirst = [&](auto pred) {
        for (const auto& info : found)
            if (pred(info)) {
                result.push_back(info.id);
                return;
            }
    };
    auto isColumnCard = [](const Models::CardInfo& i) { return i.isCard && i.isInTableau; };

    // Only a stock or waste card, or the last card of a column, may go to a foundation; a covered
    // card cannot.
    if (card.isInDeck || (card.isInTableau && card.isLast))
        addEvery([](const Models::CardInfo& i) { return i.isCard && i.isInFoundation; });
    if (card.card().IsKing()) {
        // A king that is already first is not sent to another empty column.
        if (!card.isFirst) addFirst([](const Models::CardInfo& i) { return i.isInTableauBase; });
        return result;
    }
    if (card.card().IsAce()) addFirst([](const Models::CardInfo& i) { return i.isInFoundationBase; });
    if (card.isInDeck) addEvery(isColumnCard);
    if (!card.isInTableau) return result;
    Models::CardInfo beneath = board.IdAnalizator(card.parentId);
    // A column card resting on an open card is not moved to another column, as that would uncover
    // nothing. Testing isCard first keeps card() from being asked of a pile base.
    if (beneath.isCard && beneath.card().isOpened) return result;
    addEvery(isColumnCard);
    return result;
}

// With one-card draws every position counts. With three-card draws only every third card and the
// last one surface: 8 cards give positions 2, 5 and 7, and 2 cards give just 1.
bool HintSearch::HasHintInDeck(bool isOneCardSet) {
    const auto deck = logic.Board().GetHolder()[Models::GamePlayData::DECK_INDEX].element;
    const int n = static_cast<int>(deck.size());
    if (n == 0) return false;
    std::vector<int> positions;
    if (isOneCardSet) {
        for (int k = 0; k < n; ++k) positions.push_back(k);
    } else {
        for (int k = 2; k < n; k += 3) positions.push_back(k);
        // The empty test must come first, since back() is invalid on an empty vector; the second
        // test avoids adding the last card twice.
        if (positions.empty() || positions.back() != n - 1) positions.push_back(n - 1);
    }
    for (int k : positions)
        if (!FindSolverPlace(deck[k].id).empty()) return true;
    return false;
}

}  // namespace Quenbrook::logic
