/*
 * Passes moves and rule questions straight to logic, and requests for pile ids, starting cards and
 * restart to data. GetParentID and the Get and Set flag methods do their own lookup and share
 * resultId, which the next such call overwrites. A default-constructed engine has neither board
 * nor rules, so HasDeal must be true before any call that reaches data or logic, since those
 * pointers are used unchecked.
 */
#pragma once
// The one object through which the game reaches the rules of a deal: owns
// the logical board and the rules over it, and keeps the scored-for flags of
// each card on the logical card and on its card view together.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/logic/GameLogic.h"
#include "rules/models/CardInfo.h"
#include "rules/models/Contract.h"
#include "rules/models/GamePlayData.h"
#include "rules/models/IDebugGame.h"

namespace Quenbrook::logic {

class QuenbrookEngine : public Interfaces::IDebugGame {
public:
    QuenbrookEngine() = default;
    // Throws std::invalid_argument for fewer than 28 cards.
    explicit QuenbrookEngine(std::vector<Models::Card> deck,
                             std::vector<Models::Contract> solutionCommands = {});
    // Declaring the copies deleted also suppresses the implicit moves, so an engine stays where it
    // was built and is handed on by reference or pointer.
    QuenbrookEngine(const QuenbrookEngine&) = delete;
    QuenbrookEngine& operator=(const QuenbrookEngine&) = delete;

    bool HasDeal() const { return data != nullptr; }

    Models::Container GetStackHolderId() const { return data->GetStackHolderId(); }
    std::vector<int> GetStartingCardsId() const { return data->GetStartingCardsId(); }
    std::vector<Models::Card> GetStartingCards() const { return data->GetStartingCards(); }
    // Restores the piles in data only. Card views, resultId and solutionCommands are left alone,
    // so the views have to be brought back in line separately.
    void Restart() { data->Restart(); }
    void Move(int idFrom, int idTo) { logic->Move(idFrom, idTo); }
    void TurnCard(int id) { logic->TurnCard(id); }
    int ShiftDeck() { return logic->GetNextDeckCard(); }
    void UndoShiftDeck() { logic->UndoShiftDeck(); }
    void ReverseDeck(bool isOpenCard) { logic->ReverseDeck(isOpenCard); }
    bool CanAttach(int idFrom, int idTo) { return logic->CanAttach(idFrom, idTo); }
    void PlayDropAnimation() { logic->PlayDropAnimation(); }
    void CountinueDropEffect() { logic->CountinueDropEffect(); }
    int GetDeckId() { return logic->GetDeckId(); }
    int ShouldOpenDownCard(int id) { return logic->ShouldOpenDownCard(id); }
    bool HasBetterPlace(int id) { return logic->HasBetterPlace(id); }
    int GetBetterPlace(int id) { return logic->GetBetterPlace(id); }
    std::vector<Models::Contract> GetHints() { return logic->GetHints(); }
    bool HasHintInDeck(bool isOneCardSet) { return logic->HasHintInDeck(isOneCardSet); }
    bool IsComplete() { return logic->IsComplete(); }
    bool IsTableauHasAllOpenCard() { return logic->IsTableauHasAllOpenCard(); }
    bool IsDeckEmpty() { return logic->IsDeckEmpty(); }
    bool IsWasteEmpty() { return logic->isWasteEmpty(); }
    bool IsDeckOpenedAllCards() { return logic->IsDeckOpenedAllCards(); }
    int DeckRestCardsCount() { return logic->DeckRestCardsCount(); }
    int DeckTotalCardsCount() { return logic->DeckTotalCardsCount(); }
    int GetLastClosedCardInDeck() { return logic->GetLastClosedCardInDeck(); }
    int GetTableauClosedCards() { return logic->GetTableauClosedCards(); }
    std::map<std::string, int> GetFoundationCardsCount() { return logic->GetFoundationCardsCount(); }

    int GetParentID(int id);
    bool IsIdInFoundation(int id);
    bool IsIdInTableau(int id);
    bool GetFoundationCardMove(int id);
    bool GetTableauCardMove(int id);
    void SetFoundationCardMove(int id, bool isMoved);
    void SetTableauCardMove(int id, bool isMoved);
    void RemoveFoundationCardMove(int id);
    void RemoveTableauCardMove(int id);
    void RemovePlayedForFoundation(int id);
    void RemovePlayedForTableau(int id);

    // The line is kept as it was given to the constructor; the engine does not check it against
    // the deck.
    const std::vector<Models::Contract>& GetSolution() const { return solutionCommands; }
    std::vector<Interfaces::IDebugCardInfo> GetAllCards() override;
    // A plain pass-through works because card ranks 1 to 13 and suits 0 to 3 have the same numbers
    // as the IDebugCardInfo enums.
    static int DebugRank(int rank) { return rank; }
    static int DebugSuit(int suit) { return suit; }
    // Throw std::out_of_range "Out of raange zone" / "Out of range zone index" for a bad pile index.
    static Interfaces::IDebugCardInfo::Zone DebugZone(int index);
    static int DebugZoneIndex(int index, const Models::Card& card);
    int DebugDeckIndexInStack(int elementIndex) const;

    GameLogic& Logic() { return *logic; }
    Models::GamePlayData& Data() { return *data; }
    // Before the first lookup this has id -1 and the placeholder card. Its card pointer leads into
    // the board, so look the id up again after a move or restart.
    const Models::CardInfo& ResultId() const { return resultId; }

private:
    Models::CardItem* View(int id) const;

    // Declared before logic so that it is built first and destroyed last, as logic is constructed
    // from *data.
    std::unique_ptr<Models::GamePlayData> data;
    std::unique_ptr<GameLogic> logic;
    // Overwritten whole by each lookup, so a reference from ResultId() shows the newest lookup,
    // not the one it was taken for.
    Models::CardInfo resultId;
    std::vector<Models::Contract> solutionCommands;
};

}  // namespace Quenbrook::logic
