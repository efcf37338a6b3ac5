#pragma once
// The logical board: twelve piles of cards dealt from a deck line, plus the
// deal as dealt. Moves copy cards into the destination and drop the originals,
// so callers look cards up again by id after a change.
#include <array>
#include <vector>

#include "rules/models/CardContainer.h"
#include "rules/models/CardInfo.h"
#include "rules/models/Container.h"

namespace Quenbrook::Models {

class GamePlayData {
public:
    static constexpr int FoundationSlots = 4;
    static constexpr int TableauSlots = 7;
    static constexpr int DECK_INDEX = 0;
    static constexpr int FOUNDATION_MIN_INDEX = 1;
    static constexpr int FOUNDATION_MAX_INDEX = 4;
    static constexpr int TABLEAU_MIN_INDEX = 5;
    static constexpr int TABLEAU_MAX_INDEX = 11;
    static constexpr int CONTAINER_COUNT = 12;
    static constexpr int NULL_CARD = -1;
    static constexpr int DECK_PIVOT = -100;
    static constexpr std::array<int, 4> FOUNDATION_PIVOTS{-101, -102, -103, -104};
    static constexpr std::array<int, 7> TABLEAU_PIVOTS{-105, -106, -107, -108, -109, -110, -111};

    using Holder = std::array<CardContainer, CONTAINER_COUNT>;

    // Deals the list; throws std::invalid_argument for fewer than 28 cards.
    explicit GamePlayData(std::vector<Card> deck);
    // A random deck of 52 (never dealt by the game).
    GamePlayData();
    explicit GamePlayData(const Holder& holder);
    GamePlayData Copy() const { return GamePlayData(holder); }

    int DeckIndex() const { return DECK_INDEX; }
    int ThronMin() const { return FOUNDATION_MIN_INDEX; }
    int ThronMax() const { return FOUNDATION_MAX_INDEX; }
    int TableauMin() const { return TABLEAU_MIN_INDEX; }
    int TableauMax() const { return TABLEAU_MAX_INDEX; }

    CardInfo IdAnalizator(int id);
    Container GetStackHolderId() const;
    std::vector<int> GetStartingCardsId() const;
    std::vector<Card> GetStartingCards() const;
    int GetCountElementsInHolder(int index) const;
    Holder& GetHolder() { return holder; }
    const Holder& GetHolder() const { return holder; }
    CardContainer GetDeck() const { return holder[DECK_INDEX]; }
    std::array<CardContainer*, 4> GetThron();
    std::vector<CardContainer> GetCommunity() const;
    int GetTableauCardCount() const;
    bool IsDeckOpen() const;
    bool IsDeckOneCardFinished() const;
    bool IsDeckThreeCardsFinished() const;

    bool Move(int idFrom, int idTo);
    // The card and those above it onto the top of pile 0 (the stock-and-waste
    // pile, which Move does not take as a destination).
    bool MoveOntoDeck(int idFrom);
    void TurnCard(int id);
    bool SetOpenCard(int id, bool value);
    bool MoveToEndList(int id);
    bool MoveToHomeList(int id);
    void Restart() { holder = fixHolder; }
    void ChangeTwoCards(int id1, int id2);
    Card TakeRandomCard(std::vector<Card>& list);

private:
    void SetDeck(std::vector<Card> deck);

    Holder holder;
    Holder fixHolder;
};

}  // namespace Quenbrook::Models
