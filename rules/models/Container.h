/*
 * Carries the fixed pile ids as one read-only value, filled once by its constructor.
 * GamePlayData::GetStackHolderId supplies -1 for no card, -100 for the deck, -101 to -104 for
 * foundations and -105 to -111 for columns.
 */
#pragma once
#include <vector>

namespace Quenbrook::Models {

// The pile ids handed to the table view's Init.
class Container {
public:
    Container(int nullCard, int deckStackHolder, std::vector<int> foundationStackHolder,
              std::vector<int> tableauStackHolder)
        : nullCard(nullCard),
          deckStackHolder(deckStackHolder),
          foundationStackHolder(std::move(foundationStackHolder)),
          tableauStackHolder(std::move(tableauStackHolder)) {}

    int NULL_CARD() const { return nullCard; }
    int DECK_STACK_HOLDER() const { return deckStackHolder; }
    // A reference into this object: keep the Container in a variable while using the list.
    const std::vector<int>& FOUNDATION_STACK_HOLDER() const { return foundationStackHolder; }
    const std::vector<int>& TABLEAU_STACK_HOLDER() const { return tableauStackHolder; }

private:
    int nullCard;
    int deckStackHolder;
    std::vector<int> foundationStackHolder;
    std::vector<int> tableauStackHolder;
};

}  // namespace Quenbrook::Models
