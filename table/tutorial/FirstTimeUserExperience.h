#pragma once
// The first-time tutorial of the table scene, and the hint ghosts.
//
// Tutorial: after every release of the shared input lock (the deal, each card
// glide, a drag, a ghost hint, the continue popup) a step dims the table but
// the two piles of the current hint, shows a message and lets a pointer carry
// a see-through copy of the hinted card along a shallow arc to its place,
// over and over until the player moves. After numberOfMoves counted moves
// (stock draws and repeats of the same card do not count) it says goodbye,
// switches itself off and stores "TutorialDone" = 1.
//
// Ghost hints: GhostHintCards flies copies of one to three hinted cards to
// their destinations under the shared input lock, whether or not the
// tutorial still runs; copies of earlier moves stay where they landed until
// the last one arrives.
//
// Set-up (the table scene, after the TableView):
//   auto& ftue = Utilites::FirstTimeUserExperience::Create(tableView);
// It binds itself as the table's tutorial (TableView::tutorial) and as the
// input lock's tutorial (UtilityCanvas::tutorialLocator). The HUD's continue
// popup calls FirstTimeUserExperience::Instance->MoveToTargetSubject().
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Spline.h"
#include "rules/models/Contract.h"
#include "screens/UtilityCanvas.h"
#include "table/ITableHud.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class ParentConstraint;
}  // namespace engine::ui
namespace Quenbrook::Models {
class CardItem;
}
namespace Quenbrook::Table {
class TableView;
}

