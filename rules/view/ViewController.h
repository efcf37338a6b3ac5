/*
 * Declares the link between the command interface and the table model. Commands name cards and
 * piles by id; the work is done by a ViewHelper and its CardItemsDeck, and the controller keeps no
 * game state of its own.
 */
#pragma once
// Applies the visual commands to the table model at once, after checking that
// the ids it is given are known.
#include "rules/commands/IViewCommands.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::Controllers {

// Both members are references and nothing is owned, so the ViewHelper must outlive the controller.
// The deck is the one held by that same helper, so card moves and stock draws act on the same
// piles.
class ViewController : public Interfaces::IViewCommands {
public:
    explicit ViewController(Utilites::ViewHelper& viewHelper)
        : viewHelper(viewHelper), cardsDeck(viewHelper.GetDeckContainer()) {}

    void Init(int nullCard, int deckStackHolder, const std::vector<int>& foundationStackHolder,
              const std::vector<int>& tableauStackHolder, const std::vector<Models::Card>& startingCards,
              const Interfaces::DealContract& dealContract) override;
    void Restart(const std::vector<int>& list, std::function<void()> callback) override;
    void TurnCard(int id, bool isOpen) override;
    void MoveCard(int id, int dest, bool moveBack, bool animation) override;
    void TurnDeck(bool direction) override;
    int ShiftDeck(bool direction) override;
    void BlinkCard(int id) override;
    void UnBlinkCards() override;
    void ShakeCard(int id) override;
    void HighLightCard(int id, int dest) override;
    void GhostCard(int id, int dest) override;
    void GhostCard(int id, int dest, int id2, int dest2) override;
    void GhostCard(int id, int dest, int id2, int dest2, int id3, int dest3) override;

private:
    Utilites::ViewHelper& viewHelper;
    Models::CardItemsDeck& cardsDeck;
};

}  // namespace Quenbrook::Controllers
