/*
 * Searches the table model for a card to lift and runs one use as a coroutine: the wand swing and
 * the card's lift play side by side while the coroutine waits out kTapDelay, and then the card is
 * tapped. OpenHiddenCard rewires the pile's links by hand and notes the old neighbours in lifted_,
 * from which PutBack rebuilds the pile if the card has no parent after the tap. Between lift and
 * tap the card's parent is hiddenItem_. The caller locks the HUD beforehand, and the coroutine
 * gives it back on both of its exits.
 */
#include "table/powerups/MagicWand.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/view/ViewHelper.h"
#include "table/BetweenDistanceCard.h"
#include "table/CardItemView.h"
#include "table/TableView.h"
#include "table/ViewManager.h"
#include "table/powerups/PowerUpHooks.h"

namespace Quenbrook::Utilites {

using Models::CardItem;

MagicWand* MagicWand::instance() {
    // A wand that is already being destroyed is passed over, so the lookup by name can put another
    // one in its place.
    if (auto* live = _instance.get(); live && !live->IsDestroying()) return live;
    if (auto* go = engine::GameObject::Find(kObjectName)) _instance = go->GetComponent<MagicWand>();
    return _instance.get();
}

MagicWand::MagicWand() : hiddenItem_(std::make_unique<CardItem>()) {
    // A lifted card points at this item through raw parentCard and rootCard pointers, so the
    // component owns it for its whole life.
    hiddenItem_->Id = kHiddenContainerId;
    hiddenItem_->isOppened = true;
    hiddenItem_->offsetForAllChilds = hiddenItem_->offsetForAllChildsOpened = {0, 0};
}

MagicWand::~MagicWand() = default;

void MagicWand::Awake() {
    _instance = this;
    if (table) Bind(*table);
    HideWand();
}

void MagicWand::OnDestroy() {
    // Another wand may have registered itself by now; its handle must not be cleared here.
    if (_instance.get() == this) _instance.reset();
}

void MagicWand::Bind(Table::TableView& tableView) {
    table = &tableView;
    auto& tableObject = tableView.gameObject();
    // Each holder is built only if its handle is empty, so a second Bind adds no duplicates and
    // pieces set by the scene are kept.
    if (!hiddenCardContainer) {
        auto* holder = engine::ui::UICanvas::CreateElement("Hidden Card Container", &tableObject.transform(),
                                                           {}, {140, 196});
        hiddenCardContainer = holder;
    }
    if (!wand) {
        // The wand: a gold stick with a star, turning about its lower end.
        auto* root = engine::ui::UICanvas::CreateElement("Wand", &tableObject.transform(), {}, {60, 60});
        auto* stick = engine::ui::UICanvas::CreateElement("Stick", &root->transform(), {40, 90}, {22, 200});
        auto& stickImage = stick->AddComponent<engine::ui::Image>();
        stickImage.SetColor(engine::Color::FromHex(0x5B3A1E));
        stickImage.SetCornerRadius(11);
        stickImage.SetRaycastTarget(false);
        stick->transform().SetLocalRotation(-20);
        auto* tip = engine::ui::UICanvas::CreateElement("Tip", &root->transform(), {75, 185}, {64, 64});
        auto& tipImage = tip->AddComponent<engine::ui::Image>();
        tipImage.SetColor(engine::Color::FromHex(0xF4C542));
        tipImage.SetCornerRadius(32);
        tipImage.SetRaycastTarget(false);
        wand = root;
        engine::render::ParticleSettings sparkle;
        sparkle.playOnAwake = false;
        sparkle.lifetimeMin = 0.4f;
        sparkle.lifetimeMax = 0.8f;
        sparkle.speedMin = 120.0f;
        sparkle.speedMax = 320.0f;
        sparkle.sizeMin = 10.0f;
        sparkle.sizeMax = 22.0f;
        sparkle.startColor = engine::Color::FromHex(0xFFF2A8);
        sparkle.startColorAlt = engine::Color::FromHex(0xF4C542);
        sparkle.additive = true;
        // Beside the wand, not under it: it sparkles on after the wand is hidden.
        auto* fx = engine::GameObject::Create("Star FX", &tableObject.transform());
        auto& particles = fx->AddComponent<engine::render::ParticleSystem>(sparkle);
        starFX = &particles;
        root->SetActive(false);
    }
    wand->transform().SetAsLastSibling();
}

// ---- target choice ------------------------------------------------------------------

bool MagicWand::CheckCanUsePower() const {
    return FindTargetHiddenCard() != nullptr;
}

CardItem* MagicWand::FindTargetHiddenCard() const {
    // A bound table's own model comes first, then the shared ViewHelper; with neither there is no
    // target.
    const ViewHelper* model = table ? &table->Model() : ViewHelper::instance();
    return model ? FindTargetHiddenCard(*model) : nullptr;
}

std::vector<CardItem*> MagicWand::GetAllFacedDownCards(const ViewHelper& model) {
    std::vector<CardItem*> cards;
    for (CardItem* column : model.GetTableuStacks())
        for (CardItem* card : column->getChildCardsList())
            if (!card->isOppened) cards.push_back(card);
    for (CardItem* card : model.GetStockStack().getChildCardsList()) cards.push_back(card);
    return cards;
}

bool MagicWand::IsCardAHigherThanCardB(const CardItem& cardA, const CardItem& cardB) {
    // Two cards of equal rank and suit also count as "higher", so the sort may swap them. It still
    // ends, because its number of passes is fixed.
    return cardA.Rank > cardB.Rank || (cardA.Rank == cardB.Rank && cardA.Suit >= cardB.Suit);
}

void MagicWand::SortIndexOfTwoCardsFromLowestToHighest(std::vector<CardItem*>& list, size_t indexA,
                                                       size_t indexB) {
    if (indexA >= list.size() || indexB >= list.size()) return;
    if (IsCardAHigherThanCardB(*list[indexA], *list[indexB])) std::swap(list[indexA], list[indexB]);
}

std::vector<CardItem*> MagicWand::GetFoundationLastCards(const ViewHelper& model) {
    std::vector<CardItem*> tops;
    for (CardItem* foundation : model.GetFoundationStacks()) tops.push_back(foundation->getLastChildCard());
    // Bubble sort: each pass carries the highest remaining top to the end. Ranks 5, 2, 0, 3 become
    // 2, 0, 3, 5 after the first pass and 0, 2, 3, 5 after the second. Writing i + 1 < size() also
    // keeps an empty list from wrapping the unsigned index.
    for (int round = 0; round < 4; ++round)
        for (size_t i = 0; i + 1 < tops.size(); ++i) SortIndexOfTwoCardsFromLowestToHighest(tops, i, i + 1);
    return tops;
}

CardItem* MagicWand::FindCardInList(int rank, int suit, const std::vector<CardItem*>& cardList) {
    for (CardItem* card : cardList)
        if (card->Rank == rank && card->Suit == suit) return card;
    return nullptr;
}

CardItem* MagicWand::FindTargetHiddenCard(const ViewHelper& model) {
    const auto candidates = GetAllFacedDownCards(model);
    if (candidates.empty()) return nullptr;
    // Tops come lowest first, so the foundation furthest behind is served first. One whose next
    // card is not among the candidates is skipped for the next one.
    for (CardItem* top : GetFoundationLastCards(model)) {
        // An empty foundation is represented by its container, whose negative rank asks for rank
        // 1; a top of rank 4 and suit 2 asks for rank 5 of suit 2. A negative suit leaves the
        // choice open, and the suits are then tried from 0 to 3.
        const int rank = top->Rank < 0 ? 1 : top->Rank + 1;
        if (top->Suit < 0) {
            for (int suit = 0; suit < 4; ++suit)
                if (CardItem* found = FindCardInList(rank, suit, candidates)) return found;
        } else if (CardItem* found = FindCardInList(rank, top->Suit, candidates)) {
            return found;
        }
    }
    return nullptr;
}

// ---- the use --------------------------------------------------------------------------

void MagicWand::MagicWandTool() {
    if (routine_.IsRunning()) {
        spdlog::warn("MagicWand: a use is already under way");
        return;
    }
    routine_ = StartCoroutine(SendHiddenCard());
    // On an inactive component the coroutine may not run and so could not give the HUD back; that
    // is done here instead. A routine that ended at once on an active component has already done
    // it.
    if (!routine_.IsRunning() && !isActiveAndEnabled()) PowerUpHooks::LockHud(true);
}

engine::Routine MagicWand::SendHiddenCard() {
    CardItem* target = FindTargetHiddenCard();
    if (!target || !table) {
        spdlog::error("MagicWand: no card to lift");
        PowerUpHooks::LockHud(true);
        co_return;
    }
    // The position is read before OpenHiddenCard takes the card out of its pile and starts moving
    // it.
    if (auto* view = table->ViewOf(*target)) PositionWand(view->transform().position());
    AnimateWand();
    OpenHiddenCard(*target);
    // The wand swings for 0.7 + 0.2 s and the card rises for 0.9 s, so with a delay of 1.5 s about
    // 0.6 s remain between the end of both and the tap. A longer tween needs a longer kTapDelay.
    co_await engine::WaitForSeconds{kTapDelay};

    if (table && table->Model().FindCardItem(target->Id) == target) {
        // The logical board moves a card with every card above it; the wand
        // takes this card alone, so it goes to the top of its logical pile first.
        if (auto* engine = RulesContext::Current().engine; engine && engine->HasDeal())
            engine->Data().MoveToEndList(target->Id);
        // The end of the lift tween normally turns the card. A card without a view has no such
        // tween, so one that is still face down is turned here before the tap.
        if (!target->isOppened) target->openCardAnim(true);
        table->clickByCard(*target, false);
        if (!target->getParentCard()) PutBack(*target);
        if (auto* vm = Managers::ViewManager::instance()) vm->Executor().Reset();
        table->UpdateBetweenDistanceRange();
    }
    lifted_ = {};
    PowerUpHooks::LockHud(true);
}

void MagicWand::PositionWand(engine::Vector3 position) {
    transform().SetPosition({position.x, position.y, 0});
    if (auto* w = wand.get()) w->transform().SetPosition({position.x, position.y, 0});
}

void MagicWand::ShowWand() {
    if (auto* w = wand.get()) {
        w->SetActive(true);
        w->transform().SetAsLastSibling();
    }
}

void MagicWand::HideWand() {
    if (auto* w = wand.get()) w->SetActive(false);
}

void MagicWand::AnimateWand() {
    auto* w = wand.get();
    if (!w) return;
    auto& tr = w->transform();
    // A swing left over from an earlier use would fight the new one over the same rotation.
    engine::Tweens::Kill(&tr);
    tr.SetLocalEulerAngles({0, 0, 0});
    // The callbacks run later, when the component may be gone, so they hold a handle and test it
    // first.
    engine::ObjectHandle<MagicWand> self(this);
    engine::Tweens::LocalRotate(tr, {0, 0, 76}, 0.7f)
        .SetEase(engine::Ease::InOutQuad)
        .OnStart([self] {
            if (self) self->ShowWand();
        })
        .OnComplete([self, &tr] {
            if (!self) return;
            engine::Tweens::LocalRotate(tr, {0, 0, 0}, 0.2f)
                .SetEase(engine::Ease::OutQuart)
                .OnComplete([self] {
                    if (!self) return;
                    // The sparkle is moved to the tip while the wand still stands at its final
                    // angle, and only then is the wand hidden.
                    if (auto* fx = self->starFX.get()) {
                        if (auto* tip = self->wand ? self->wand->transform().Find("Tip") : nullptr)
                            fx->transform().SetPosition(tip->position());
                        fx->transform().SetAsLastSibling();
                        fx->Emit(10);
                    }
                    self->HideWand();
                    PowerUpHooks::Sound("cardDraw");
                });
        });
}

void MagicWand::OpenHiddenCard(CardItem& card) {
    card.openCard(true, false);
    CardItem* parent = card.getParentCard();
    CardItem* child = card.childCard();
    CardItem* originalRoot = card.rootCard;
    // Noted before the links below are overwritten; PutBack has no other record of the old parent.
    lifted_ = {&card, parent, child, originalRoot};

    auto* cardView = table ? table->ViewOf(card) : nullptr;
    auto* parentView = (table && parent) ? table->ViewOf(*parent) : nullptr;
    if (child && parent) {
        // The card above closes the gap: it now lies on the card beneath.
        child->SetDisplayParent(parent);
        // Both directions of the link are set by hand: a pile A, X, B with X lifted becomes A, B,
        // while X hangs on hiddenItem_.
        parent->_childCard = child;
        child->parentCard = parent;
        auto* childView = table ? table->ViewOf(*child) : nullptr;
        if (childView && parentView) {
            auto& tr = childView->transform();
            tr.SetParent(&parentView->transform(), true);
            const Models::Offset2 offset = Table::TableView::GetOffset(*parent);
            // Directly on the pile container the card slides down or up to its offset; on another
            // card it is placed there at once.
            if (parent->isRoot)
                engine::Tweens::LocalMoveY(tr, offset.y, 0.1f);
            else
                tr.SetLocalPosition({offset.x, offset.y, 0});
        }
    } else if (parent) {
        // The lifted card was the end of its pile, so the parent must stop pointing at it.
        parent->childCardNull();
    }
    card.SetDisplayParent(nullptr);
    card.parentCard = hiddenItem_.get();
    card.rootCard = hiddenItem_.get();
    // From here on the card carries nothing with it; its former child was read above and already
    // lies on the parent.
    card.childCardNull();

    if (cardView) {
        auto& tr = cardView->transform();
        if (auto* holder = hiddenCardContainer.get()) {
            // Order matters: the holder goes in front of the piles, then the wand in front of the
            // holder, so the wand is drawn over the card.
            holder->transform().SetAsLastSibling();
            tr.SetParent(&holder->transform(), true);
        }
        if (auto* w = wand.get()) w->transform().SetAsLastSibling();
        // Read after the change of parent, because the tween's target, 100 units higher, is in the
        // holder's space.
        const engine::Vector3 at = tr.localPosition();
        CardItem* lift = &card;
        engine::ObjectHandle<MagicWand> self(this);
        engine::Tweens::LocalMove(tr, {at.x, at.y + 100, 0}, 0.9f)
            .SetEase(engine::Ease::InOutQuad)
            .OnComplete([self, lift, originalRoot] {
                // originalRoot is passed along because card.rootCard already points at
                // hiddenItem_.
                if (self && !lift->isOppened) self->OpenCardAnim(*lift, originalRoot);
            });
    }
}

void MagicWand::OpenCardAnim(CardItem& card, CardItem* originalRoot) {
    card.openCardAnim(true);
    if (!originalRoot || !originalRoot->IsTableauContainer() || !table) return;
    Table::TableView* tableView = table;
    // Only columns are respaced. The lift ends at 0.9 s, so this runs about 1.9 s into the use,
    // roughly 0.4 s after the tap.
    Invoke("RespaceColumn", 1.0f, [tableView, originalRoot] {
        if (auto* view = tableView->ViewOf(*originalRoot))
            if (auto* spacing = view->GetComponent<Table::BetweenDistanceCard>())
                spacing->CheckDistanceCard(true);
    });
}

void MagicWand::PutBack(CardItem& card) {
    spdlog::warn("MagicWand: the lifted card {} found no place; it goes back", card.Id);
    if (!table) return;
    auto& model = table->Model();
    // lifted_ counts only if it describes this very card; otherwise, or without an old parent, the
    // card goes onto the end of the stock.
    CardItem* parent = lifted_.card == &card ? lifted_.parent : nullptr;
    if (!parent) parent = model.GetStockStack().getLastChildCard();
    // This is the card that closed the gap. It is read before the first move and laid back on top
    // afterwards: A, B becomes A, X and then A, X, B.
    CardItem* child = parent->childCard();
    card.parentCard = nullptr;
    model.MoveCard(card, *parent, true);
    if (child && child != &card) model.MoveCard(*child, card, true);
}

}  // namespace Quenbrook::Utilites
