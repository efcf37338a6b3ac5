/*
 * Shows the rules model's cards and piles as scene objects and turns touches on them into calls to
 * the game controller. The model reports back through hooks that create, place, turn and remove
 * views, and the views map links each model item to its view. While a deal is set up, animated
 * placements are queued, and a routine then releases them one at a time. In the other direction,
 * clicks and drags update shared fields such as clickedLast and pass ids to cardActions. Build has
 * to run before Init, which relies on the pile views and the movement manager.
 */
#include "table/TableView.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "table/BetweenDistanceCard.h"
#include "table/CardImage.h"
#include "table/CardItemView.h"
#include "table/CardItemsBuilder.h"
#include "table/CardItemsDeckView.h"
#include "table/CardMove.h"
#include "table/CardShaker.h"
#include "table/ImageSettings.h"
#include "table/MovementManager.h"
#include "table/TableLayout.h"
#include "table/TableViewController.h"

namespace Quenbrook::Table {

using engine::GameObject;
using engine::Vector3;
using engine::ui::Image;
using engine::ui::UICanvas;
using Models::CardItem;

namespace {
// One shared object with the interface's empty defaults, so callers can use Hud() without a null
// check.
Interfaces::ITableHud& NoHud() {
    static Interfaces::ITableHud none;
    return none;
}
}  // namespace

TableView::TableView() : model(std::make_unique<Utilites::ViewHelper>(this)) {
    controller = std::make_unique<TableViewController>(*this);
}

// The model is a member and is destroyed after this body, so it first lets go of its pointer to
// the table; otherwise a hook called during its teardown would reach a half-destroyed object.
TableView::~TableView() {
    model->SetHooks(nullptr);
}

TableView* TableView::instance() {
    if (auto* live = instance_.get()) return live;
    // The search by name covers calls made before Awake has set the handle; what it finds is kept
    // for the next call.
    if (auto* go = GameObject::Find(kObjectName)) {
        instance_ = go->GetComponent<TableView>();
        return instance_.get();
    }
    return nullptr;
}

Interfaces::IViewCommands& TableView::viewController() {
    return *controller;
}

Interfaces::ITableHud& TableView::Hud() {
    return hud ? *hud : NoHud();
}

void TableView::Awake() {
    instance_ = this;
    RulesContext::Current().viewHelper = model.get();
}

void TableView::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
    auto& context = RulesContext::Current();
    // Cleared only if it is still this table's model, so a newer table that has already registered
    // its own keeps it.
    if (context.viewHelper == model.get()) context.viewHelper = nullptr;
}

TableView& TableView::Create(engine::Transform& parent) {
    auto* root = UICanvas::CreateElement(kObjectName, &parent, {}, engine::ui::RectTransform::kCanvasSize);
    auto& table = root->AddComponent<TableView>();
    table.Build();
    return table;
}

