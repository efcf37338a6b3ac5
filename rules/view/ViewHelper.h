#pragma once
// The table model: the 52 card views of the deal and the 13 pile containers
// (stock -100, waste -300, foundations -101..-104, columns -105..-111), with
// the operations of the table view that change them. It is the live board the
// rules read; the drawn views of the table scene follow it through
// ITableViewHooks. No SDL here.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/commands/IViewCommands.h"
#include "rules/models/Card.h"
#include "rules/view/CardItem.h"
#include "rules/view/CardItemsDeck.h"

namespace Quenbrook::Utilites {

class ViewHelper {
public:
    static constexpr int WASTE_ID = -300;
    // Delay before a column card turned up by a move shows its flip.
    static constexpr float kTurnDelay = 0.02f;
    static constexpr float kSolutionTurnDelay = 0.23f;

    explicit ViewHelper(Models::ITableViewHooks* hooks = nullptr);
    ViewHelper(const ViewHelper&) = delete;
    ViewHelper& operator=(const ViewHelper&) = delete;
    ~ViewHelper();

    // The model the rules read (the context's view helper); may be null.
    static ViewHelper* instance();

    void SetHooks(Models::ITableViewHooks* hooks);

    // Builds the deal: registers the containers, creates the card views on the
    // stock (the first starting card on top) and deals them by the contract.
    // With a stored match to restore the cards stay unlinked and nothing is dealt.
    void Init(int nullCard, int deckHolder, const std::vector<int>& foundationHolder,
              const std::vector<int>& tableauHolder, const std::vector<Models::Card>& startingCards,
              const Interfaces::DealContract& contract);
    // Re-stacks the same cards on the stock in the given order and deals again.
    void Reset(const std::vector<int>& originCards, const std::function<void()>& callback);
    void RemoveCards();
    void ResetView() { blinkCards.clear(); }
    void DealCards(const Interfaces::DealContract& contract, const std::function<void()>& callback = {});
    void DealOneCard(Models::CardItem& card, Models::CardItem& cardTo, bool isFaceUp);

    // Re-parents at once (rules see the new pile); the picture may glide.
    void MoveCard(Models::CardItem& cardFrom, Models::CardItem& cardTo, bool animation,
                  std::function<void()> action = {}, Models::CardItem* cardOrigin = nullptr);
    void ShowMoveHint(Models::CardItem& cardFrom, Models::CardItem& cardTo);
    void TurnCard(Models::CardItem& card, bool isOpen);
    void ShakeCard(Models::CardItem& card);
    void HintHighLight(Models::CardItem* card, Models::CardItem* card1);
    void GhostHintCard(Models::CardItem* card, Models::CardItem* card1, Models::CardItem* card2,
                       Models::CardItem* card3, Models::CardItem* card4, Models::CardItem* card5);
    void UnblinkAll();
    void ShowGameMessage(const std::string& message);
    void SetTopLayerFor(Models::CardItem& card);

    bool hasCardById(int id) const { return cardsOnStage.contains(id); }
    // Throws std::out_of_range "Can't find card with id N" for an unknown id.
    Models::CardItem& getCardById(int id) const;
    Models::CardItem* FindCardItem(int id) const;

    const std::vector<Models::CardItem*>& GetFoundationStacks() const { return foundationStacks; }
    const std::vector<Models::CardItem*>& GetTableuStacks() const { return tableuStacks; }
    Models::CardItemsDeck& GetDeckContainer() { return *deckContainer; }
    Models::CardItem& GetStockStack() const { return *stockStack; }
    Models::CardItem& GetWasteStack() const { return *wasteStack; }
    // The containers in drawing order, the last drawn on top.
    const std::vector<Models::CardItem*>& LayerOrder() const { return layerOrder; }
    // Top card of every non-empty column, column 1 first (one auto-complete pass).
    std::vector<Models::CardItem*> GetCardAutoMove() const;

    // The 13 piles in snapshot order (columns 1..7, foundations 1..4, stock,
    // waste): container id and, bottom first, each card's id and face.
    using PileSnapshot = std::pair<int, std::vector<std::pair<int, bool>>>;
    std::vector<PileSnapshot> SnapshotPiles() const;
    // One line per pile in snapshot order, e.g. "T3: ~Kd ~4s 9h"; '~' marks a face-down card.
    std::string DumpPiles() const;

    // Fields the rules read.
    std::vector<Models::CardItem*> foundationStacks;
    std::vector<Models::CardItem*> tableuStacks;
    Models::CardItem* stockStack = nullptr;
    Models::CardItem* wasteStack = nullptr;
    bool isNewGame = false;
    Interfaces::DealContract dealContract;
    std::vector<Models::CardItem*> blinkCards;

private:
    void attachCard(Models::CardItem& cardFrom, Models::CardItem& cardTo);
    void Register(Models::CardItem& item) { cardsOnStage[item.Id] = &item; }

    Models::ITableViewHooks* hooks;
    std::array<std::unique_ptr<Models::CardItem>, 13> containers;
    std::vector<std::unique_ptr<Models::CardItem>> cards;
    std::unordered_map<int, Models::CardItem*> cardsOnStage;
    std::vector<Models::CardItem*> layerOrder;
    std::unique_ptr<Models::CardItemsDeck> deckContainer;
};

}  // namespace Quenbrook::Utilites
