#pragma once
// The shuffle of the table scene (component on "ShufflePowerUp"): gives new
// identities (rank and suit) to the face-down column cards, the stock and the
// waste (ShuffleIdentities), redraws them, rewrites the saved deck line, and
// plays a four-phase card flight on copies of the piles while the real table
// is hidden. Only card views and the deck line change; the logical board is
// not touched, and the undo history stays valid (cards keep their places).
//
//   auto& shuffle = GameObject::Create("ShufflePowerUp", tableObject)->AddComponent<ShufflePowerUp>();
//   shuffle.table = &tableView;       // before Awake, or call Bind
//   shuffle.Shuffle();                // with the HUD already locked; it unlocks the HUD at the end
//
// A phase without cards counts as finished at once, so the show always ends
// with the table shown and the HUD unlocked.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "table/powerups/ShuffleIdentities.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}
namespace Quenbrook::Models {
class CardItem;
}
namespace Quenbrook::Table {
class TableView;
}

namespace Quenbrook::Utilites {

class ShufflePowerUp : public engine::Component {
public:
    static constexpr const char* kObjectName = "ShufflePowerUp";
    // Longest a show may keep the table hidden before it is ended by force.
    static constexpr float kShowLimitSeconds = 12.0f;

    // The live component; else the one on "ShufflePowerUp". May be null.
    static ShufflePowerUp* instance();

    // A card copy of the show and where it came from.
    struct CardCopy {
        engine::ObjectHandle<engine::GameObject> object;
        engine::ObjectHandle<engine::GameObject> originalParent;
        int siblingIndex = 0;
    };

    // Scene content; missing pieces are made by Bind (the table must be set).
    Table::TableView* table = nullptr;
    engine::ObjectHandle<engine::GameObject> originalStack;
    engine::ObjectHandle<engine::GameObject> visualFXStack;
    engine::ObjectHandle<engine::ui::CanvasGroup> stackCanvasGroup;

    // Phase flags A..D.
    bool areAllFacedUpCardsInStandbyPosition = false;
    bool areAllFacedDownCardsInTheMiddle = false;
    bool areAllFacedDownCardsBackIntoPosition = false;
    bool areAllFacedUpCardsBackIntoPosition = false;

    // The copies during a show (empty when idle).
    std::vector<engine::ObjectHandle<engine::GameObject>> foundationCopies;  // 4
    std::vector<engine::ObjectHandle<engine::GameObject>> tableauCopies;     // 7
    engine::ObjectHandle<engine::GameObject> deckFacedDownCards;
    // Per column copy: its face-up and face-down card copies, pile order; then the stock copy's cards.
    std::vector<std::vector<CardCopy>> facedUpLists, facedDownLists;
    std::vector<CardCopy> stockList;

    // The seed of the next shuffle's generator; unset: one drawn from engine::Random.
    std::optional<std::uint64_t> nextSeed;

    void Awake() override;
    void OnDestroy() override;
    void Bind(Table::TableView& tableView);

    // The whole power-up. Called after payment with the HUD locked.
    void Shuffle();
    // The identity exchange on the real table, its redraw and the deck line.
    void ShuffleCards(std::uint64_t seed);
    bool IsShowing() const { return showing_; }

    void TurnOffOriginalStack();
    void TurnOnOriginalStack();

    // The gathering point and the face-up standby row, in canvas units.
    engine::Vector3 GatheringPoint() const;
    float StandbyHeight(int index) const;

private:
    CardCopy CopyCard(Models::CardItem& card, engine::GameObject& pileCopy);
    engine::GameObject* CopyPile(Models::CardItem& container, const char* name, std::vector<CardCopy>* up,
                                 std::vector<CardCopy>* down);
    void RedrawCard(Models::CardItem& card);
    engine::Routine FaceUpCardsStandbyPositionAndBack(CardCopy copy, int index, bool last);
    engine::Routine FacedDownCardsToMiddleAndBack(CardCopy copy, int index, bool last);
    engine::Routine PlayFacedDownCardToMiddleSound();
    engine::Routine PlayFacedDownCardBackToPositionSound();
    engine::Routine PlayFacedUpCardBackToPositionSound();
    engine::Routine CleanShuffleVisualFx();
    void AnimateAllFacedUpCards();
    void AnimateAllFacedDownCards();
    void EndShow();

    bool showing_ = false;
    // Bumped by every show and its end; routines of an older show stop.
    int generation_ = 0;
    float columnY_ = 0;
    static inline engine::ObjectHandle<ShufflePowerUp> _instance;
};

}  // namespace Quenbrook::Utilites
