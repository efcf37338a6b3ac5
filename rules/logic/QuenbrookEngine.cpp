/*
 * Keeps the scored-for flags in step and builds the debug dump. A flag setter looks the card up in
 * data, leaves the result in resultId, writes the logical card and then its view, while the flag
 * getters answer from the view alone. GetAllCards walks the twelve piles and lets the Debug
 * helpers turn a pile index and position into a zone and a place within it.
 */
#include "rules/logic/QuenbrookEngine.h"

#include <stdexcept>

#include "rules/context/RulesContext.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::logic {

using Interfaces::IDebugCardInfo;

// The logic is built from *data, so data must be initialised first; the member declaration order
// ensures that, not the order of this list.
QuenbrookEngine::QuenbrookEngine(std::vector<Models::Card> deck, std::vector<Models::Contract> solution)
    : data(std::make_unique<Models::GamePlayData>(std::move(deck))),
      logic(std::make_unique<GameLogic>(*data)),
      solutionCommands(std::move(solution)) {}

// Gives null when no view helper is set, so callers test the result and then report false or skip
// the view.
Models::CardItem* QuenbrookEngine::View(int id) const {
    auto* view = RulesContext::Current().viewHelper;
    return view ? view->FindCardItem(id) : nullptr;
}

int QuenbrookEngine::GetParentID(int id) {
    resultId = data->IdAnalizator(id);
    return resultId.parentId;
}

bool QuenbrookEngine::IsIdInFoundation(int id) {
    auto* item = View(id);
    return item && item->isFoundation;
}

bool QuenbrookEngine::IsIdInTableau(int id) {
    auto* item = View(id);
    return item && item->isTableu;
}

// The lookup only refreshes resultId for ResultId(); the answer is the view's flag, or false
// without a view.
bool QuenbrookEngine::GetFoundationCardMove(int id) {
    resultId = data->IdAnalizator(id);
    auto* item = View(id);
    return item && item->isPlayedForFoundation;
}

bool QuenbrookEngine::GetTableauCardMove(int id) {
    resultId = data->IdAnalizator(id);
    auto* item = View(id);
    return item && item->isPlayedForTableau;
}

// For an unknown or base id, card() is the placeholder inside resultId, so no card on the board
// changes. The view's isFoundation is written too, so IsIdInFoundation follows this call.
void QuenbrookEngine::SetFoundationCardMove(int id, bool isMoved) {
    resultId = data->IdAnalizator(id);
    resultId.card().isMovedToFoundation = isMoved;
    if (auto* item = View(id)) item->isFoundation = item->isPlayedForFoundation = isMoved;
}

void QuenbrookEngine::SetTableauCardMove(int id, bool isMoved) {
    resultId = data->IdAnalizator(id);
    resultId.card().isMovedToTableau = isMoved;
    if (auto* item = View(id)) item->isTableu = item->isPlayedForTableau = isMoved;
}

void QuenbrookEngine::RemoveFoundationCardMove(int id) {
    SetFoundationCardMove(id, false);
}
void QuenbrookEngine::RemoveTableauCardMove(int id) {
    SetTableauCardMove(id, false);
}

// Clears one view flag only: the logical card's isMovedToFoundation and the view's isFoundation
// keep their values.
void QuenbrookEngine::RemovePlayedForFoundation(int id) {
    if (auto* item = View(id)) item->isPlayedForFoundation = false;
}

void QuenbrookEngine::RemovePlayedForTableau(int id) {
    if (auto* item = View(id)) item->isPlayedForTableau = false;
}

IDebugCardInfo::Zone QuenbrookEngine::DebugZone(int index) {
    if (index == 0) return IDebugCardInfo::Zone::Deck;
    if (index >= 1 && index <= 4) return IDebugCardInfo::Zone::Foundation;
    if (index >= 5 && index <= 11) return IDebugCardInfo::Zone::Tableu;
    throw std::out_of_range("Out of raange zone");
}

// Pile 0 is split by facing, closed 0 and open 1. Other piles count from 0 within their zone: pile
// 7 gives 7 - 5 = 2.
int QuenbrookEngine::DebugZoneIndex(int index, const Models::Card& card) {
    if (index == 0) return card.isOpened ? 1 : 0;
    if (index >= 1 && index <= 4) return index - 1;
    if (index >= 5 && index <= 11) return index - 5;
    throw std::out_of_range("Out of range zone index");
}

int QuenbrookEngine::DebugDeckIndexInStack(int elementIndex) const {
    const auto& deck = data->GetHolder()[Models::GamePlayData::DECK_INDEX].element;
    int position = 0;
    // The count restarts wherever the facing changes. For closed, closed, open, open, open,
    // element 4 steps through 1, 0, 1, 2 and gives 2.
    for (int k = 1; k <= elementIndex && k < static_cast<int>(deck.size()); ++k)
        position = deck[k].isOpened == deck[k - 1].isOpened ? position + 1 : 0;
    return position;
}

std::vector<IDebugCardInfo> QuenbrookEngine::GetAllCards() {
    std::vector<IDebugCardInfo> all;
    const auto& holder = data->GetHolder();
    for (int z = 0; z < Models::GamePlayData::CONTAINER_COUNT; ++z) {
        const auto& pile = holder[z].element;
        for (int k = 0; k < static_cast<int>(pile.size()); ++k) {
            IDebugCardInfo info;
            info.id = pile[k].id;
            info.isOpen = pile[k].isOpened;
            info.rank = static_cast<IDebugCardInfo::Rank>(DebugRank(pile[k].rank));
            info.suit = static_cast<IDebugCardInfo::Suit>(DebugSuit(pile[k].suit));
            info.zone = DebugZone(z);
            info.zoneIndex = DebugZoneIndex(z, pile[k]);
            info.cardIndexInStack = z == 0 ? DebugDeckIndexInStack(k) : k;
            all.push_back(info);
        }
    }
    return all;
}

}  // namespace Quenbrook::logic
