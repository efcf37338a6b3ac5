/*
 * Shuffles the face-down cards and plays this as a show with copies. Shuffle() hides the real
 * piles, copies columns, foundations and stock onto the FX stack, changes the real cards at once,
 * then starts one routine per moving copy. Four flags pass control along: face-up copies drop to
 * standby, face-down ones gather in the middle and return, then the face-up ones return. EndShow()
 * removes the copies, shows the real piles and unlocks the HUD. A generation number, raised at the
 * start and end of a show, stops routines left from an earlier one.
 */
#include "table/powerups/ShufflePowerUp.h"

#include <spdlog/spdlog.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "rules/view/ViewHelper.h"
#include "table/CardImage.h"
#include "table/CardItemView.h"
#include "table/TableLayout.h"
#include "table/TableView.h"
#include "table/powerups/PowerUpHooks.h"

namespace Quenbrook::Utilites {

using engine::GameObject;
using Models::CardItem;

namespace {
constexpr const char* kNoCards = "Animation Failed, no valid card(s) found to shuffle.";
}

// Uses the cached component unless it is gone or being destroyed, then looks the object up by
// name, so a new scene's instance can replace an old one.
ShufflePowerUp* ShufflePowerUp::instance() {
    if (auto* live = _instance.get(); live && !live->IsDestroying()) return live;
    if (auto* go = GameObject::Find(kObjectName)) _instance = go->GetComponent<ShufflePowerUp>();
    return _instance.get();
}

void ShufflePowerUp::Awake() {
    _instance = this;
    if (table) Bind(*table);
}

void ShufflePowerUp::OnDestroy() {
    // A newer instance may have taken the slot already, and the end of the old one must not clear
    // it.
    if (_instance.get() == this) _instance.reset();
}

// Each piece is looked up or created only while unset, so repeated calls add nothing and handles
// assigned beforehand are kept. A later call with another table changes just the table pointer.
void ShufflePowerUp::Bind(Table::TableView& tableView) {
    table = &tableView;
    auto& tableObject = tableView.gameObject();
    if (!originalStack) {
        engine::Transform* piles = tableObject.transform().Find("Piles");
        originalStack = piles ? &piles->gameObject() : &tableObject;
    }
    if (!stackCanvasGroup) {
        auto* group = originalStack->GetComponent<engine::ui::CanvasGroup>();
        stackCanvasGroup = group ? group : &originalStack->AddComponent<engine::ui::CanvasGroup>();
    }
    if (!visualFXStack)
        visualFXStack = engine::ui::UICanvas::CreateElement("Shuffle FX", &tableObject.transform(), {},
                                                            engine::ui::RectTransform::kCanvasSize);
}

// Hides by alpha and leaves the objects active, since CopyCard() reads their positions and active
// faces afterwards. The two input switches keep the invisible cards from taking taps.
void ShufflePowerUp::TurnOffOriginalStack() {
    if (auto* group = stackCanvasGroup.get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void ShufflePowerUp::TurnOnOriginalStack() {
    if (auto* group = stackCanvasGroup.get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

engine::Vector3 ShufflePowerUp::GatheringPoint() const {
    const engine::Vector3 local{0, 0.25f * engine::render::kCanvasHeight, 0};
    return visualFXStack ? visualFXStack->transform().TransformPoint(local) : local;
}

// Resting height of a face-up copy, measured from columnY_, which Shuffle() must have stored
// first. Each further index lies 20 lower, so index 3 rests 60 under index 0.
float ShufflePowerUp::StandbyHeight(int index) const {
    return columnY_ - 0.25f * engine::render::kCanvasHeight - 20.0f * static_cast<float>(index);
}

// ---- identities ------------------------------------------------------------------------

void ShufflePowerUp::RedrawCard(CardItem& card) {
    auto* view = table ? table->ViewOf(card) : nullptr;
    if (!view) return;
    // CardImage is given the rank counted from zero, so rank 1 is passed as 0.
    if (auto* image = view->GetComponent<Models::CardImage>()) image->SetCard(card.Suit, card.Rank - 1);
}

// Gives the real cards new suits and ranks while their ids and pile places stay as they are.
// Face-up column cards and foundations take no part. With an empty pool there is nothing to
// exchange, so it returns before any redraw or save.
void ShufflePowerUp::ShuffleCards(std::uint64_t seed) {
    if (!table) return;
    auto& model = table->Model();
    std::vector<CardItem*> pool;
    for (CardItem* column : model.GetTableuStacks())
        for (CardItem* card : column->getChildCardsList())
            if (!card->isOppened) pool.push_back(card);
    const auto stock = model.GetStockStack().getChildCardsList();
    const auto waste = model.GetWasteStack().getChildCardsList();
    if (pool.empty()) return;

    auto identities = [](const std::vector<CardItem*>& cards) {
        std::vector<CardIdentity> out;
        for (const CardItem* card : cards) out.push_back({card->Suit, card->Rank});
        return out;
    };
    const auto result = ShuffleIdentities(identities(pool), identities(stock), identities(waste), seed);

    std::map<int, CardIdentity> changes;
    // Index i of the result belongs to index i of the gathered list, so the lists must keep their
    // order until here. Cards that drew their own identity again are skipped and stay out of the
    // change map.
    auto apply = [&](const std::vector<CardItem*>& cards, const std::vector<CardIdentity>& given) {
        for (size_t i = 0; i < cards.size() && i < given.size(); ++i) {
            CardItem& card = *cards[i];
            if (card.Suit == given[i].suit && card.Rank == given[i].rank) continue;
            card.Suit = given[i].suit;
            card.Rank = given[i].rank;
            RedrawCard(card);
            changes[card.Id] = given[i];
        }
    };
    apply(stock, result.stock);
    apply(waste, result.waste);
    apply(pool, result.tableau);

    auto& data = GameData::Instance();
    // Writes the same changes into the first deck line, matched by card id, before Set() is
    // called.
    if (!data.deckData.empty()) {
        data.deckData[0] = RewriteDeckLine(data.deckData[0], changes);
        Managers::PlayerPrefManager::Set();
    }
}

// ---- copies ----------------------------------------------------------------------------

ShufflePowerUp::CardCopy ShufflePowerUp::CopyCard(CardItem& card, GameObject& pileCopy) {
    CardCopy copy;
    auto* view = table->ViewOf(card);
    // A card without a view yields an empty copy. CopyPile() still lists it, and its routine goes
    // through the waits and flags without moving anything.
    if (!view) return copy;
    auto* go = engine::ui::UICanvas::CreateElement("Card copy " + std::to_string(card.Id),
                                                   &pileCopy.transform(), {}, Table::Layout::kCardSize);
    go->transform().SetPosition(view->transform().position());
    auto& image = go->AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    // Takes whichever side the real view shows. This runs before ShuffleCards(), so the copy keeps
    // the look from before the shuffle.
    const bool faceShown = view->faceImage && view->faceImage->gameObject().activeSelf();
    engine::ui::Image* shown = faceShown ? view->faceImage : view->backImage;
    if (shown && shown->hasSprite()) image.SetSprite(shown->sprite());
    copy.object = go;
    copy.originalParent = &pileCopy;
    // Remembered because the copy leaves its pile to animate and must come back to the same place
    // among its siblings.
    copy.siblingIndex = go->transform().GetSiblingIndex();
    return copy;
}

GameObject* ShufflePowerUp::CopyPile(CardItem& container, const char* name, std::vector<CardCopy>* up,
                                     std::vector<CardCopy>* down) {
    auto* pile =
        engine::ui::UICanvas::CreateElement(name, &visualFXStack->transform(), {}, Table::Layout::kCardSize);
    if (auto* view = table->ViewOf(container)) pile->transform().SetPosition(view->transform().position());
    // Open cards go to the up list if there is one; with up null, as for the stock, they go to
    // down. With both null, as for the foundations, the copies are only drawn and stay still.
    for (CardItem* card : container.getChildCardsList()) {
        CardCopy copy = CopyCard(*card, *pile);
        if (card->isOppened && up)
            up->push_back(copy);
        else if (down)
            down->push_back(copy);
    }
    return pile;
}

// ---- the show ----------------------------------------------------------------------------

void ShufflePowerUp::Shuffle() {
    // A second show would raise the generation and clear the lists under the running routines.
    if (showing_) {
        spdlog::warn("ShufflePowerUp: a shuffle is already under way");
        return;
    }
    if (!table || !visualFXStack || !isActiveAndEnabled()) {
        spdlog::error("ShufflePowerUp: no table to shuffle");
        // EndShow() does not run on this path, so a HUD locked by the caller has to be unlocked
        // here.
        PowerUpHooks::LockHud(true);
        return;
    }
    showing_ = true;
    ++generation_;
    areAllFacedUpCardsInStandbyPosition = areAllFacedDownCardsInTheMiddle = false;
    areAllFacedDownCardsBackIntoPosition = areAllFacedUpCardsBackIntoPosition = false;
    visualFXStack->transform().SetAsLastSibling();
    TurnOffOriginalStack();

    auto& model = table->Model();
    facedUpLists.assign(7, {});
    facedDownLists.assign(7, {});
    stockList.clear();
    tableauCopies.clear();
    foundationCopies.clear();
    const auto& columns = model.GetTableuStacks();
    for (size_t i = 0; i < columns.size() && i < 7; ++i) {
        const std::string name = "tableau" + std::to_string(i + 1);
        tableauCopies.push_back(CopyPile(*columns[i], name.c_str(), &facedUpLists[i], &facedDownLists[i]));
    }
    const auto& foundations = model.GetFoundationStacks();
    for (size_t i = 0; i < foundations.size(); ++i) {
        const std::string name = "foundation" + std::to_string(i + 1) + "FacedUpCards";
        foundationCopies.push_back(CopyPile(*foundations[i], name.c_str(), nullptr, nullptr));
    }
    deckFacedDownCards = CopyPile(model.GetStockStack(), "deckFacedDownCards", nullptr, &stockList);
    columnY_ = tableauCopies.empty() ? Table::Layout::kColumnY : tableauCopies[0]->transform().position().y;

    // The real cards change now, while hidden and after the copies were taken. The new identities
    // are thus in place before the first movement, and a show cut short does not lose them. A
    // preset nextSeed fixes one shuffle and is then cleared.
    ShuffleCards(nextSeed ? *nextSeed : engine::Random::Generator()());
    nextSeed.reset();

    PowerUpHooks::Sound("deckSuffled", 0);
    StartCoroutine(PlayFacedDownCardToMiddleSound());
    StartCoroutine(PlayFacedDownCardBackToPositionSound());
    StartCoroutine(PlayFacedUpCardBackToPositionSound());
    AnimateAllFacedUpCards();
    AnimateAllFacedDownCards();
    StartCoroutine(CleanShuffleVisualFx());
}

// Starts a routine per face-up copy. The last copy of the last non-empty column raises the flags
// for the whole group, so each flag has a single owner.
void ShufflePowerUp::AnimateAllFacedUpCards() {
    int lastList = -1;
    for (size_t j = 0; j < facedUpLists.size(); ++j)
        if (!facedUpLists[j].empty()) lastList = static_cast<int>(j);
    if (lastList < 0) {
        spdlog::error(kNoCards);
        // Nothing stands by and nothing comes back: the phase is over at once.
        areAllFacedUpCardsInStandbyPosition = true;
        const int gen = generation_;
        // Still waits for the face-down phase: raising the final flag now would let
        // CleanShuffleVisualFx() end the show at once.
        StartCoroutine(engine::LambdaRoutine([this, gen]() -> engine::Routine {
            co_await engine::WaitUntil{[this] { return areAllFacedDownCardsBackIntoPosition; }};
            if (gen == generation_) areAllFacedUpCardsBackIntoPosition = true;
        }));
        return;
    }
    for (size_t j = 0; j < facedUpLists.size(); ++j) {
        const auto& list = facedUpLists[j];
        for (size_t i = 0; i < list.size(); ++i) {
            const bool last = static_cast<int>(j) == lastList && i + 1 == list.size();
            StartCoroutine(FaceUpCardsStandbyPositionAndBack(list[i], static_cast<int>(i), last));
        }
    }
}

void ShufflePowerUp::AnimateAllFacedDownCards() {
    std::vector<const std::vector<CardCopy>*> lists;
    for (const auto& list : facedDownLists) lists.push_back(&list);
    // The stock comes last, so whenever it holds cards, its last one raises the flags.
    lists.push_back(&stockList);
    int lastList = -1;
    for (size_t j = 0; j < lists.size(); ++j)
        if (!lists[j]->empty()) lastList = static_cast<int>(j);
    if (lastList < 0) {
        spdlog::error(kNoCards);
        const int gen = generation_;
        // With nothing to gather, both flags go up together once standby is reached. If there are
        // no face-up cards either, standby is already set, so the chain still runs to its end.
        StartCoroutine(engine::LambdaRoutine([this, gen]() -> engine::Routine {
            co_await engine::WaitUntil{[this] { return areAllFacedUpCardsInStandbyPosition; }};
            if (gen != generation_) co_return;
            areAllFacedDownCardsInTheMiddle = true;
            areAllFacedDownCardsBackIntoPosition = true;
        }));
        return;
    }
    for (size_t j = 0; j < lists.size(); ++j) {
        const auto& list = *lists[j];
        for (size_t i = 0; i < list.size(); ++i) {
            const bool last = static_cast<int>(j) == lastList && i + 1 == list.size();
            StartCoroutine(FacedDownCardsToMiddleAndBack(list[i], static_cast<int>(i), last));
        }
    }
}

// Takes one face-up copy down, holds it there until the face-down copies are back, then returns
// it. The copy is looked up through its handle after each wait, because EndShow() may have
// destroyed it meanwhile.
engine::Routine ShufflePowerUp::FaceUpCardsStandbyPositionAndBack(CardCopy copy, int index, bool last) {
    const int gen = generation_;
    GameObject* go = copy.object.get();
    if (go && visualFXStack) go->transform().SetParent(&visualFXStack->transform(), true);
    const float home = go ? go->transform().position().y : 0;
    // Higher indexes leave first: index 0 waits 0.6 s, index 2 waits 0.4 s and index 7 not at all.
    const float wait = 0.6f - 0.1f * static_cast<float>(index);
    if (wait > 0) co_await engine::WaitForSeconds{wait};
    if (gen != generation_) co_return;
    if (auto* card = copy.object.get()) {
        auto tween = engine::Tweens::MoveY(card->transform(), StandbyHeight(index), 0.6f);
        tween.SetEase(engine::Ease::OutQuad);
        co_await engine::WaitForSeconds{0.6f};
        tween.Kill(true);
    }
    if (gen != generation_) co_return;
    if (last) areAllFacedUpCardsInStandbyPosition = true;
    co_await engine::WaitUntil{[this] { return areAllFacedDownCardsBackIntoPosition; }};
    if (gen != generation_) co_return;
    if (auto* card = copy.object.get()) {
        auto tween = engine::Tweens::MoveY(card->transform(), home, 0.6f);
        tween.SetEase(engine::Ease::OutSine);
        co_await engine::WaitForSeconds{0.6f};
        tween.Kill(true);
    }
    if (gen != generation_) co_return;
    if (auto* card = copy.object.get(); card && copy.originalParent) {
        card->transform().SetParent(&copy.originalParent->transform(), true);
        card->transform().SetSiblingIndex(copy.siblingIndex);
    }
    if (last) areAllFacedUpCardsBackIntoPosition = true;
}

engine::Routine ShufflePowerUp::FacedDownCardsToMiddleAndBack(CardCopy copy, int index, bool last) {
    const int gen = generation_;
    co_await engine::WaitUntil{[this] { return areAllFacedUpCardsInStandbyPosition; }};
    if (gen != generation_) co_return;
    engine::Vector3 home{};
    if (auto* card = copy.object.get()) {
        if (visualFXStack) card->transform().SetParent(&visualFXStack->transform(), true);
        home = card->transform().position();
    }
    // The stagger applies both ways. Index 3 leaves 0.3 s after standby and moves for 0.4 s; once
    // the middle flag is up it waits 0.3 s again before its 1.2 s return.
    const float stagger = 0.1f * static_cast<float>(index);
    if (stagger > 0) co_await engine::WaitForSeconds{stagger};
    if (gen != generation_) co_return;
    if (auto* card = copy.object.get()) {
        auto tween = engine::Tweens::Move(card->transform(), GatheringPoint(), 0.4f);
        tween.SetEase(engine::Ease::OutQuad);
        co_await engine::WaitForSeconds{0.4f};
        tween.Kill(true);
    }
    if (gen != generation_) co_return;
    if (last) areAllFacedDownCardsInTheMiddle = true;
    co_await engine::WaitUntil{[this] { return areAllFacedDownCardsInTheMiddle; }};
    if (stagger > 0) co_await engine::WaitForSeconds{stagger};
    if (gen != generation_) co_return;
    if (auto* card = copy.object.get()) {
        auto tween = engine::Tweens::Move(card->transform(), home, 0.8f);
        // The wait below is the sum of this 0.4 s delay and the 0.8 s move; change them together.
        tween.SetDelay(0.4f).SetEase(engine::Ease::OutQuad);
        co_await engine::WaitForSeconds{1.2f};
        tween.Kill(true);
    }
    if (gen != generation_) co_return;
    if (auto* card = copy.object.get(); card && copy.originalParent) {
        card->transform().SetParent(&copy.originalParent->transform(), true);
        card->transform().SetSiblingIndex(copy.siblingIndex);
    }
    if (last) areAllFacedDownCardsBackIntoPosition = true;
}

engine::Routine ShufflePowerUp::PlayFacedDownCardToMiddleSound() {
    const int gen = generation_;
    co_await engine::WaitUntil{[this] { return areAllFacedUpCardsInStandbyPosition; }};
    if (gen == generation_) PowerUpHooks::Sound("newGame", 0);
}

engine::Routine ShufflePowerUp::PlayFacedDownCardBackToPositionSound() {
    const int gen = generation_;
    co_await engine::WaitUntil{[this] { return areAllFacedDownCardsInTheMiddle; }};
    // The 0.4 s matches the delay of the return tween in FacedDownCardsToMiddleAndBack(), so the
    // sound comes with the first movement.
    if (gen == generation_) PowerUpHooks::Sound("newGame", 0.4f);
}

engine::Routine ShufflePowerUp::PlayFacedUpCardBackToPositionSound() {
    const int gen = generation_;
    co_await engine::WaitUntil{[this] { return areAllFacedDownCardsBackIntoPosition; }};
    if (gen == generation_) PowerUpHooks::Sound("deckSuffled", 0);
}

// Ends the show on the final flag or after kShowLimitSeconds, so a flag that is never raised
// cannot leave the piles hidden and the HUD locked.
engine::Routine ShufflePowerUp::CleanShuffleVisualFx() {
    const int gen = generation_;
    const double started = engine::Time::timeAsDouble;
    co_await engine::WaitUntil{[this, started] {
        return areAllFacedUpCardsBackIntoPosition || engine::Time::timeAsDouble - started > kShowLimitSeconds;
    }};
    if (gen != generation_) co_return;
    if (!areAllFacedUpCardsBackIntoPosition)
        spdlog::error("ShufflePowerUp: the show did not end; table restored");
    EndShow();
}

void ShufflePowerUp::EndShow() {
    // Raised first, so routines still asleep stop at their next generation check instead of acting
    // on a later show.
    ++generation_;
    if (auto* fx = visualFXStack.get()) {
        // The children are collected before the first is destroyed, so the index loop does not
        // depend on when they leave the parent. Lifted copies and pile copies are both direct
        // children here, so this reaches them all.
        std::vector<GameObject*> children;
        for (int i = 0; i < fx->transform().childCount(); ++i)
            children.push_back(&fx->transform().GetChild(i)->gameObject());
        for (GameObject* child : children) engine::Destroy(child);
    }
    tableauCopies.clear();
    foundationCopies.clear();
    deckFacedDownCards.reset();
    facedUpLists.clear();
    facedDownLists.clear();
    stockList.clear();
    TurnOnOriginalStack();
    areAllFacedUpCardsInStandbyPosition = areAllFacedDownCardsInTheMiddle = false;
    areAllFacedDownCardsBackIntoPosition = areAllFacedUpCardsBackIntoPosition = false;
    showing_ = false;
    PowerUpHooks::LockHud(true);
}

}  // namespace Quenbrook::Utilites