void TableView::Build() {
    auto& settings = Utilites::ImageSettings::Instance();
    auto& data = Utilites::GameData::Instance();
    auto& self = gameObject();
    movement = &self.AddComponent<MovementManager>();
    movement->SetMovingSpeed(MovementManager::Speed::Move);

    auto* background =
        UICanvas::CreateElement("Background", &self.transform(), {}, engine::ui::RectTransform::kCanvasSize);
    bg = &background->AddComponent<Image>();
    bg->SetSprite(settings.Background(data.visualPlayBackgroundSet));
    bg->SetRaycastTarget(false);

    BuildStencil();

    auto* piles =
        UICanvas::CreateElement("Piles", &self.transform(), {}, engine::ui::RectTransform::kCanvasSize);
    // The model's containers in its layer order: columns, foundations, stock, waste.
    for (CardItem* container : model->LayerOrder()) {
        // Cards stack straight on the stock, the waste and the foundations.
        if (!container->isTableu)
            container->offsetForAllChilds = container->offsetForAllChildsOpened = {0, 0};
        engine::Vector2 position;
        engine::art::PileKind kind = engine::art::PileKind::Tableau;
        if (container->isTableu) {
            // Column numbers start at 1: number 1 lands at x = -459 and number 7 at -459 + 6 * 153
            // = 459.
            position = Layout::Column(container->tableauNumber - 1);
        } else if (container->isFoundation) {
            // Foundation ids count down from -101: id -101 gives slot 0 and id -104 gives slot 3.
            // An id outside that range would index past the four positions.
            int slot = -101 - container->Id;
            position = {Layout::kFoundationX[slot], Layout::kTopRowY};
            kind = engine::art::PileKind::Foundation;
        } else if (container == &model->GetStockStack()) {
            position = Layout::kStock;
            kind = engine::art::PileKind::Stock;
        } else {
            // Whatever is not a column, a foundation or the stock is taken to be the waste.
            // Three-card draw places it 156.4 units further left than one-card draw.
            position = data.isOneCardSet ? Layout::kWasteDrawOne : Layout::kWasteDrawThree;
            kind = engine::art::PileKind::Waste;
        }
        auto* go = UICanvas::CreateElement("Card id: " + std::to_string(container->Id), &piles->transform(),
                                           position, Layout::kCardSize);
        auto& outline = go->AddComponent<Image>();
        outline.SetSprite(settings.PileOutline(kind));
        outline.SetRaycastTarget(false);
        auto& view = CardItemsBuilder::BuildContainer(*go, *container);
        views[container] = &view;
        if (container->isTableu) {
            auto& spacing = go->AddComponent<BetweenDistanceCard>();
            spacing.table = this;
            spacing.container = container;
        }
        if (container == &model->GetStockStack()) {
            // The stock's outline is the one pile outline that takes touches. SyncRaycasts turns
            // off the cards lying on it, so a tap reaches the outline whether the stock is full or
            // empty.
            outline.SetRaycastTarget(true);
            auto* icon = UICanvas::CreateElement("Stock Icon", &go->transform(), {}, {96, 96});
            auto& iconImage = icon->AddComponent<Image>();
            iconImage.SetRaycastTarget(false);
            iconImage.SetColor({1, 1, 1, 0.55f});
            deck = &go->AddComponent<CardItemsDeckView>();
            deck->table = this;
            deck->image = &iconImage;
            deck->SetDeckImage(true);
        }
    }
    // Two inactive parents keep views out of sight: Heap takes cards lifted by OnCardLifted, and
    // the other holds removed cards until they are destroyed.
    heap = GameObject::Create("Heap", &self);
    heap->SetActive(false);
    trash = GameObject::Create("Removed Cards", &self);
    trash->SetActive(false);
    touchPoint = GameObject::Create("Touch Point", &self);
}

CardItemView* TableView::ViewOf(const CardItem& item) const {
    auto it = views.find(&item);
    return it == views.end() ? nullptr : it->second;
}

// A pile without a view gives a null entry.
TableView::HandPiles TableView::PilesForHand() const {
    auto object = [this](const CardItem& pile) -> GameObject* {
        CardItemView* view = ViewOf(pile);
        return view ? &view->gameObject() : nullptr;
    };
    HandPiles piles;
    piles.stock = object(model->GetStockStack());
    piles.waste = object(model->GetWasteStack());
    const auto& foundations = model->GetFoundationStacks();
    for (size_t i = 0; i < foundations.size() && i < 4; ++i) piles.foundations[i] = object(*foundations[i]);
    return piles;
}

CardItemView* TableView::ViewOf(int id) const {
    CardItem* item = model->FindCardItem(id);
    return item ? ViewOf(*item) : nullptr;
}

// ---- the deal ----------------------------------------------------------------

void TableView::ClearPendingDeal() {
    // Stopping the routine also drops its callback, which is reached only at the routine's end.
    pendingDeal.clear();
    if (dealRoutine) StopCoroutine(dealRoutine);
    dealRunning = false;
}

void TableView::Init(int nullCard, int deckHolder, const std::vector<int>& foundationHolder,
                     const std::vector<int>& tableauHolder, const std::vector<Models::Card>& startingCards,
                     const Interfaces::DealContract& contract) {
    // The former deal has to end first, because model->Init refills pendingDeal through
    // OnCardPlaced.
    ClearPendingDeal();
    UpdateViewSettings();
    movement->SetMovingSpeed(MovementManager::Speed::Deal);
    // While this is set, OnCardPlaced queues animated placements instead of starting their glides.
    dealing = true;
    model->Init(nullCard, deckHolder, foundationHolder, tableauHolder, startingCards, contract);
    dealing = false;
    auto& columns = model->GetTableuStacks();
    if (columns.size() >= 2) {
        auto* a = ViewOf(*columns[0]);
        auto* b = ViewOf(*columns[1]);
        // A dropped card may be up to one and a half column spacings from its target, which is 1.5
        // * 153 = 229.5 canvas units. It is measured between world positions, the same space
        // getNearestCards uses.
        maxRadiusToAttach = 1.5f * Vector3::Distance(a->transform().position(), b->transform().position());
    }
    // With match data present the deal routine is skipped, and with it resets such as
    // countDeckTurn = 0.
    if (RulesContext::Current().continueGame().isDataInMatch())
        Hud().VisibleButtonComplete(false);
    else
        StartDealRoutine({});
}

