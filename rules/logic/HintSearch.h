#pragma once
// The hint search: twelve patterns over the table model, tried in priority
// order; the first that matches gives the one suggested contract. Also the
// stock test used when the search finds nothing.
#include <optional>
#include <vector>

#include "rules/models/Contract.h"
#include "rules/view/CardItem.h"

namespace Quenbrook::logic {

class GameLogic;

class HintSearch {
public:
    explicit HintSearch(GameLogic& logic);

    // Zero or one contract.
    std::vector<Models::Contract> Run();
    std::vector<int> FindSolverPlace(int id);
    bool HasHintInDeck(bool isOneCardSet);

    // The steps, each "no match" or its result (step 1 and 2 may end the
    // search with an empty result).
    using Step = std::optional<std::vector<Models::Contract>>;
    Step ColumnAceToFoundation();
    Step WasteAceToFoundation();
    Step ColumnTopToFoundation();
    Step WasteTopToFoundation();
    Step ColumnTopKingToEmptyColumn();
    Step BuriedKingToEmptyColumn();
    Step FreeCardBeneathOrUncover();
    Step ColumnCardToColumn();
    Step WasteKingToEmptyColumn();
    Step WasteTopToColumn();
    Step FoundationCardDown();
    Step StockHighlight();

private:
    using CardItem = Models::CardItem;
    std::vector<CardItem*> FaceUpColumnCards() const;
    CardItem* FoundationTopBelow(const CardItem& card) const;
    CardItem* FirstEmptyColumn() const;
    CardItem* WasteTop() const;
    static Step One(int card, int dest);

    GameLogic& logic;
    std::vector<CardItem*> columnTops;
    std::vector<CardItem*> foundationTops;
};

}  // namespace Quenbrook::logic
