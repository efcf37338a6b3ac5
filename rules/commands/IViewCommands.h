#pragma once
// The visual side of the commands: the card views of the table.
#include <functional>
#include <string>
#include <vector>

#include "rules/models/Card.h"

namespace Quenbrook::Interfaces {

// The 7 x 7 deal layout, row j then column i: "1" on the diagonal (the face-up
// card of column i), "0" above it (face down), " " below it.
using DealContract = std::vector<std::vector<std::string>>;
DealContract MakeDealContract();

class IViewCommands {
public:
    virtual ~IViewCommands() = default;
    virtual void Init(int nullCard, int deckStackHolder, const std::vector<int>& foundationStackHolder,
                      const std::vector<int>& tableauStackHolder,
                      const std::vector<Models::Card>& startingCards, const DealContract& dealContract) = 0;
    virtual void Restart(const std::vector<int>& list, std::function<void()> callback) = 0;
    virtual void TurnCard(int id, bool isOpen) = 0;
    virtual void MoveCard(int id, int dest, bool moveBack, bool animation) = 0;
    // true: recycle the waste into the stock; false: its undo.
    virtual void TurnDeck(bool direction) = 0;
    // true: draw one card; false: put the last drawn card back. The moved card's id.
    virtual int ShiftDeck(bool direction) = 0;
    virtual void BlinkCard(int id) = 0;
    virtual void UnBlinkCards() = 0;
    virtual void ShakeCard(int id) = 0;
    virtual void HighLightCard(int id, int dest) = 0;
    virtual void GhostCard(int id, int dest) = 0;
    virtual void GhostCard(int id, int dest, int id2, int dest2) = 0;
    virtual void GhostCard(int id, int dest, int id2, int dest2, int id3, int dest3) = 0;
};

}  // namespace Quenbrook::Interfaces
