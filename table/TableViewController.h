/*
 * Implements the view command interface as a thin forwarder with two targets. Init and Restart
 * enter the TableView itself, while the remaining commands enter a ViewController built on that
 * same table's model, so both routes act on one board. Nothing is cached or queued here.
 */
#pragma once
// IViewCommands over the table scene: the deal and the restart go through the
// table view (which paces them on screen); every other command goes to the
// table model's controller, which checks the ids first.
#include "rules/view/ViewController.h"
#include "table/TableView.h"

namespace Quenbrook::Table {

class TableViewController : public Interfaces::IViewCommands {
public:
    // Here `table` is the parameter, not the member, so `inner` binds to the model of the view
    // passed in; that view must already own its model.
    explicit TableViewController(TableView& table) : table(table), inner(table.Model()) {}

    void Init(int nullCard, int deckStackHolder, const std::vector<int>& foundationStackHolder,
              const std::vector<int>& tableauStackHolder, const std::vector<Models::Card>& startingCards,
              const Interfaces::DealContract& dealContract) override {
        table.Init(nullCard, deckStackHolder, foundationStackHolder, tableauStackHolder, startingCards,
                   dealContract);
    }
    // The callback is moved on to Reset and not invoked here, so when it runs is up to the table.
    void Restart(const std::vector<int>& list, std::function<void()> callback) override {
        table.Reset(list, std::move(callback));
    }
    void TurnCard(int id, bool isOpen) override { inner.TurnCard(id, isOpen); }
    void MoveCard(int id, int dest, bool moveBack, bool animation) override {
        inner.MoveCard(id, dest, moveBack, animation);
    }
    void TurnDeck(bool direction) override { inner.TurnDeck(direction); }
    int ShiftDeck(bool direction) override { return inner.ShiftDeck(direction); }
    void BlinkCard(int id) override { inner.BlinkCard(id); }
    void UnBlinkCards() override { inner.UnBlinkCards(); }
    void ShakeCard(int id) override { inner.ShakeCard(id); }
    void HighLightCard(int id, int dest) override { inner.HighLightCard(id, dest); }
    void GhostCard(int id, int dest) override { inner.GhostCard(id, dest); }
    void GhostCard(int id, int dest, int id2, int dest2) override { inner.GhostCard(id, dest, id2, dest2); }
    void GhostCard(int id, int dest, int id2, int dest2, int id3, int dest3) override {
        inner.GhostCard(id, dest, id2, dest2, id3, dest3);
    }

private:
    // Both members depend on the TableView, which owns this object. It declares its model before
    // its controller, so implicit teardown destroys this object first.
    TableView& table;
    Controllers::ViewController inner;
};

}  // namespace Quenbrook::Table
