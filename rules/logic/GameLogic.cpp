/*
 * Works out where a card may be dropped or sent by a tap, and rotates the logical stock. The
 * finders read the table model and return ids of target cards or empty pile bases; FindAllPlaces
 * ranks them, foundation before tableau, and the tap methods pick from its answer. CanAttach and
 * the finders also record a DropEffect, which PlayDropAnimation reads later, so a search is not
 * free of side effects. Stock methods work on the board's list instead, whose front is the next
 * card to draw and whose back is the latest one drawn.
 */
#include "rules/logic/GameLogic.h"

#include <stdexcept>

#include "rules/context/RulesContext.h"
#include "rules/logic/HintSearch.h"
#include "rules/logic/PlacementRules.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::logic {

using Models::CardItem;
using namespace PlacementRules;

namespace {

// Fisher-Yates from the end. Range's upper bound counts as exclusive, so i + 1 lets an item stay
// where it is. The size is cast before subtracting, which makes an empty list start at -1 and skip
// the loop instead of wrapping round.
void Shuffle(std::vector<int>& list) {
    auto& random = RulesContext::Current().random();
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
        std::swap(list[i], list[random.Range(0, i + 1)]);
}

}  // namespace

// Table reads go through here, so a missing ViewHelper ends in an exception rather than a null
// reference.
Utilites::ViewHelper& GameLogic::View() const {
    auto* view = RulesContext::Current().viewHelper;
    if (!view) throw std::logic_error("The rules have no table to read");
    return *view;
}

CardItem& GameLogic::Item(int id) const {
    return View().getCardById(id);
}

void GameLogic::PlayPlacedSound() const {
    if (RulesContext::Current().allowFlip) RulesContext::Current().sounds().PlayCardPlaced();
}

// Tests the four kinds of drop in turn and stops at the first that fits. Foundation drops play no
// placing sound here; they leave an effect for PlayDropAnimation, numbered from the pile's root
// because the target may be a card higher up.
bool GameLogic::CanAttach(int idFrom, int idTo) {
    CardItem& card = Item(idFrom);
    CardItem& target = Item(idTo);
    if (CanPutCardToTableauBase(card, target)) {
        PlayPlacedSound();
        dropEffect = {};
        return true;
    }
    if (CanPutCardToFoundationBase(card, target)) {
        dropEffect = {DropEffect::Kind::Ace, FoundationNumber(target.getRootCard()->Id), card.Suit};
        return true;
    }
    if (CanPutCardToTableauCards(card, target)) {
        PlayPlacedSound();
        return true;
    }
    if (CanPutCardToFoundationCards(card, target)) {
        dropEffect = {DropEffect::Kind::Plain, FoundationNumber(target.getRootCard()->Id), -1};
        return true;
    }
    return false;
}

// Ignores the card id and gives at most one place, the first empty foundation. Callers must have
// checked for an ace themselves.
std::vector<int> GameLogic::FindPlacesInFoundationBase(int) {
    for (CardItem* foundation : View().foundationStacks)
        if (!foundation->hasChildCard()) return {foundation->Id};
    return {};
}

std::vector<int> GameLogic::FindPlacesInFoundation(int id) {
    CardItem& card = Item(id);
    std::vector<int> places;
    for (CardItem* foundation : View().foundationStacks) {
        CardItem* top = foundation->getLastChildCard();
        if (FollowsOnFoundation(card, *top)) {
            places.push_back(top->Id);
            dropEffect = {DropEffect::Kind::Plain, FoundationNumber(foundation->Id), -1};
        }
    }
    return places;
}

// Offers only the first empty column, since empty columns are equal for a king. The hint search
// passes silent to look without playing a sound.
std::vector<int> GameLogic::FindPlacesInTableauBase(int id, bool silent) {
    if (!Item(id).King()) return {};
    for (CardItem* column : View().tableuStacks) {
        if (column->hasChildCard()) continue;
        if (!silent) PlayPlacedSound();
        return {column->Id};
    }
    return {};
}

std::vector<int> GameLogic::FindPlacesInTableau(int id) {
    CardItem& card = Item(id);
    std::vector<int> places;
    for (CardItem* column : View().tableuStacks) {
        CardItem* top = column->getLastChildCard();
        // Empty columns are left to FindPlacesInTableauBase, which admits kings only.
        if (top->isRoot || !FitsOnTableau(card, *top)) continue;
        places.push_back(top->Id);
        PlayPlacedSound();
    }
    return places;
}

