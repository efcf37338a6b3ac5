#pragma once
// The magic wand of the table scene (component on "MagicWand"): picks the
// card a foundation needs next among the face-down column cards and every
// stock card, turns it face up, lifts it out of its pile with the wand
// animation and then taps it through the table's ordinary tap path, so the
// game controller moves it onto its foundation as a normal move.
//
//   auto& wand = GameObject::Create("MagicWand", tableObject)->AddComponent<MagicWand>();
//   wand.table = &tableView;              // before its Awake builds the holders, or call Bind
//   if (wand.CheckCanUsePower()) wand.MagicWandTool();   // with the HUD already locked
//
// A use clears the undo history of the deal: the wand's move is not undoable,
// and undoing an earlier move could lay a card onto the card the wand took.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "rules/view/CardItem.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::render {
class ParticleSystem;
}
namespace Quenbrook::Table {
class TableView;
}
namespace Quenbrook::Utilites {
class ViewHelper;
}

namespace Quenbrook::Utilites {

class MagicWand : public engine::Component {
public:
    static constexpr const char* kObjectName = "MagicWand";
    // Id of the card view the lifted card lies on while it is held. It is no
    // pile and the table does not register it: the tap path then neither turns
    // nor unlinks any card of the table through it.
    static constexpr int kHiddenContainerId = -400;
    static constexpr float kTapDelay = 1.5f;

    // The live wand; else the component on "MagicWand". May be null.
    static MagicWand* instance();

    MagicWand();
    ~MagicWand() override;

    // Scene content: the table, the wand picture, the sparkle, the holder of the
    // lifted card. Missing pieces are built by Bind (the table must be set).
    Table::TableView* table = nullptr;
    engine::ObjectHandle<engine::GameObject> wand;
    engine::ObjectHandle<engine::render::ParticleSystem> starFX;
    engine::ObjectHandle<engine::GameObject> hiddenCardContainer;

    void Awake() override;
    void OnDestroy() override;
    void Bind(Table::TableView& tableView);

    // --- target choice (read the table model only) ---
    bool CheckCanUsePower() const;
    Models::CardItem* FindTargetHiddenCard() const;
    static Models::CardItem* FindTargetHiddenCard(const ViewHelper& model);
    // Face-down cards of columns 1..7 (column by column, pile order), then every stock card.
    static std::vector<Models::CardItem*> GetAllFacedDownCards(const ViewHelper& model);
    // Top of each foundation (the container when empty), lowest rank first, then lowest suit.
    static std::vector<Models::CardItem*> GetFoundationLastCards(const ViewHelper& model);
    static void SortIndexOfTwoCardsFromLowestToHighest(std::vector<Models::CardItem*>& list, size_t indexA,
                                                       size_t indexB);
    static bool IsCardAHigherThanCardB(const Models::CardItem& cardA, const Models::CardItem& cardB);
    static Models::CardItem* FindCardInList(int rank, int suit,
                                            const std::vector<Models::CardItem*>& cardList);

    // --- the use ---
    // Starts SendHiddenCard. Without a target it only gives the HUD back.
    void MagicWandTool();
    bool IsRunning() const { return routine_.IsRunning(); }

    void OpenHiddenCard(Models::CardItem& card);
    void AnimateWand();
    void PositionWand(engine::Vector3 position);
    void ShowWand();
    void HideWand();

    // The card view the lifted card lies on.
    Models::CardItem& HiddenContainerItem() { return *hiddenItem_; }

private:
    engine::Routine SendHiddenCard();
    void OpenCardAnim(Models::CardItem& card, Models::CardItem* originalRoot);
    // Puts a card the tap did not take back where the wand found it.
    void PutBack(Models::CardItem& card);

    struct Lifted {
        Models::CardItem* card = nullptr;
        Models::CardItem* parent = nullptr;
        Models::CardItem* child = nullptr;
        Models::CardItem* originalRoot = nullptr;
    };
    Lifted lifted_;
    std::unique_ptr<Models::CardItem> hiddenItem_;
    engine::Coroutine routine_;
    static inline engine::ObjectHandle<MagicWand> _instance;
};

}  // namespace Quenbrook::Utilites
