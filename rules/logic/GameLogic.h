#pragma once
// The rules of one deal: drop and tap-move places, win and stock tests, the
// logical stock rotation and the hint search. Every test reads the table
// model (the context's ViewHelper); only the operations marked "board" touch
// the logical board.
#include <map>
#include <string>
#include <vector>

#include "rules/models/Contract.h"
#include "rules/models/GamePlayData.h"
#include "rules/view/CardItem.h"

namespace Quenbrook::Utilites {
class ViewHelper;
}

namespace Quenbrook::logic {

// The foundation effect to play after the next foundation move.
struct DropEffect {
    enum class Kind { None, Ace, Plain };
    Kind kind = Kind::None;
    int foundation = 0;  // 1..4
    int suit = -1;       // the ace's suit (Ace effect only)
    bool operator==(const DropEffect&) const = default;
};

class GameLogic {
public:
    explicit GameLogic(Models::GamePlayData& data) : data(data) {}

    bool CanAttach(int idFrom, int idTo);
    bool HasBetterPlace(int id);
    int GetBetterPlace(int id);
    std::vector<int> FindUserPlace(int id);
    std::vector<int> FindAllPlaces(int id);
    std::vector<int> FindPlacesInFoundationBase(int id);
    std::vector<int> FindPlacesInFoundation(int id);
    std::vector<int> FindPlacesInTableauBase(int id, bool silent);
    std::vector<int> FindPlacesInTableau(int id);
    int ShouldOpenDownCard(int id);

    void PlayDropAnimation();
    void CountinueDropEffect();
    const DropEffect& dropAnimations() const { return dropEffect; }

    bool IsComplete();
    bool IsTableauHasAllOpenCard();
    bool IsDeckEmpty();
    bool isWasteEmpty();
    int DeckRestCardsCount();
    int GetLastClosedCardInDeck();
    int GetDeckId();
    int GetTableauClosedCards();
    std::map<std::string, int> GetFoundationCardsCount();
    static std::string TellSuit(int code);

    // Board.
    bool IsDeckOpenedAllCards();
    int DeckTotalCardsCount();
    int GetNextDeckCard();
    void UndoShiftDeck();
    void ReverseDeck(bool isOpenCard);
    bool Move(int idFrom, int idTo);
    void TurnCard(int id) { data.TurnCard(id); }
    bool SetOpenCard(int id, bool value) { return data.SetOpenCard(id, value); }

    // Hint search (HintSearch).
    std::vector<Models::Contract> GetHints();
    std::vector<Models::Contract> GetFirstAndLastOpenTableauCardHints();
    std::vector<int> FindSolverPlace(int id);
    bool HasHintInDeck(bool isOneCardSet);

    // The table model read by the rules; throws when none is set.
    Utilites::ViewHelper& View() const;
    Models::CardItem& Item(int id) const;
    Models::GamePlayData& Board() { return data; }

private:
    static void SetAnimationSuit(int suit, int number);
    void PlayPlacedSound() const;

    Models::GamePlayData& data;
    DropEffect dropEffect;
};

}  // namespace Quenbrook::logic