// A foundation place hides any tableau place: a king that follows on a foundation top goes there
// even when a column is empty. An ace with no free foundation falls through to the ordinary
// search.
std::vector<int> GameLogic::FindAllPlaces(int id) {
    CardItem& card = Item(id);
    if (card.isRoot || card.isDeck) return {};
    if (card.Ace()) {
        // Without this, an ace already home would be offered the next empty foundation.
        if (card.CardInFoundationStack()) return {};
        auto base = FindPlacesInFoundationBase(id);
        if (!base.empty()) {
            dropEffect = {DropEffect::Kind::Ace, FoundationNumber(base.front()), card.Suit};
            return base;
        }
    }
    auto foundation = FindPlacesInFoundation(id);
    if (!foundation.empty()) return foundation;
    auto tableau = card.King() ? FindPlacesInTableauBase(id, false) : FindPlacesInTableau(id);
    // A tableau move must not play a foundation effect left by an earlier search.
    dropEffect = {};
    return tableau;
}

std::vector<int> GameLogic::FindUserPlace(int id) {
    auto places = FindAllPlaces(id);
    Shuffle(places);
    return places;
}

// Runs the full search, so asking may play the placing sound, replace the drop effect and advance
// the random generator.
bool GameLogic::HasBetterPlace(int id) {
    return !FindUserPlace(id).empty();
}

int GameLogic::GetBetterPlace(int id) {
    auto places = FindUserPlace(id);
    if (places.empty()) return Models::GamePlayData::NULL_CARD;
    return places[RulesContext::Current().random().Range(0, static_cast<int>(places.size()))];
}

// Gives the card beneath whether or not it is already open; NULL_CARD means the card lies directly
// on a pile base or has no parent.
int GameLogic::ShouldOpenDownCard(int id) {
    CardItem* beneath = Item(id).getParentCard();
    return (beneath && !beneath->isRoot) ? beneath->Id : Models::GamePlayData::NULL_CARD;
}

// Effect slots order the suits differently from the cards: suits 0, 1, 2, 3 map to 1, 0, 3, 2. The
// range check keeps other values from reading past the table.
void GameLogic::SetAnimationSuit(int suit, int number) {
    static const int index[] = {1, 0, 3, 2};
    if (suit < 0 || suit > 3) return;
    RulesContext::Current().dropFx().UpdateSlot(number, index[suit]);
}

void GameLogic::PlayDropAnimation() {
    if (dropEffect.kind == DropEffect::Kind::None) return;
    auto& fx = RulesContext::Current().dropFx();
    // Only an ace starts a pile, so only then does the slot need a suit; later cards reuse it.
    if (dropEffect.kind == DropEffect::Kind::Ace) SetAnimationSuit(dropEffect.suit, dropEffect.foundation);
    fx.SetAsLastSibling();
    fx.ActivateParticleSlot(dropEffect.foundation);
    fx.PlayFoundationDropSound();
}

// Gives each started pile's slot its suit again without an ace being played. Slots count from 1,
// hence i + 1.
void GameLogic::CountinueDropEffect() {
    const auto& foundations = View().foundationStacks;
    for (size_t i = 0; i < foundations.size(); ++i)
        if (foundations[i]->hasChildCard())
            SetAnimationSuit(foundations[i]->getLastChildCard()->Suit, static_cast<int>(i) + 1);
}

// Looks only at the tops: four kings mean four full piles as long as foundations are built in
// order.
bool GameLogic::IsComplete() {
    int kings = 0;
    for (CardItem* foundation : View().foundationStacks)
        kings += foundation->getLastChildCard()->King() ? 1 : 0;
    return kings > 3;
}

bool GameLogic::IsTableauHasAllOpenCard() {
    for (CardItem* column : View().tableuStacks)
        for (CardItem* card : column->getChildCardsList())
            if (!card->isOppened) return false;
    return true;
}

bool GameLogic::IsDeckEmpty() {
    return !View().GetStockStack().hasChildCard();
}
bool GameLogic::isWasteEmpty() {
    return !View().GetWasteStack().hasChildCard();
}

