/*
 * Deals a list of cards into twelve piles and changes them by card id. The mutators go through
 * IdAnalizator first, which turns an id into a pile and position, and then edit holder; fixHolder
 * keeps the starting piles for Restart and the starting-card queries. No game rules are tested
 * here, so callers decide beforehand whether a move is allowed.
 */
#include "rules/models/GamePlayData.h"

#include <algorithm>
#include <stdexcept>

#include "rules/context/RulesContext.h"

namespace Quenbrook::Models {

GamePlayData::GamePlayData(std::vector<Card> deck) {
    SetDeck(std::move(deck));
    // Taken after the deal, so the snapshot includes the opened top card of each column.
    fixHolder = holder;
}

GamePlayData::GamePlayData() {
    std::vector<Card> deck;
    int uniqueID = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) deck.emplace_back(++uniqueID, rank, suit);
    auto& random = RulesContext::Current().random();
    // Shuffles from the end down, swapping each card with one at or below it. This relies on Range
    // leaving out its upper bound; otherwise i + 1 would be past the end on the first pass.
    for (int i = static_cast<int>(deck.size()) - 1; i > 0; --i)
        std::swap(deck[i], deck[random.Range(0, i + 1)]);
    SetDeck(std::move(deck));
    fixHolder = holder;
}

// The given piles also become the restart position, so Restart on a Copy() returns to the moment
// of copying, not to the original deal.
GamePlayData::GamePlayData(const Holder& given) : holder(given), fixHolder(given) {}

void GamePlayData::SetDeck(std::vector<Card> deck) {
    constexpr size_t dealt = 28;
    if (deck.size() < dealt) throw std::invalid_argument("A deal needs at least 28 cards");
    size_t next = 0;
    for (int k = 0; k < TableauSlots; ++k) {
        // Column k takes k + 1 cards, 1 + 2 + ... + 7 = 28 in all. Column 3 starts at 0 + 1 + 2 +
        // 3 = 6 and takes cards 6 to 9.
        std::vector<Card> column(deck.begin() + next, deck.begin() + next + k + 1);
        next += k + 1;
        column.back().isOpened = true;
        holder[TABLEAU_MIN_INDEX + k] = CardContainer(TABLEAU_PIVOTS[k], std::move(column));
    }
    // What remains keeps its order and facing, so the last card of the list is the top of the
    // deck; 52 cards leave 24.
    deck.erase(deck.begin(), deck.begin() + dealt);
    holder[DECK_INDEX] = CardContainer(DECK_PIVOT, std::move(deck));
    for (int f = 0; f < FoundationSlots; ++f)
        holder[FOUNDATION_MIN_INDEX + f] = CardContainer(FOUNDATION_PIVOTS[f], {});
}

// Tries foundation bases, then column bases, then cards pile by pile, and returns the first match.
// The deck's own id is not among the bases tried. A base result keeps elementIndex and parentId at
// -1, and its card() is the placeholder, so test isCard before using either.
CardInfo GamePlayData::IdAnalizator(int id) {
    CardInfo info;
    for (int i = FOUNDATION_MIN_INDEX; i <= FOUNDATION_MAX_INDEX; ++i) {
        if (holder[i].id == id) {
            info.id = id;
            info.isFind = info.isBase = info.isInFoundationBase = true;
            info.containerIndex = i;
            return info;
        }
    }
    for (int i = TABLEAU_MIN_INDEX; i <= TABLEAU_MAX_INDEX; ++i) {
        if (holder[i].id == id) {
            info.id = id;
            info.isFind = info.isBase = info.isInTableauBase = true;
            info.containerIndex = i;
            return info;
        }
    }
    for (int i = 0; i < CONTAINER_COUNT; ++i) {
        auto& pile = holder[i].element;
        for (size_t k = 0; k < pile.size(); ++k) {
            if (pile[k].id != id) continue;
            info.id = id;
            info.isFind = info.isCard = true;
            info.SetCard(&pile[k]);
            info.containerIndex = i;
            info.elementIndex = static_cast<int>(k);
            info.isInDeck = i == DECK_INDEX;
            info.isInFoundation = i >= FOUNDATION_MIN_INDEX && i <= FOUNDATION_MAX_INDEX;
            info.isInTableau = i >= TABLEAU_MIN_INDEX;
            info.isFirst = k == 0;
            info.isLast = k + 1 == pile.size();
            // The bottom card's parent is the pile's base id; any other card's parent is the card
            // beneath it.
            info.parentId = k == 0 ? holder[i].id : pile[k - 1].id;
            return info;
        }
    }
    return info;
}

Container GamePlayData::GetStackHolderId() const {
    return Container(NULL_CARD, DECK_PIVOT, {FOUNDATION_PIVOTS.begin(), FOUNDATION_PIVOTS.end()},
                     {TABLEAU_PIVOTS.begin(), TABLEAU_PIVOTS.end()});
}

// Columns first and then the deck, the order SetDeck consumes, so this list deals the same layout
// again. Foundation cards of a start position are left out.
std::vector<Card> GamePlayData::GetStartingCards() const {
    std::vector<Card> cards;
    for (int i = TABLEAU_MIN_INDEX; i <= TABLEAU_MAX_INDEX; ++i)
        cards.insert(cards.end(), fixHolder[i].element.begin(), fixHolder[i].element.end());
    cards.insert(cards.end(), fixHolder[DECK_INDEX].element.begin(), fixHolder[DECK_INDEX].element.end());
    return cards;
}