void TableView::Reset(const std::vector<int>& originCards, std::function<void()> callback) {
    ClearPendingDeal();
    movement->SetMovingSpeed(MovementManager::Speed::Deal);
    dealing = true;
    // The model gets an empty callback; the caller's goes to the deal routine, so it runs after
    // the last card has been dealt and not when the model is ready.
    model->Reset(originCards, {});
    dealing = false;
    for (CardItemView* view : cardViews) view->gameObject().SetActive(true);
    StartDealRoutine(std::move(callback));
}

// For n queued cards the buttons come back after about one frame plus n * kDealStep + 0.1 seconds.
// The callback follows 1 second later, and dealRunning stays true until then.
void TableView::StartDealRoutine(std::function<void()> callback) {
    dealRunning = true;
    dealRoutine =
        StartCoroutine(engine::LambdaRoutine([this, callback = std::move(callback)]() -> engine::Routine {
            Hud().VisibleButtonsAction(false, false);
            Utilites::GameData::Instance().countDeckTurn = 0;
            movement->SetMovingSpeed(MovementManager::Speed::Deal);
            // Ends an auto-move loop left over from the game before, which checks this flag
            // between its taps.
            activeAutoMove = false;
            Hud().VisibleButtonComplete(false);
            // An offer on the deal before hid the power-ups.
            Hud().ResetPowerUpsButton();
            co_await engine::WaitForFrame{};
            // One card leaves the stock every kDealStep seconds.
            while (!pendingDeal.empty()) {
                // The entry leaves the queue before it runs, so no reference into pendingDeal is
                // held if the queue changes meanwhile.
                auto next = std::move(pendingDeal.front());
                pendingDeal.erase(pendingDeal.begin());
                if (next.start) next.start();
                co_await engine::WaitForSeconds{kDealStep};
            }
            co_await engine::WaitForSeconds{0.1f};
            Hud().VisibleButtonsAction(true, true);
            co_await engine::WaitForSeconds{1.0f};
            dealRunning = false;
            if (callback) callback();
            co_await engine::WaitForFrame{};
        }));
}

void TableView::RemoveCards() {
    ClearPendingDeal();
    model->RemoveCards();
}

// ---- placement ---------------------------------------------------------------

Models::Offset2 TableView::GetOffset(const CardItem& cardTo) {
    // The first card lies exactly on its pile. Each later one is shifted by the spacing stored in
    // the card beneath it, chosen by whether that card is face up.
    if (cardTo.isRoot) return {};
    return cardTo.isOppened ? cardTo.offsetForAllChildsOpened : cardTo.offsetForAllChilds;
}

// The builder gets the stock's transform whatever pile the card is bound for. The view is entered
// twice: in views for lookup by model item, and in cardViews, which leaves out the piles.
void TableView::OnCardCreated(CardItem& card) {
    CardItemsBuilder builder(*this, ViewOf(model->GetStockStack())->transform());
    CardItemView& view = builder.BuildNewCardItem(card);
    views[&card] = &view;
    cardViews.push_back(&view);
}

void TableView::OnCardsRemoved() {
    pendingDeal.clear();
    for (CardItemView* view : cardViews) {
        // The map is keyed by the model card, so the entry has to go before item is cleared.
        // CancelInvoke then drops a turn still waiting from OnCardTurnDelayed.
        views.erase(view->item);
        view->CancelInvoke();
        view->item = nullptr;
        view->gameObject().transform().SetParent(&trash->transform(), false);
    }
    // Piled cards are nested in one another, so destruction waits until the loop above has moved
    // every view directly under the trash object and none is a child of another.
    for (CardItemView* view : cardViews) engine::Destroy(&view->gameObject());
    cardViews.clear();
    // These point at model cards of the old deal. With clickedLast null, a drag event that arrives
    // late finds nothing to move.
    clickedLast = nullptr;
    lastParent = nullptr;
    draggingStarted = false;
    // A flip cut short by the removal never lowers the stock lock itself.
    RulesContext::Current().sim_lock = false;
}