namespace Quenbrook::Utilites {

// What the tutorial asks of the HUD. The default reaches the scene's
// HUDController; tests bind a recorder.
class IFtueHud {
public:
    virtual ~IFtueHud() = default;
    virtual void ButtonsActionInteractable(bool interactable);
    virtual void ChangeGameMessage(const std::string& message);
    // The message plate (HUDController.MessagesCanvas), or null.
    virtual engine::ui::CanvasGroup* MessagesCanvas();
};

class FirstTimeUserExperience : public engine::Component,
                                public IInputLockTutorial,
                                public Interfaces::ITableTutorial {
public:
    static constexpr const char* kObjectName = "First Time User Experience";
    // Above the table and the card copies (sorting orders 1..3), below the HUD.
    static constexpr int kSortingOrder = 4;

    static inline const std::string kNoMovesMessage = "No Valid Moves, Refresh Deck";
    static inline const std::string kGoodbyeMessage = "Now continue and try and complete the game!";
    static inline const std::string kDrawMessage = "Tap the waste pile to draw a card";
    static inline const std::string kToStackMessage = "Move the card to the Stack";
    static inline const std::string kToFoundationMessage = "Move the card to the Foundation";
    static inline const std::string kToTableauMessage = "Move the card to the Tableau";

    // The live tutorial of the table scene, or null.
    static inline FirstTimeUserExperience* Instance = nullptr;

    // Builds the tutorial's objects: its own canvas (blocker, pointer layer with
    // the focus frame, the hand and the travelling pointer, the stock trigger)
    // and the dimming overlay among the table's piles.
    static FirstTimeUserExperience& Create(Table::TableView& table, int sortingOrder = kSortingOrder);

    // --- scene-set ---
    float tutorialWait = 0.2f;
    int numberOfMoves = 5;
    engine::ObjectHandle<engine::GameObject> background;
    engine::ObjectHandle<engine::GameObject> isolatingMask;
    engine::ObjectHandle<engine::GameObject> pointer;
    engine::ObjectHandle<engine::GameObject> destinationPointerTransform;
    engine::ObjectHandle<engine::ui::CanvasGroup> opacityCanvas;
    engine::ObjectHandle<engine::ui::CanvasGroup> backgroundOpacityCanvas;
    engine::ObjectHandle<engine::ui::Image> trigger;
    engine::ObjectHandle<engine::GameObject> inputBlocker;
    engine::ObjectHandle<Table::TableView> table;
    // Null: the scene's HUDController.
    IFtueHud* hud = nullptr;
    // The current hint (ViewManager.GetHintCard) unless set.
    std::function<std::vector<Models::Contract>()> hintSource;

    static constexpr float gameMessageFadeInDelay = 0.2f;
    static constexpr float gameMessageFadeInDuration = 0.4f;
    static constexpr float gameMessageFadeOutDuration = 1.0f;

    // --- state ---
    int opacityAnimTweenID = 0;
    int backgroundOpacityAnimTweenID = 0;
    int destinationPointerAnimTweenID = 0;
    int gameMessageAnimTweenID = 0;
    bool isolatedHintIsActive = false;
    int numberOfMovesLeft = 0;
    int lastHintCardId = 0;
    bool scriptIsInitialized = false;
    bool lastMoveIsACardDraw = false;
    bool tutorialEnded = false;
    int ghostingAppliedOffsetCount = 0;
    bool sequenceFirstRunDone = false;
    bool isBeingDragged = false;

    // --- operations ---
    void MoveToTargetSubject() override;
    void ResetAnimation() override;
    void StopPointingAnimation() override;
    void SetBeingDragged(bool dragged) override { SetIsBeingDragged(dragged); }
    void SetIsBeingDragged(bool status) { isBeingDragged = status; }
    // Ids of up to three (card, destination) pairs; 0 or -1 for an unused pair.
    void GhostHint(int card, int dest, int card2, int dest2, int card3, int dest3) override;
    void GhostHintCards(int from, int destination, int from2 = 0, int destination2 = 0, int from3 = 0,
                        int destination3 = 0);
    void TurnOffTutorial();
    std::vector<Models::Contract> GetContractList();

    // A ghost hint is under way (from its start to its end step).
    bool GhostHintRunning() const { return ghost.running; }
    // The card copies on screen (holders 1..3 that exist).
    int CardCopyCount() const;
    engine::GameObject* CardCopyHolder(int index) const;
    engine::GameObject* OwnObject() const { return &gameObject(); }

    // false when the target's pile is a foundation, or the target is an empty
    // column or foundation; true otherwise (a card lying in a column).
    static bool IsRootCardFoundationOrAnEmptyRoot(const Models::CardItem& target);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct CopySlot {
        engine::ObjectHandle<engine::GameObject> holder;
        engine::ObjectHandle<engine::ui::CanvasGroup> realCardGroup;
        engine::ObjectHandle<engine::ui::ParentConstraint> constraint;
    };
    struct GhostMove {
        int from = 0;
        int to = 0;
    };
    struct GhostState {
        bool running = false;
        int generation = 0;
        int tweenId = 0;
        std::vector<GhostMove> moves;
        engine::ObjectHandle<engine::GameObject> movingCard;
    };

    IFtueHud& Hud();
    engine::Routine Animate();
    // Takes the step down; `stopStep` false when called from the step itself.
    void ResetAnimationInner(bool stopStep);
    void StopPointingInner();
    void ShowStep(Models::CardItem& card, Models::CardItem& dest);
    void FadeMessageIn(const std::string& message);
    void FadeMessageInAndOut(const std::string& message);
    void StartPointingLoop(std::vector<engine::Vector3> path, int cardId, float delay, bool applyOffset);
    engine::Routine CardPointingAnimationSequence(std::vector<engine::Vector3> path, int cardId, float delay,
                                                  bool applyOffset);
    void CardGhosting(Models::CardItem& card, bool applyOffset, int moveNumberIndex);
    void RemoveCardGhosting();
    void ReleaseCardGhostingParentConstraint(int index);
    void OrientDestinationPointer(engine::Vector3 direction);
    void ShowTravellingPointer(bool shown);
    void ShowHand(bool shown);
    void SetTrigger(bool catches);
    void StartGhostMove(int index);
    // The end step: copies removed, pointer layer off, input lock released.
    void EndGhost(bool killTween);
    Models::CardItem* FindCard(int id) const;
    engine::GameObject* PileObject(Models::CardItem& card) const;
    engine::Vector3 WorldOf(Models::CardItem& card) const;
    void ReportFtuxMoves(int moves);

    CopySlot copies[3];
    GhostState ghost;
    engine::Coroutine stepRoutine;
    engine::Coroutine pointingRoutine;
    engine::ObjectHandle<engine::GameObject> travellingHand;
    bool opacityAnimStarted = false;
    bool pointerAnimStarted = false;
};

}  // namespace Quenbrook::Utilites