int GameLogic::DeckRestCardsCount() {
    return static_cast<int>(View().GetStockStack().getChildCardsList().size());
}

int GameLogic::GetLastClosedCardInDeck() {
    return View().GetStockStack().getLastChildCard()->Id;
}
int GameLogic::GetDeckId() {
    return View().GetStockStack().Id;
}

int GameLogic::GetTableauClosedCards() {
    int count = 0;
    for (CardItem* column : View().tableuStacks)
        count += static_cast<int>(column->getClosedChildCardsList().size());
    return count;
}

// Keyed by the suit of the pile's top card, so three hearts give {"hearts": 3}. A top without a
// suit from 0 to 3 is left out.
std::map<std::string, int> GameLogic::GetFoundationCardsCount() {
    std::map<std::string, int> counts;
    for (CardItem* foundation : View().foundationStacks) {
        std::string name = TellSuit(foundation->getLastChildCard()->Suit);
        if (name != " ") counts[name] = static_cast<int>(foundation->getChildCardsList().size());
    }
    return counts;
}

std::string GameLogic::TellSuit(int code) {
    switch (code) {
        case 0:
            return "dimonds";
        case 1:
            return "hearts";
        case 2:
            return "clubs";
        case 3:
            return "spades";
        default:
            return " ";
    }
}

// An empty stock on the table settles the answer; otherwise one closed card in the board's list is
// enough for false.
bool GameLogic::IsDeckOpenedAllCards() {
    if (!View().GetStockStack().hasChildCard()) return true;
    for (const auto& card : data.GetHolder()[Models::GamePlayData::DECK_INDEX].element)
        if (!card.isOpened) return false;
    return true;
}

// Counts the board's combined stock and waste, while DeckRestCardsCount sees only the stock on the
// table.
int GameLogic::DeckTotalCardsCount() {
    return data.GetCountElementsInHolder(Models::GamePlayData::DECK_INDEX);
}

// Draws by rotation: [5, 8, 9] becomes [8, 9, 5], card 5 is opened and its id returned. The id is
// read before the move because front() then names another card. An empty list gives -1.
int GameLogic::GetNextDeckCard() {
    auto& deck = data.GetHolder()[Models::GamePlayData::DECK_INDEX].element;
    if (deck.empty()) return -1;
    int id = deck.front().id;
    if (deck.size() > 1) data.MoveToEndList(id);
    deck.back().isOpened = true;
    return id;
}

// Reverses one GetNextDeckCard: [8, 9, 5] goes back to [5, 8, 9]. The card is closed first, while
// back() still refers to it.
void GameLogic::UndoShiftDeck() {
    auto& deck = data.GetHolder()[Models::GamePlayData::DECK_INDEX].element;
    if (deck.empty()) return;
    deck.back().isOpened = false;
    data.MoveToHomeList(deck.back().id);
}

// Changes only the open flags. Drawing every card once already brings the rotation back to its
// starting order, so nothing needs reordering.
void GameLogic::ReverseDeck(bool isOpenCard) {
    auto& context = RulesContext::Current();
    context.sim_lock = true;
    for (auto& card : data.GetHolder()[Models::GamePlayData::DECK_INDEX].element) card.isOpened = isOpenCard;
    context.sim_lock = false;
}

bool GameLogic::Move(int idFrom, int idTo) {
    // A card whose logical parent was the stock-and-waste pile goes back on top of it.
    if (idTo == Models::GamePlayData::DECK_PIVOT) return data.MoveOntoDeck(idFrom);
    return data.Move(idFrom, idTo);
}

std::vector<Models::Contract> GameLogic::GetHints() {
    return GetFirstAndLastOpenTableauCardHints();
}

// Builds a new search each time because HintSearch captures the pile tops on construction and
// would be stale after a move.
std::vector<Models::Contract> GameLogic::GetFirstAndLastOpenTableauCardHints() {
    return HintSearch(*this).Run();
}

std::vector<int> GameLogic::FindSolverPlace(int id) {
    return HintSearch(*this).FindSolverPlace(id);
}

bool GameLogic::HasHintInDeck(bool isOneCardSet) {
    return HintSearch(*this).HasHintInDeck(isOneCardSet);
}

}  // namespace Quenbrook::logic