// Brings a card's view to its new place, by a jump or a glide. The model has decided the move
// already, so onArrive is called even when a view is missing; otherwise a caller waiting for the
// arrival would be stuck.
void TableView::OnCardPlaced(CardItem& card, CardItem& to, bool animated, CardItem* origin,
                             std::function<void()> onArrive) {
    CardItemView* view = ViewOf(card);
    CardItemView* target = ViewOf(to);
    if (!view || !target) {
        if (onArrive) onArrive();
        return;
    }
    // A card placed again before its turn in the deal loses its queued start, which would
    // otherwise carry it back to the earlier place.
    std::erase_if(pendingDeal, [&](const PendingDeal& p) { return p.id == card.Id; });
    // Ends a flip still running on this card; the flip's OnKill action then restores its scale and
    // angle and runs its done callback.
    engine::Tweens::Kill(&view->transform());
    auto follow = [view, target] {
        auto& tr = view->transform();
        // The world position is kept on the change of parent, so a glide sets out from where the
        // card is seen.
        if (tr.parent() != &target->transform()) tr.SetParent(&target->transform(), true);
    };
    const Models::Offset2 offset = GetOffset(to);
    if (!animated) {
        follow();
        view->move->Stop();
        setOffset(card, to, offset);
        if (onArrive) onArrive();
        SyncRaycasts();
        return;
    }
    CardItem* from = &card;
    CardItem* dest = &to;
    CardItemView* originView = origin ? ViewOf(*origin) : nullptr;
    // The start action may wait in the deal queue, so the origin is held by a handle that is
    // resolved only when the card leaves.
    engine::ObjectHandle<GameObject> originObject = originView ? &originView->gameObject() : nullptr;
    // A card waiting for its turn in the deal stays with the stock until it leaves.
    auto start = [this, view, target, from, dest, offset, originObject, follow,
                  onArrive = std::move(onArrive)]() mutable {
        follow();
        view->move->Move(
            from->Id, view->gameObject(), target->gameObject(), {offset.x, offset.y, 0},
            [this, view, from, dest, onArrive] {
                // The offset is read at landing, not taken from the one captured at the start,
                // because updateOffset may have shifted the glide's target on the way.
                const auto landed = view->move->arrivedOffset;
                setOffset(*from, *dest, {landed.x, landed.y});
                if (onArrive) onArrive();
            },
            originObject.get());
    };
    if (dealing) {
        view->move->Stop();
        pendingDeal.push_back({card.Id, std::move(start)});
    } else {
        start();
    }
    SyncRaycasts();
}

void TableView::setOffset(CardItem& cardFrom, CardItem& cardTo, Models::Offset2 offset) {
    if (CardItemView* view = ViewOf(cardFrom)) view->transform().SetLocalPosition({offset.x, offset.y, 0});
    // Until loadSuccess holds and isNewGame has been cleared, which clickByCard and startDragCard
    // do, only the position is set: columns are not respaced and nothing is saved.
    if (!RulesContext::Current().continueGame().loadSuccess() || model->isNewGame) return;
    CardItem* toRoot = cardTo.isRoot ? &cardTo : cardTo.rootCard;
    CardItem* fromRoot = cardFrom.rootCard;
    // Piles other than columns pass through without effect. The receiving column is respaced with
    // a reset, the other one without.
    auto respace = [this](CardItem* root, bool reset) {
        if (!root || !root->isTableu || !root->isRoot) return;
        if (auto* view = ViewOf(*root))
            if (auto* spacing = view->GetComponent<BetweenDistanceCard>()) spacing->CheckDistanceCard(reset);
    };
    respace(toRoot, true);
    respace(fromRoot, false);
    if (onPlacementSaved && fromRoot && toRoot) onPlacementSaved(*fromRoot, *toRoot);
}

// Adapts a card to its parent's current spacing. A glide towards that parent just gets a new
// target, a card not yet under the parent is left to its own placement, and a settled card glides
// or jumps.
void TableView::updateOffset(CardItem& card, bool anim) {
    CardItem* parent = card.getParentCard();
    CardItemView* view = ViewOf(card);
    CardItemView* parentView = parent ? ViewOf(*parent) : nullptr;
    if (!view || !parentView) return;
    const Models::Offset2 offset = GetOffset(*parent);
    const Vector3 to{offset.x, offset.y, 0};
    CardMove& move = *view->move;
    if (move.IsGliding() && move.card->destination.get() == &parentView->gameObject()) {
        move.card->offset = to;  // keeps the arrival action of the glide under way
        return;
    }
    // A card whose view has not followed its new place yet gets its own glide.
    if (view->transform().parent() != &parentView->transform()) return;
    if (anim) {
        // A card already within 0.01 of its place is left alone, which spares a glide with no
        // visible movement.
        if (Vector3::Distance(view->transform().localPosition(), to) > 0.01f)
            move.Move(card.Id, view->gameObject(), parentView->gameObject(), to, {}, nullptr);
    } else {
        move.Stop();
        view->transform().SetLocalPosition(to);
    }
}

