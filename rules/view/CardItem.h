#pragma once
// One card or pile container of the table model. A card lies on another card
// (or on a container) by being its display child; the parent, child and root
// links follow the display tree as the table view sets them.
#include <functional>
#include <string>
#include <vector>

#include "rules/view/ITableViewHooks.h"

namespace Quenbrook::Models {

struct Offset2 {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Offset2&) const = default;
};

class CardItem {
public:
    static constexpr int limitCard = 22;

    CardItem() = default;
    CardItem(const CardItem&) = delete;
    CardItem& operator=(const CardItem&) = delete;

    bool isRoot = false;
    // Container: the pile kind. Card: its scored-for marks.
    bool isTableu = false;
    bool isFoundation = false;
    bool isDeck = false;
    bool isPlayedForTableau = false;
    bool isPlayedForFoundation = false;
    int debugZoneIndex = 0;
    int tableauNumber = 0;
    Offset2 offsetForAllChilds{0.0f, -40.0f};
    Offset2 offsetForAllChildsOpened{0.0f, -90.0f};
    CardItem* parentCard = nullptr;
    CardItem* _childCard = nullptr;
    CardItem* rootCard = nullptr;
    int Id = 0;
    bool isOppened = false;
    int Suit = -1;
    int Rank = -1;
    // Score pop-ups: the label texts and whether each is showing.
    std::string scoreAdd;
    std::string scoreSub;
    bool ScoreAnimAdd = false;
    bool ScoreAnimSub = false;
    bool HintHighlight = false;
    bool allowClick = true;

    void initCard(int id, bool isOpen, int suit, int rank);
    // Deck path (isDeck): a card passing between stock and waste; sets the
    // stock lock, counts one move, runs `action`, and lowers the lock when the
    // flip ends.
    void openCard(bool isOpen, bool isDeck = false, const std::function<void()>& action = {});
    void openCardAnim(bool isOpen);

    bool clickable() const { return isOppened; }
    bool King() const { return Rank == 13; }
    bool Ace() const { return Rank == 1; }
    bool isRedSuit() const { return Suit == 0 || Suit == 1; }
    bool isBlackSuit() const { return Suit == 2 || Suit == 3; }
    bool hasChildCard() const { return _childCard != nullptr; }
    CardItem* childCard() const { return _childCard; }
    void childCardNull() { _childCard = nullptr; }

    // The card or container directly beneath (none for a container or a lifted card).
    CardItem* getParentCard() const { return displayParent; }
    // The pile container (itself for a container).
    CardItem* getRootCard();
    CardItem* FirstCard();
    std::vector<CardItem*> getChildCardsList() const;
    std::vector<CardItem*> getClosedChildCardsList() const;
    CardItem* getLastChildCard();
    bool CardInFoundationStack();
    // Whether this container is a foundation, a tableau column (by id).
    bool IsFoundationContainer() const { return isRoot && Id <= -101 && Id >= -104; }
    bool IsTableauContainer() const { return isRoot && Id <= -105 && Id >= -111; }

    // The saved-match restore: both scored-for flags go to the engine of the
    // deal in play (logical card and view), then become this card's marks.
    void updateCardInfo(bool playedForFoundation, bool playedForTableau);

    // Score pop-up shown by the score command.
    void ShowScoreLabel(bool add, const std::string& text);

    // Display tree: becomes the last display child of `parent` (null: lifted off the table).
    void SetDisplayParent(CardItem* parent);
    const std::vector<CardItem*>& DisplayChildren() const { return displayChildren; }

    ITableViewHooks* hooks = &NoTableViewHooks();

private:
    void CollectAbove(std::vector<CardItem*>& out) const;

    CardItem* displayParent = nullptr;
    std::vector<CardItem*> displayChildren;
};

}  // namespace Quenbrook::Models
