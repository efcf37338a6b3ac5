#pragma once
// The table scene's view of the board: the component on "View Helper" that
// owns the table model (Utilites::ViewHelper, the live board the rules read)
// and the drawn views that follow it: background, the 13 pile containers and
// the 52 card views of the deal. It paces the deal, glides, turns, shakes and
// highlights cards as the model reports its changes (ITableViewHooks), turns
// pointer events into card actions (ICardItemActions -> ICardActions) and
// computes drop targets.
//
//   auto& table = TableView::Create(canvasRoot->transform());
//   table.cardActions = &viewManager;            // ICardActions
//   Interfaces::IViewCommands& viewer = table.viewController();
//   viewer.Init(... engine.GetStartingCards(), MakeDealContract());
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "rules/commands/IViewCommands.h"
#include "rules/view/ITableViewHooks.h"
#include "rules/view/ViewHelper.h"
#include "table/ICardActions.h"
#include "table/ICardItemActions.h"
#include "table/ITableHud.h"

namespace engine::ui {
class Image;
}

namespace Quenbrook::Table {

class BetweenDistanceCard;
class CardItemView;
class CardItemsDeckView;
class MovementManager;
class TableViewController;

class TableView : public engine::Component,
                  public Models::ITableViewHooks,
                  public Interfaces::ICardItemActions {
public:
    static constexpr const char* kObjectName = "View Helper";
    // Vertical offset between face-up cards of a column: -90, or -77 with larger cards.
    static inline int rangeBetweenOpenCard = -90;
    static constexpr int rangeBetweenCloseCard = -40;
    static constexpr float kDealStep = 0.03f;

    // The live table of the scene, or null.
    static TableView* instance();
    // Builds the table (background, piles, movement manager) under `parent`,
    // a canvas root or an element of one.
    static TableView& Create(engine::Transform& parent);

    TableView();
    ~TableView() override;

    Utilites::ViewHelper& Model() { return *model; }
    // The visual side of the commands: the deal and restart with their pacing, the rest guarded by id.
    Interfaces::IViewCommands& viewController();
    MovementManager& movementManager() { return *movement; }
    CardItemsDeckView& deckView() { return *deck; }
    CardItemView* ViewOf(const Models::CardItem& item) const;
    CardItemView* ViewOf(int id) const;
    engine::ui::Image& background() { return *bg; }
    // The pile containers the HUD lays out for the player's hand.
    struct HandPiles {
        engine::GameObject* stock = nullptr;
        engine::GameObject* waste = nullptr;
        engine::GameObject* foundations[4] = {};
    };
    HandPiles PilesForHand() const;

    // Bound by the game controller.
    Interfaces::ICardActions* cardActions = nullptr;
    Interfaces::ITableHud* hud = nullptr;
    Interfaces::ITableTutorial* tutorial = nullptr;
    // After each placement of a started match (ContinueGameMode.SaveDataCardInMatch
    // and SaveTimeAndMove): the moved card's pile and the destination's pile.
    std::function<void(Models::CardItem& fromRoot, Models::CardItem& toRoot)> onPlacementSaved;

    float maxRadiusToAttach = 90.0f;
    Models::CardItem* lastParent = nullptr;
    Models::CardItem* clickedLast = nullptr;
    bool draggingStarted = false;
    bool activeAutoMove = false;
    engine::GameObject* touchPoint = nullptr;

    // --- the deal (called through viewController()) ---
    void Init(int nullCard, int deckHolder, const std::vector<int>& foundationHolder,
              const std::vector<int>& tableauHolder, const std::vector<Models::Card>& startingCards,
              const Interfaces::DealContract& contract);
    void Reset(const std::vector<int>& originCards, std::function<void()> callback);
    void RemoveCards();
    void ResetView() { model->ResetView(); }
    // The deal routine is laying cards out (and the HUD buttons are off).
    bool IsDealing() const { return dealRunning; }

    // --- table operations of the game controller, HUD and power-ups ---
    void SetDistanceBetweenCard(bool resetLength);
    void SetWastePileTransform(bool isOneCard);
    // Background, stencil, backs and faces as the settings say.
    void UpdateViewSettings();
    // The stencil and its date text take alpha 102 on table background 1, else 26.
    void SetStenciles(int index);
    // The daily-challenge stencil with its date ("MM/dd/yyyy"), or off.
    void ShowStencil(bool on, const std::string& date = {});
    engine::GameObject* DailyChallengeStencil = nullptr;
    void UpdateBetweenDistanceRange();
    void AutoMoveCard();
    void setDeckContainer();
    void CheckCardDeckLength(Models::CardItem& card, int deckId, int lengthLimit);
    void ShakeCard(Models::CardItem& card) { model->ShakeCard(card); }
    // Top of each foundation 1..4, then of each column 1..7 (the container when empty).
    std::vector<Models::CardItem*> getChildestCardsInStage() const;
    // Drop candidates for a dragged card, nearest first, within maxRadiusToAttach.
    std::vector<int> getNearestCards(Models::CardItem& card) const;
    std::vector<Utilites::ViewHelper::PileSnapshot> SaveAllCardInMatch() const {
        return model->SnapshotPiles();
    }
    float RatioResolution() const;
    engine::Vector3 PointerPosition() const;
    // The power-up buttons' side after a glide.
    void CheckPowerUpsSide(engine::GameObject* origin, engine::GameObject* destination);
    // Where a card lying on `cardTo` sits under it.
    static Models::Offset2 GetOffset(const Models::CardItem& cardTo);

    void touchAnywhere();
    void pressByVoid() { touchAnywhere(); }
    void pressByDeck() { touchAnywhere(); }

    // --- ICardItemActions ---
    void pressByCard(Models::CardItem& targetCard) override;
    void clickByCard(Models::CardItem& clicked, bool can_undo) override;
    void startDragCard(Models::CardItem& clicked) override;
    void dragCard(engine::Vector3 position) override;
    void endDragCard(Models::CardItem& clicked) override;

    // --- ITableViewHooks ---
    void OnCardCreated(Models::CardItem& card) override;
    void OnCardsRemoved() override;
    void OnCardPlaced(Models::CardItem& card, Models::CardItem& to, bool animated, Models::CardItem* origin,
                      std::function<void()> onArrive) override;
    void OnCardLifted(Models::CardItem& card) override;
    void OnCardTurned(Models::CardItem& card, bool animated) override;
    void OnCardTurnDelayed(Models::CardItem& card, float delaySeconds) override;
    void OnDeckFlip(Models::CardItem& card, bool isOpen, bool playFlip, std::function<void()> done) override;
    void OnTopLayer(Models::CardItem& container) override;
    void OnWasteLayout(bool animated) override;
    void OnShake(Models::CardItem& card) override;
    void OnHighlight(Models::CardItem& card, Models::CardItem& dest) override;
    void OnGhostHint(Models::CardItem* a, Models::CardItem* b, Models::CardItem* c, Models::CardItem* d,
                     Models::CardItem* e, Models::CardItem* f) override;
    void OnMoveHint(Models::CardItem& card, Models::CardItem& dest) override;
    void OnScoreLabel(Models::CardItem& card, bool add) override;

    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingDeal {
        int id;
        std::function<void()> start;
    };
    void Build();
    void BuildStencil();
    void StartDealRoutine(std::function<void()> callback);
    void setOffset(Models::CardItem& cardFrom, Models::CardItem& cardTo, Models::Offset2 offset);
    void updateOffset(Models::CardItem& card, bool anim);
    void SyncRaycasts();
    void ClearPendingDeal();
    Interfaces::ITableHud& Hud();

    std::unique_ptr<Utilites::ViewHelper> model;
    std::unique_ptr<TableViewController> controller;
    std::unordered_map<const Models::CardItem*, CardItemView*> views;
    std::vector<CardItemView*> cardViews;
    MovementManager* movement = nullptr;
    CardItemsDeckView* deck = nullptr;
    engine::ui::Image* bg = nullptr;
    engine::GameObject* heap = nullptr;
    engine::GameObject* trash = nullptr;
    bool dealing = false;
    bool dealRunning = false;
    std::vector<PendingDeal> pendingDeal;
    engine::Coroutine dealRoutine;
    engine::Coroutine autoRoutine;
    static inline engine::ObjectHandle<TableView> instance_;
};

}  // namespace Quenbrook::Table