void TableView::OnCardLifted(CardItem& card) {
    if (CardItemView* view = ViewOf(card)) {
        view->move->Stop();
        // The parent is inactive, which hides the card; the 10000 offset also keeps it far outside
        // the 1080-wide canvas until it is placed again.
        view->transform().SetParent(&heap->transform(), true);
        view->transform().SetLocalPosition({10000, 0, 0});
        view->ShowFace(false);
    }
}

void TableView::OnCardTurned(CardItem& card, bool animated) {
    CardItemView* view = ViewOf(card);
    // Piles are root items and have no face to turn.
    if (!view || card.isRoot) return;
    if (animated)
        view->openCardAnim(card.isOppened);
    else
        view->ShowFace(card.isOppened);
}

void TableView::OnCardTurnDelayed(CardItem& card, float delaySeconds) {
    CardItemView* view = ViewOf(card);
    if (!view || card.isRoot) return;
    // The face is read when the flip starts: an undo in between keeps the card down.
    view->Invoke("TurnCard", delaySeconds, [view] {
        if (view->item) view->openCardAnim(view->item->isOppened);
    });
}

void TableView::OnDeckFlip(CardItem& card, bool, bool playFlip, std::function<void()> done) {
    CardItemView* view = ViewOf(card);
    if (!view) {
        if (done) done();
        return;
    }
    auto& tr = view->transform();
    // The lock comes down once: when the flip runs out, or when the card's
    // next move (a tap, a drag, an undo) kills the flip midway.
    auto pending = std::make_shared<std::function<void()>>(std::move(done));
    // The function is emptied before it is called, so a second ending, or one set off from inside
    // done, finds nothing left to run.
    auto release = [pending] {
        if (auto fn = std::exchange(*pending, nullptr)) fn();
    };
    if (!playFlip) {
        // Even without a flip, done hangs on a tween's end, so killing the card's tweens still
        // runs it.
        engine::Tweens::LocalRotate(tr, {0, 0, 0}, 0).OnKill(release);
        return;
    }
    // The flip's timing follows the current smoothing time. At 0.1 the stretch and its return take
    // 0.05 seconds each, the turn to 90 degrees 0.2 and the turn back about 0.07, so the whole
    // flip lasts about 0.27 seconds.
    const float smooth = movement->GetSmoothSpeed();
    const Vector3 scale = tr.localScale();
    // A flip cut short leaves the card square and showing its side.
    auto rest = [&tr, view, scale, release] {
        tr.SetLocalScale(scale);
        tr.SetLocalEulerAngles({0, 0, 0});
        if (view->backImage && view->faceImage && view->faceImage->gameObject().activeSelf())
            view->backImage->gameObject().SetActive(false);
        release();
    };
    // A card at scale 1 becomes 1.2 wide and 0.9 high, then returns to the scale captured above.
    engine::Tweens::Scale(tr, {scale.x * 1.2f, scale.y * 0.9f, scale.z}, smooth * 0.5f)
        .SetEase(engine::Ease::Linear)
        .OnStart([view] {
            if (view->backImage) view->backImage->gameObject().SetActive(true);
        })
        .OnComplete([&tr, scale, smooth] {
            engine::Tweens::Scale(tr, scale, smooth * 0.5f).SetEase(engine::Ease::OutQuad);
        });
    // OnKill also follows a normal completion. This flag tells the two apart: once it is set, the
    // second rotation has taken over and its own OnKill calls rest; if it is not set, the first
    // turn was cut short and rest is due at once.
    auto turned = std::make_shared<bool>(false);
    engine::Tweens::LocalRotate(tr, {0, 90, 7}, smooth * 2)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&tr, view, smooth, turned, rest] {
            *turned = true;
            engine::Tweens::LocalRotate(tr, {0, 0, 0}, smooth / 1.5f)
                .SetEase(engine::Ease::OutQuad)
                .OnStart([view] {
                    // The card stands edge-on at 90 degrees here, so the change from back to face
                    // is not seen. A card whose face is inactive keeps its back.
                    if (view->faceImage && view->faceImage->gameObject().activeSelf() && view->backImage)
                        view->backImage->gameObject().SetActive(false);
                })
                .OnKill(rest);
        })
        .OnKill([turned, rest] {
            if (!*turned) rest();
        });
}