std::vector<int> GamePlayData::GetStartingCardsId() const {
    std::vector<int> ids;
    for (const Card& c : GetStartingCards()) ids.push_back(c.id);
    return ids;
}

int GamePlayData::GetCountElementsInHolder(int index) const {
    if (index < 0 || index >= CONTAINER_COUNT) return 0;
    return static_cast<int>(holder[index].element.size());
}

std::array<CardContainer*, 4> GamePlayData::GetThron() {
    return {&holder[1], &holder[2], &holder[3], &holder[4]};
}

// Copies the starting columns from fixHolder, not the columns as they stand now; GetThron, by
// contrast, points into the live board.
std::vector<CardContainer> GamePlayData::GetCommunity() const {
    return {fixHolder.begin() + TABLEAU_MIN_INDEX, fixHolder.end()};
}

// Counts closed cards only. A fresh deal from closed cards gives 0 + 1 + ... + 6 = 21.
int GamePlayData::GetTableauCardCount() const {
    int count = 0;
    for (int i = TABLEAU_MIN_INDEX; i <= TABLEAU_MAX_INDEX; ++i)
        for (const Card& c : holder[i].element) count += c.isOpened ? 0 : 1;
    return count;
}

bool GamePlayData::IsDeckOpen() const {
    const auto& deck = holder[DECK_INDEX].element;
    return !deck.empty() && deck.back().isOpened;
}

// Looks at the bottom card, where IsDeckOpen looks at the top one.
bool GamePlayData::IsDeckOneCardFinished() const {
    const auto& deck = holder[DECK_INDEX].element;
    return !deck.empty() && deck.front().isOpened;
}

bool GamePlayData::IsDeckThreeCardsFinished() const {
    const auto& deck = holder[DECK_INDEX].element;
    return deck.size() > 2 && deck.front().isOpened;
}

// Takes the card with all cards above it; idTo only selects the pile, and the run lands on that
// pile's top. In a column 9, 8, 7, moving the 8 takes the 7 along. Within one pile the order ends
// up unchanged and the result is still true.
bool GamePlayData::Move(int idFrom, int idTo) {
    if (idFrom == idTo) return false;
    CardInfo from = IdAnalizator(idFrom);
    CardInfo to = IdAnalizator(idTo);
    if (!from.isFind || !to.isFind || !from.isCard) return false;
    auto& source = holder[from.containerIndex].element;
    auto first = source.begin() + from.elementIndex;
    // Copied out before the erase, which destroys the originals and would leave nothing to insert.
    std::vector<Card> run(first, source.end());
    source.erase(first, source.end());
    auto& dest = holder[to.containerIndex].element;
    dest.insert(dest.end(), run.begin(), run.end());
    return true;
}

bool GamePlayData::MoveOntoDeck(int idFrom) {
    CardInfo from = IdAnalizator(idFrom);
    if (!from.isCard) return false;
    auto& source = holder[from.containerIndex].element;
    auto first = source.begin() + from.elementIndex;
    std::vector<Card> run(first, source.end());
    source.erase(first, source.end());
    auto& deck = holder[DECK_INDEX].element;
    deck.insert(deck.end(), run.begin(), run.end());
    return true;
}

// Flips the facing, so a second call undoes the first; SetOpenCard can be repeated without further
// effect.
void GamePlayData::TurnCard(int id) {
    CardInfo info = IdAnalizator(id);
    if (info.isCard) info.card().isOpened = !info.card().isOpened;
}

bool GamePlayData::SetOpenCard(int id, bool value) {
    CardInfo info = IdAnalizator(id);
    if (!info.isCard) return false;
    info.card().isOpened = value;
    return true;
}

// Moves this one card to the top of its own pile, without those above it: a, b, c with b becomes
// a, c, b.
bool GamePlayData::MoveToEndList(int id) {
    CardInfo info = IdAnalizator(id);
    if (!info.isCard) return false;
    auto& pile = holder[info.containerIndex].element;
    Card card = pile[info.elementIndex];
    pile.erase(pile.begin() + info.elementIndex);
    pile.push_back(card);
    return true;
}

bool GamePlayData::MoveToHomeList(int id) {
    CardInfo info = IdAnalizator(id);
    if (!info.isCard) return false;
    auto& pile = holder[info.containerIndex].element;
    Card card = pile[info.elementIndex];
    pile.erase(pile.begin() + info.elementIndex);
    pile.insert(pile.begin(), card);
    return true;
}

// Swaps only identities: each position keeps its facing, so a closed place stays closed. The
// scored-for flags are cleared on both because they belonged to the earlier cards. Restart undoes
// the swap, as fixHolder is not touched.
void GamePlayData::ChangeTwoCards(int id1, int id2) {
    CardInfo a = IdAnalizator(id1);
    CardInfo b = IdAnalizator(id2);
    if (!a.isCard || !b.isCard) return;
    Card& x = a.card();
    Card& y = b.card();
    std::swap(x.id, y.id);
    std::swap(x.rank, y.rank);
    std::swap(x.suit, y.suit);
    x.isMovedToTableau = x.isMovedToFoundation = false;
    y.isMovedToTableau = y.isMovedToFoundation = false;
}

// Removes the drawn card from the caller's list, so repeated calls do not draw the same entry
// twice; an empty list yields a card of all -1.
Card GamePlayData::TakeRandomCard(std::vector<Card>& list) {
    if (list.empty()) return Card(-1, -1, -1);
    int i = RulesContext::Current().random().Range(0, static_cast<int>(list.size()));
    Card card = list[i];
    list.erase(list.begin() + i);
    return card;
}

}  // namespace Quenbrook::Models
