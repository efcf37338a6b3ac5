/*
 * Pairs a pile's id with its cards, held by value, so copying a pile copies its cards too.
 */
#pragma once
#include <vector>

#include "rules/models/Card.h"

namespace Quenbrook::Models {

// One pile of the logical board, bottom card first.
class CardContainer {
public:
    int id = 0;
    // The back is the top card. Adding or erasing cards can invalidate a card pointer held by an
    // earlier CardInfo.
    std::vector<Card> element;

    CardContainer() = default;
    CardContainer(int id, std::vector<Card> cards) : id(id), element(std::move(cards)) {}

    int Id() const { return id; }
    std::vector<Card>& Element() { return element; }
    const std::vector<Card>& Element() const { return element; }
    void SetElement(std::vector<Card> cards) { element = std::move(cards); }
    CardContainer Copy() const { return *this; }
};

}  // namespace Quenbrook::Models