void TableView::OnTopLayer(CardItem& container) {
    // The last sibling is drawn over the others, so this pile's cards pass above the other piles.
    if (CardItemView* view = ViewOf(container)) view->transform().SetAsLastSibling();
}

void TableView::OnWasteLayout(bool animated) {
    for (CardItem* card : model->GetWasteStack().getChildCardsList()) updateOffset(*card, animated);
    SyncRaycasts();
}

// Touchability is worked out from the model, so code that changes allowClick or moves a card to
// another pile has to call this afterwards. Cards in the stock stay off whatever allowClick says.
void TableView::SyncRaycasts() {
    CardItem* stock = &model->GetStockStack();
    for (CardItemView* view : cardViews) {
        CardItem& item = *view->item;
        view->SetRaycast(item.allowClick && item.getRootCard() != stock);
    }
}

void TableView::OnShake(CardItem& card) {
    if (CardItemView* view = ViewOf(card); view && view->shaker) view->shaker->Shake();
}

void TableView::OnHighlight(CardItem& card, CardItem& dest) {
    if (CardItemView* view = ViewOf(card)) view->ShowHighlight();
    if (CardItemView* view = ViewOf(dest)) view->ShowHighlight();
}

void TableView::OnGhostHint(CardItem* a, CardItem* b, CardItem* c, CardItem* d, CardItem* e, CardItem* f) {
    if (!tutorial) return;
    auto id = [](CardItem* card) { return card ? card->Id : 0; };
    tutorial->GhostHint(id(a), id(b), id(c), id(d), id(e), id(f));
}

void TableView::OnMoveHint(CardItem& card, CardItem& dest) {
    CardItemView* view = ViewOf(card);
    CardItemView* target = ViewOf(dest);
    if (!view || !target) return;
    // The card takes no touches while it shows the hint; the landing action below turns them on
    // again.
    card.allowClick = false;
    SyncRaycasts();
    Hud().VisibleButtonsAction(false, false);
    // The buttons return on this timer as well as on landing, so they do not depend on the glide
    // alone.
    Invoke("HintButtons", 0.2f, [this] { Hud().VisibleButtonsAction(true, true); });
    const Models::Offset2 offset = GetOffset(dest);
    CardItem* moved = &card;
    view->move->Move(
        card.Id, view->gameObject(), target->gameObject(), {offset.x, offset.y, 0},
        [this, moved, view] {
            // Only the view has travelled. The model still has the card on its old parent, whose
            // spacing gives the place to jump back to.
            if (CardItem* parent = moved->getParentCard()) {
                auto back = GetOffset(*parent);
                view->transform().SetLocalPosition({back.x, back.y, 0});
            }
            moved->allowClick = true;
            SyncRaycasts();
            Hud().VisibleButtonsAction(true, true);
        },
        nullptr);
}

void TableView::OnScoreLabel(CardItem& card, bool add) {
    if (CardItemView* view = ViewOf(card)) view->ShowScore(add, add ? card.scoreAdd : card.scoreSub);
}

// ---- table operations ----------------------------------------------------------

void TableView::SetDistanceBetweenCard(bool resetLength) {
    for (CardItem* column : model->GetTableuStacks())
        if (CardItemView* view = ViewOf(*column))
            if (auto* spacing = view->GetComponent<BetweenDistanceCard>())
                spacing->CheckDistanceCard(resetLength);
}

void TableView::SetWastePileTransform(bool isOneCard) {
    if (CardItemView* view = ViewOf(model->GetWasteStack())) {
        auto p = isOneCard ? Layout::kWasteDrawOne : Layout::kWasteDrawThree;
        view->transform().SetLocalPosition({p.x, p.y, 0});
    }
}

void TableView::UpdateBetweenDistanceRange() {
    const Models::Offset2 open{0, static_cast<float>(rangeBetweenOpenCard)};
    for (CardItem* column : model->GetTableuStacks()) {
        column->offsetForAllChildsOpened = open;
        // Every card needs the value, not just the column, because GetOffset reads the spacing
        // from the card directly beneath.
        for (CardItem* card : column->getChildCardsList()) card->offsetForAllChildsOpened = open;
    }
    SetDistanceBetweenCard(true);
}

void TableView::AutoMoveCard() {
    // Only one loop may run; a second would tap cards in between the first one's taps.
    if (autoRoutine) StopCoroutine(autoRoutine);
    activeAutoMove = true;
    autoRoutine = StartCoroutine(engine::LambdaRoutine([this]() -> engine::Routine {
        while (activeAutoMove) {
            std::vector<int> ids;
            // Ids are collected instead of pointers because the waits below give the table time to
            // change; each id is looked up again just before its tap.
            for (CardItem* card : model->GetCardAutoMove()) ids.push_back(card->Id);
            co_await engine::WaitForSeconds{0.06f};
            // Without candidates the pass only waits, so the stock is not turned either, and the
            // loop asks the model again.
            if (ids.empty()) co_await engine::WaitForFrame{};
            for (int id : ids) {
                // Each id costs 0.12 seconds and brings up to three taps: the card, the top of the
                // waste, then the stock. A pass with three ids takes about 0.06 + 3 * 0.12 = 0.42
                // seconds.
                co_await engine::WaitForSeconds{0.12f};
                if (!activeAutoMove) co_return;
                if (CardItem* card = model->FindCardItem(id)) clickByCard(*card, true);
                CardItem& waste = model->GetWasteStack();
                if (waste.hasChildCard()) clickByCard(*waste.getLastChildCard(), true);
                if (cardActions) {
                    if (model->GetStockStack().hasChildCard())
                        cardActions->OnClickDeck();
                    else
                        cardActions->OnTurnDeck();
                }
            }
        }
    }));
}

void TableView::setDeckContainer() {
    for (CardItem* card : model->GetStockStack().getChildCardsList())
        if (CardItemView* view = ViewOf(*card)) view->CloseCard();
}

void TableView::CheckCardDeckLength(CardItem& card, int deckId, int lengthLimit) {
    CardItem* root = card.getRootCard();
    // The limit itself does not count as over: with a limit of 3, the fourth card hides the
    // notification.
    if (root && root->Id == deckId && static_cast<int>(root->getChildCardsList().size()) > lengthLimit)
        Hud().HideEventNotification();
}

// Foundations come before columns. This order matters in getNearestCards, whose stable sort leaves
// a foundation ahead of a column at the same distance.
std::vector<CardItem*> TableView::getChildestCardsInStage() const {
    std::vector<CardItem*> tops;
    for (CardItem* pile : model->GetFoundationStacks()) tops.push_back(pile->getLastChildCard());
    for (CardItem* pile : model->GetTableuStacks()) tops.push_back(pile->getLastChildCard());
    return tops;
}

std::vector<int> TableView::getNearestCards(CardItem& card) const {
    CardItemView* dragged = ViewOf(card);
    if (!dragged) return {};
    const Vector3 at = dragged->transform().position();
    CardItem* ownPile = card.getRootCard();
    std::vector<std::pair<float, int>> near;
    for (CardItem* target : getChildestCardsInStage()) {
        // The dragged card's own pile is no candidate, so letting go above it alone gives an empty
        // list.
        if (target->getRootCard() == ownPile) continue;
        CardItemView* view = ViewOf(*target);
        if (!view) continue;
        Vector3 p = view->transform().position();
        const float d = engine::Vector2::Distance({p.x, p.y}, {at.x, at.y});
        // With a radius of 229.5, tops at distances 190, 300 and 60 give a list with the one at 60
        // first and the one at 190 second; the one at 300 is dropped.
        if (d < maxRadiusToAttach) near.emplace_back(d, target->Id);
    }
    std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> ids;
    for (auto& [d, id] : near) ids.push_back(id);
    return ids;
}

float TableView::RatioResolution() const {
    float w = engine::render::kCanvasWidth, h = engine::render::kCanvasHeight;
    if (auto* renderer = engine::render::Renderer::Main(); renderer && renderer->ScreenWidth() > 0) {
        w = static_cast<float>(renderer->ScreenWidth());
        h = static_cast<float>(renderer->ScreenHeight());
    }
    // Long side over short side, so turning the screen does not change it: 1080 x 1920 and 1920 x
    // 1080 both give about 1.78. The lower bound of 1 keeps a zero height from dividing by zero.
    return std::max(w, h) / std::max(1.0f, std::min(w, h));
}

Vector3 TableView::PointerPosition() const {
    return touchPoint ? touchPoint->transform().position() : Vector3{};
}

void TableView::CheckPowerUpsSide(GameObject* origin, GameObject* destination) {
    // Gives null for a missing object, one without a card view, or a view whose card has been
    // removed.
    auto rootOf = [](GameObject* go) -> CardItem* {
        if (!go) return nullptr;
        auto* view = go->GetComponent<CardItemView>();
        return view && view->item ? view->item->getRootCard() : nullptr;
    };
    CardItem* destRoot = rootOf(destination);
    if (!destRoot || destRoot->isDeck) return;
    auto& columns = model->GetTableuStacks();
    if (columns.size() < 7) return;
    bool anyOver = false, allWithin = true;
    // Indices 4 to 6 are the columns numbered 5 to 7, the three rightmost ones.
    for (int i = 4; i < 7; ++i) {
        const int count = static_cast<int>(columns[static_cast<size_t>(i)]->getChildCardsList().size());
        anyOver = anyOver || count > 12;
        allWithin = allWithin && count <= 12;
    }
    auto rightSide = [](CardItem* root) {
        return root && root->tableauNumber >= 5 && root->tableauNumber <= 7;
    };
    // The two tests are opposites, so at most one swap happens per call. A 13th card in column 6
    // moves the buttons left when a card lands on a right-hand column; they return once a card
    // leaves such a column and all three hold 12 or fewer.
    if (rightSide(rootOf(origin)) && allWithin) Hud().SwapPowerUpsPositionToLeft(false);
    if (rightSide(destRoot) && destRoot->isTableu && anyOver) Hud().SwapPowerUpsPositionToLeft(true);
}

// ---- input ---------------------------------------------------------------------

void TableView::touchAnywhere() {
    if (cardActions) cardActions->OnClickAnywhere();
}

void TableView::pressByCard(CardItem& targetCard) {
    touchAnywhere();
    model->SetTopLayerFor(targetCard);
}

void TableView::clickByCard(CardItem& clicked, bool can_undo) {
    // Face-down cards are ignored, and this holds for the taps made by AutoMoveCard too.
    if (!clicked.isOppened) return;
    Utilites::GameData::Instance().isSolutionMode = false;
    model->isNewGame = false;
    if (cardActions)
        cardActions->OnClickCard(clicked.Id, clicked.parentCard ? clicked.parentCard->Id : -1, can_undo);
}

void TableView::startDragCard(CardItem& clicked) {
    if (!clicked.isOppened) return;
    model->isNewGame = false;
    Utilites::GameData::Instance().isSolutionMode = false;
    // Together with SyncRaycasts this stops the dragged card from catching touches until
    // endDragCard turns it on again.
    clicked.allowClick = false;
    SyncRaycasts();
    // Kept for the drop, where the controller is told which card or pile the drag began from.
    lastParent = clicked.parentCard;
    clickedLast = &clicked;
}

void TableView::dragCard(Vector3 position) {
    if (!clickedLast) return;
    // Only the first event of a drag gets in here: it ends a running flip and switches the view to
    // drag mode.
    if (CardItemView* view = ViewOf(*clickedLast); view && view->move->moveType != CardMove::MoveType::Drag) {
        engine::Tweens::Kill(&view->transform());
        view->move->MoveDragCard(true);
    }
    // PointerPosition reads this object, so it has to be moved on every drag event.
    touchPoint->transform().SetPosition(position);
    if (!draggingStarted) {
        draggingStarted = true;
        if (tutorial) {
            tutorial->StopPointingAnimation();
            tutorial->SetBeingDragged(true);
        }
    }
}

void TableView::endDragCard(CardItem&) {
    // The dragged card comes from clickedLast, not from the argument, so a release without a
    // started drag does nothing.
    if (!clickedLast || !clickedLast->isOppened) return;
    CardItem* card = clickedLast;
    card->allowClick = true;
    CardItemView* view = ViewOf(*card);
    if (view) view->move->MoveDragCard(false);
    // Measured where the card was released, before the controller or the fallback below moves it.
    auto candidates = getNearestCards(*card);
    // Cleared before the controller is called, so a further drag event finds no card to move.
    clickedLast = nullptr;
    draggingStarted = false;
    SyncRaycasts();
    if (cardActions && lastParent) {
        cardActions->OnDropCard(card->Id, lastParent->Id, candidates, card);
    } else if (view && card->getParentCard()) {
        // Nobody takes the drop: the card goes back where it lay.
        auto back = GetOffset(*card->getParentCard());
        view->transform().SetLocalPosition({back.x, back.y, 0});
    }
    if (tutorial) {
        tutorial->SetBeingDragged(false);
        tutorial->MoveToTargetSubject();
    }
}

}  // namespace Quenbrook::Table
