/*
 * Walks a new player through the first moves of a deal and plays ghost hints with the same pointer
 * art. Create builds the object tree, then MoveToTargetSubject starts Animate, which clears the
 * last step, waits, takes the next hint from GetContractList, counts progress, and either points
 * at the move in a loop or ends the tutorial. Ghost hints take their own path, from GhostHintCards
 * through StartGhostMove to EndGhost, with input blocked meanwhile. Both paths share the
 * travelling pointer and the three copy slots, so the clean-up of a step leaves these alone while
 * a ghost hint runs.
 */
#include "table/tutorial/FirstTimeUserExperience.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/HUDController.h"
#include "table/CardItemView.h"
#include "table/CardItemsDeckView.h"
#include "table/InputLock.h"
#include "table/TableLayout.h"
#include "table/TableView.h"
#include "table/ViewManager.h"
#include "table/tutorial/GhostPath.h"
#include "table/tutorial/TutorialArt.h"

namespace Quenbrook::Utilites {

using engine::GameObject;
using engine::Tweens;
using engine::Vector3;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::UICanvas;
using Models::CardItem;

namespace {

// Share of the real card's alpha a travelling copy shows.
constexpr float kCopyAlpha = 0.82f;
// Where the fingertip rests on a card, from its centre.
constexpr engine::Vector2 kTouchPoint{12.0f, -34.0f};
// Far larger than any screen, so the dim and the blocker cover every aspect.
constexpr engine::Vector2 kCover{2160.0f, 3840.0f};
// Indexed by the move number of a ghost hint. The range checks against 2 and 3 further down must
// change together with this size.
const char* const kHolderNames[3] = {"cardGhostingGroup", "cardGhostingGroup2", "cardGhostingGroup3"};

// Catches a tap over the stock during a stock-draw step and passes it on as a stock tap.
class TutorialTrigger : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    // Filled in by Create. While the handle is empty a tap is dropped here.
    engine::ObjectHandle<Table::TableView> table;
    void OnPointerDown(engine::ui::PointerEventData& e) override {
        if (auto* t = table.get()) t->deckView().OnPointerDown(e);
    }
};

// Compares with activeSelf first, so asking for the state an object already has does nothing, and
// an empty handle is ignored.
void SetShown(const engine::ObjectHandle<GameObject>& go, bool shown) {
    if (auto* g = go.get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

// Raycasts are switched off so that the tutorial's pictures do not take the taps meant for the
// cards beneath them.
Image& Picture(GameObject* go, engine::render::Sprite sprite) {
    auto& image = go->AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

// ---- HUD ---------------------------------------------------------------------------

void IFtueHud::ButtonsActionInteractable(bool interactable) {
    // Without a live HUD the call is dropped, so the tutorial can run in a scene that has none.
    if (auto* h = Controllers::HUDController::instance()) h->ButtonsActionInteractable(interactable);
}
void IFtueHud::ChangeGameMessage(const std::string& message) {
    if (auto* h = Controllers::HUDController::instance()) h->ChangeGameMessage(message);
}
CanvasGroup* IFtueHud::MessagesCanvas() {
    auto* h = Controllers::HUDController::instance();
    return h ? h->MessagesCanvas.get() : nullptr;
}

// Uses the HUD set in hud when there is one, else a shared default that forwards to HUDController.
// It returns a reference, so callers need no null check here, though MessagesCanvas may still be
// null.
IFtueHud& FirstTimeUserExperience::Hud() {
    static IFtueHud sceneHud;
    return hud ? *hud : sceneHud;
}

// ---- set-up ------------------------------------------------------------------------

FirstTimeUserExperience& FirstTimeUserExperience::Create(Table::TableView& table, int sortingOrder) {
    auto* root = UICanvas::CreateRoot(kObjectName, sortingOrder);

    // Starts inactive. ResetAnimationInner raises it between steps and Animate lowers it once the
    // next hint is about to be shown.
    auto* blocker = UICanvas::CreateElement("Input Blocker", &root->transform(), {}, kCover);
    blocker->AddComponent<Image>().SetColor({0, 0, 0, 0});
    blocker->SetActive(false);

    auto* layer = UICanvas::CreateElement("Pointer Layer", &root->transform(), {},
                                          engine::ui::RectTransform::kCanvasSize);
    auto& layerGroup = layer->AddComponent<CanvasGroup>();
    // Hidden from the first drawn frame: a step shows the hand once the deal is on the table.
    layerGroup.SetAlpha(0);
    // The whole layer is transparent to input, since the frame and the hand lie directly over the
    // card the player has to touch.
    layerGroup.SetInteractable(false);
    layerGroup.SetBlocksRaycasts(false);

    // The frame is 52 units larger than a card both ways, which leaves a border of 26 on each
    // side.
    const engine::Vector2 frameSize{Table::Layout::kCardSize.x + 52, Table::Layout::kCardSize.y + 52};
    auto* mask = UICanvas::CreateElement("Isolating Mask", &layer->transform(), {}, frameSize);
    Picture(mask, TutorialArt::FocusFrame());
    // The picture is placed by its centre, so the fingertip's own offset within it is subtracted.
    // The fingertip, not the middle of the hand, then lands on kTouchPoint.
    const engine::Vector2 handAt{kTouchPoint.x - TutorialArt::kFingertipX,
                                 kTouchPoint.y - TutorialArt::kFingertipY};
    const engine::Vector2 handSize{TutorialArt::kHandWidth, TutorialArt::kHandHeight};
    auto* hand = UICanvas::CreateElement("Pointer", &mask->transform(), handAt, handSize);
    Picture(hand, TutorialArt::PointerHand());

    // Two nested objects: the outer one travels and turns with the heading, the inner pivot turns
    // back by the same angle so that the hand stays upright. Only the pivot is hidden, because the
    // card copies follow the outer object.
    auto* travel = UICanvas::CreateElement("Destination Pointer", &layer->transform(), {}, {10, 10});
    auto* pivot = UICanvas::CreateElement("Hand Pivot", &travel->transform(), {}, {10, 10});
    Picture(UICanvas::CreateElement("Hand", &pivot->transform(), handAt, handSize),
            TutorialArt::PointerHand());
    pivot->SetActive(false);

    // May be null. The trigger then stays at its default place until a draw step moves it, no dim
    // is made, and Start puts a group of its own in place of the missing one.
    Table::CardItemView* stockView = table.ViewOf(table.Model().GetStockStack());
    auto* triggerObject =
        UICanvas::CreateElement("Trigger", &root->transform(), {},
                                {Table::Layout::kCardSize.x + 30, Table::Layout::kCardSize.y + 30});
    if (stockView) triggerObject->transform().SetPosition(stockView->transform().position());
    auto& triggerImage = triggerObject->AddComponent<Image>();
    // Fully transparent: the image exists only to be hit by raycasts, and SetTrigger decides when
    // it is.
    triggerImage.SetColor({0, 0, 0, 0});
    triggerImage.SetRaycastTarget(false);
    triggerObject->AddComponent<TutorialTrigger>().table = &table;

    // The dim lies among the table's piles, so that a step can lift two piles above it.
    GameObject* overlay = nullptr;
    CanvasGroup* overlayGroup = nullptr;
    if (stockView && stockView->transform().parent()) {
        // Canvas-sized: the dim darkens toward the edges of the reference canvas.
        overlay = UICanvas::CreateElement("Tutorial Background", stockView->transform().parent(), {},
                                          engine::ui::RectTransform::kCanvasSize);
        overlay->AddComponent<Image>().SetSprite(TutorialArt::Dim());
        overlayGroup = &overlay->AddComponent<CanvasGroup>();
        overlayGroup->SetAlpha(0);
        // As first sibling the dim lies below the piles. ShowStep later brings it forward.
        overlay->transform().SetAsFirstSibling();
    }

    auto& ftue = root->AddComponent<FirstTimeUserExperience>();
    ftue.table = &table;
    ftue.inputBlocker = blocker;
    ftue.opacityCanvas = &layerGroup;
    ftue.isolatingMask = mask;
    ftue.pointer = hand;
    ftue.destinationPointerTransform = travel;
    ftue.travellingHand = pivot;
    ftue.trigger = &triggerImage;
    ftue.background = overlay;
    ftue.backgroundOpacityCanvas = overlayGroup;
    // The table gets a plain pointer back to the tutorial, which OnDestroy clears again.
    table.tutorial = &ftue;
    return ftue;
}

void FirstTimeUserExperience::Awake() {
    Instance = this;
    scriptIsInitialized = true;
    tutorialEnded = GameData::Instance().TutorialDone;
    numberOfMovesLeft = numberOfMoves;
    // The lambda captures nothing and reads Instance on each call, so after OnDestroy it gives
    // null rather than a pointer to a dead component.
    UtilityCanvas::tutorialLocator = []() -> IInputLockTutorial* {
        return FirstTimeUserExperience::Instance;
    };
}

void FirstTimeUserExperience::Start() {
    auto& data = GameData::Instance();
    numberOfMovesLeft = numberOfMoves;
    if (auto* t = table.get(); t && !t->tutorial) t->tutorial = this;
    auto* own = GetComponent<CanvasGroup>();
    // Covers a tutorial that was set up without its groups, or a table without a stock view. One
    // group on this object then stands in for whichever is missing, or for both.
    if (!opacityCanvas || !backgroundOpacityCanvas) {
        if (!own) own = &gameObject().AddComponent<CanvasGroup>();
        if (!opacityCanvas) opacityCanvas = own;
        if (!backgroundOpacityCanvas) backgroundOpacityCanvas = own;
    }
    opacityCanvas->SetAlpha(0);
    backgroundOpacityCanvas->SetAlpha(0);
    backgroundOpacityCanvas->SetInteractable(true);
    backgroundOpacityCanvas->SetBlocksRaycasts(true);
    // The dim is only wanted on the tutorial deal and only while the tutorial is unfinished.
    if (!data.TutorialDeck || data.TutorialDone) SetShown(background, false);
    // A developer's deck test ends the tutorial at once. With tutorialEnded set, later calls of
    // MoveToTargetSubject return immediately.
    if (data.isDeckTestOn && data.developerMode) {
        tutorialEnded = true;
        Managers::PlayerPrefManager::SetTutorialStatus(1);
        TurnOffTutorial();
    }
}

void FirstTimeUserExperience::OnDestroy() {
    // Clears the two back pointers only if they still name this component, so a successor that has
    // already registered itself is not cut off.
    if (Instance == this) Instance = nullptr;
    if (auto* t = table.get(); t && t->tutorial == this) t->tutorial = nullptr;
    // The copies' real cards live in the table: give them back their looks.
    for (auto& slot : copies)
        if (auto* group = slot.realCardGroup.get()) engine::Destroy(group);
}

// ---- lookups -----------------------------------------------------------------------

CardItem* FirstTimeUserExperience::FindCard(int id) const {
    auto* t = table.get();
    return t ? t->Model().FindCardItem(id) : nullptr;
}

GameObject* FirstTimeUserExperience::PileObject(CardItem& card) const {
    // A root card stands for its own pile, any other card for the pile of its root. The result is
    // null if the root, the table or the view is missing.
    CardItem* root = card.isRoot ? &card : card.getRootCard();
    auto* t = table.get();
    auto* view = root && t ? t->ViewOf(*root) : nullptr;
    return view ? &view->gameObject() : nullptr;
}

Vector3 FirstTimeUserExperience::WorldOf(CardItem& card) const {
    auto* t = table.get();
    auto* view = t ? t->ViewOf(card) : nullptr;
    // A card without a view gives the zero vector, which a caller cannot tell from a real position
    // at the origin. StartGhostMove therefore checks the moving card's view itself.
    return view ? view->transform().position() : Vector3{};
}

std::vector<Models::Contract> FirstTimeUserExperience::GetContractList() {
    // A hintSource takes precedence over the view manager. With neither, the list is empty and
    // Animate shows the no-moves message.
    if (hintSource) return hintSource();
    auto* vm = Managers::ViewManager::instance();
    return vm ? vm->GetHintCard() : std::vector<Models::Contract>{};
}

// Decides whether the copy is drawn with an offset at its target. A card lying in a tableau column
// gives true; the bare root of a column, and anything on a foundation, gives false. A root that is
// neither, such as the stock's, also gives true.
bool FirstTimeUserExperience::IsRootCardFoundationOrAnEmptyRoot(const CardItem& target) {
    const CardItem* root = target.isRoot ? &target : target.rootCard;
    if (root && root->isRoot && root->isFoundation) return false;
    if (target.isRoot && (target.isTableu || target.isFoundation)) return false;
    return true;
}

void FirstTimeUserExperience::ReportFtuxMoves(int moves) {
    RulesContext::Current().analytics().FtuxMovesEvent(moves);
}

// ---- the steps ---------------------------------------------------------------------

void FirstTimeUserExperience::MoveToTargetSubject() {
    if (tutorialEnded) return;
    // Animate returns at once while this flag is set, so it has to be cleared before the new step
    // starts. The previous step is stopped first to keep two from running side by side.
    isolatedHintIsActive = false;
    if (stepRoutine) StopCoroutine(stepRoutine);
    stepRoutine = StartCoroutine(Animate());
}

void FirstTimeUserExperience::ResetAnimation() {
    ResetAnimationInner(true);
}

// Animate passes false because it runs as stepRoutine itself and must not stop the routine it is
// in. Calls from outside go through ResetAnimation, which passes true.
void FirstTimeUserExperience::ResetAnimationInner(bool stopStep) {
    // Nothing is reset once the tutorial has ended, so the closing step of Animate has to call
    // this before it sets tutorialEnded.
    if (tutorialEnded) return;
    Hud().ButtonsActionInteractable(true);
    sequenceFirstRunDone = false;
    if (stopStep && stepRoutine) StopCoroutine(stepRoutine);
    StopPointingAnimation();
    if (backgroundOpacityAnimTweenID) Tweens::KillTween(backgroundOpacityAnimTweenID);
    if (auto* group = backgroundOpacityCanvas.get()) group->SetAlpha(0);
    // Zero means that no message fade was started. Otherwise the plate is hidden at once, as a
    // killed fade would leave it half visible.
    if (gameMessageAnimTweenID) {
        Tweens::KillTween(gameMessageAnimTweenID);
        gameMessageAnimTweenID = 0;
        if (auto* plate = Hud().MessagesCanvas()) plate->SetAlpha(0);
    }
    // Input stays blocked until Animate has the next hint ready. With no moves left the blocker
    // stays down, so the table is free after the last step.
    if (auto* blocker = inputBlocker.get(); blocker && !blocker->activeSelf() && numberOfMovesLeft > 0)
        blocker->SetActive(true);
    SetTrigger(false);
}

engine::Routine FirstTimeUserExperience::Animate() {
    if (isolatedHintIsActive) co_return;
    ResetAnimationInner(false);
    co_await engine::WaitForSeconds{tutorialWait};
    isolatedHintIsActive = true;
    SetShown(inputBlocker, false);
    Hud().ButtonsActionInteractable(false);

    // Asked for only after the wait, so the hint describes the table as it is when the step is
    // shown.
    const auto contracts = GetContractList();
    if (contracts.size() > 1)
        spdlog::error("WARNING: more than one contract detected! contractList.Count={}", contracts.size());
    if (contracts.empty()) {
        // Sends the dim back below the piles, as no pile is singled out without a hint.
        if (auto* bg = background.get()) bg->transform().SetAsFirstSibling();
        FadeMessageInAndOut(kNoMovesMessage);
        // The message asks for a new deal: the HUD's buttons must stay usable for it.
        Hud().ButtonsActionInteractable(true);
        co_return;
    }
    for (const auto& contract : contracts) {
        CardItem* card = FindCard(contract.cardId());
        CardItem* dest = FindCard(contract.destId());
        if (!card || !dest) {
            spdlog::warn("Tutorial: hint {} -> {} names no card on the table", contract.cardId(),
                         contract.destId());
            continue;
        }
        // Zero means that no hint has been shown yet. The first hint only sets the id, so it does
        // not count as a move made.
        if (lastHintCardId == 0) lastHintCardId = card->Id;
        // A hint for another card than last time is taken as proof that the player made the
        // previous move. Moves that followed a stock-draw step are not counted. With 5 left, the
        // count drops to 4 and 6 - 5 = 1 is reported; with 1 left it drops to 0, nothing is
        // reported, and the closing step below runs. A numberOfMoves of 0 turns the counting off
        // and the tutorial has no last move.
        if (lastHintCardId != card->Id && numberOfMoves != 0) {
            if (!lastMoveIsACardDraw) {
                const int before = numberOfMovesLeft;
                --numberOfMovesLeft;
                if (numberOfMovesLeft > 0) ReportFtuxMoves(6 - before);
            }
            lastHintCardId = card->Id;
        }
        if (numberOfMovesLeft <= 0 && numberOfMoves != 0) {
            // Must come before the goodbye message, because the reset kills the running message
            // fade and hides the plate. It must also come before tutorialEnded is set, or it would
            // do nothing.
            ResetAnimationInner(false);
            isolatedHintIsActive = false;
            FadeMessageInAndOut(kGoodbyeMessage);
            tutorialEnded = true;
            Managers::PlayerPrefManager::SetTutorialStatus(1);
            TurnOffTutorial();
            co_return;
        }
        ShowStep(*card, *dest);
        // A hint whose card and destination are the same asks for a draw from the stock. There is
        // no way to travel, so the hand just taps, the trigger is switched on over the stock, and
        // no pointing loop is started.
        if (card == dest) {
            ShowHand(true);
            if (auto* t = table.get(); t && trigger)
                trigger->transform().SetPosition(WorldOf(t->Model().GetStockStack()));
            SetTrigger(true);
            if (auto* travel = destinationPointerTransform.get())
                travel->transform().SetPosition(WorldOf(*dest));
            FadeMessageIn(kDrawMessage);
            lastMoveIsACardDraw = true;
            break;
        }
        // An empty pile is hinted by its root, a filled one by a card in it. The message for a
        // card therefore depends on the kind of pile its root belongs to.
        CardItem* destRoot = dest->isRoot ? dest : dest->getRootCard();
        if (dest->isRoot)
            FadeMessageIn(dest->isTableu ? kToTableauMessage : kToFoundationMessage);
        else if (destRoot && destRoot->isTableu)
            FadeMessageIn(kToStackMessage);
        else if (destRoot && destRoot->isFoundation)
            FadeMessageIn(kToFoundationMessage);
        const Vector3 from = WorldOf(*card), to = WorldOf(*dest);
        OrientDestinationPointer(GhostPath::GetDirection(from, to));
        // The loop gets the card's id rather than a pointer, since it goes on for many passes and
        // the card may leave the table meanwhile.
        StartPointingLoop(GhostPath::GetCardPath(from, to), card->Id, 2.0f,
                          IsRootCardFoundationOrAnEmptyRoot(*dest));
        lastMoveIsACardDraw = false;
    }
}

void FirstTimeUserExperience::ShowStep(CardItem& card, CardItem& dest) {
    if (auto* mask = isolatingMask.get()) mask->transform().SetPosition(WorldOf(card));
    // The order of these three calls makes the stacking: the dim goes over all piles, then the
    // destination's pile over the dim, then the moving card's pile on top of both.
    if (auto* bg = background.get()) bg->transform().SetAsLastSibling();
    if (auto* pile = PileObject(dest)) pile->transform().SetAsLastSibling();
    if (auto* pile = PileObject(card)) pile->transform().SetAsLastSibling();
    if (auto* layer = opacityCanvas.get()) {
        opacityAnimStarted = true;
        // The id is kept, with its flag, so that StopPointingAnimation can kill this fade before
        // it sets the alpha to 0. A fade left running would bring the pointer layer back.
        opacityAnimTweenID = Tweens::Fade(*layer, 1, 0.2f).SetEase(engine::Ease::Linear).id();
    }
    if (auto* group = backgroundOpacityCanvas.get())
        backgroundOpacityAnimTweenID = Tweens::Fade(*group, 1, 0.2f).SetEase(engine::Ease::Linear).id();
    // The resting hand taps gently while the step waits.
    if (auto* hand = pointer.get()) {
        auto& tr = hand->transform();
        Tweens::Kill(&tr);
        // The same resting height that Create gave the hand. A tap tween killed halfway leaves the
        // hand raised, and without this reset each new step would start its 16-unit tap from
        // higher up.
        const float y = kTouchPoint.y - TutorialArt::kFingertipY;
        tr.SetLocalPosition({tr.localPosition().x, y, 0});
        Tweens::LocalMoveY(tr, y + 16, 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void FirstTimeUserExperience::FadeMessageIn(const std::string& message) {
    Hud().ChangeGameMessage(message);
    auto* plate = Hud().MessagesCanvas();
    if (!plate) return;
    // Any fade of the plate under way (the hint search's own message) gives way to the step's.
    Tweens::Kill(plate);
    // The id lets ResetAnimationInner stop the fade even while it still waits out its delay.
    gameMessageAnimTweenID = Tweens::Fade(*plate, 1, gameMessageFadeInDuration)
                                 .SetDelay(gameMessageFadeInDelay)
                                 .SetEase(engine::Ease::Linear)
                                 .id();
}

void FirstTimeUserExperience::FadeMessageInAndOut(const std::string& message) {
    Hud().ChangeGameMessage(message);
    auto* plate = Hud().MessagesCanvas();
    if (!plate) return;
    Tweens::Kill(plate);
    auto sequence = Tweens::NewSequence();
    // The sequence is given the plate as target so that the Tweens::Kill(plate) of a later message
    // finds it. Otherwise its closing fade could hide that newer message.
    sequence.SetTarget(plate);
    sequence.Append(Tweens::Fade(*plate, 1, gameMessageFadeInDuration).SetEase(engine::Ease::Linear));
    sequence.AppendInterval(5.0f);
    sequence.Append(Tweens::Fade(*plate, 0, gameMessageFadeOutDuration).SetEase(engine::Ease::Linear));
    gameMessageAnimTweenID = sequence.id();
}

// Sets only the flag in GameData; both callers record the status through PlayerPrefManager
// beforehand. The object is deactivated last, and CardGhosting wakes it again when a ghost hint
// needs it.
void FirstTimeUserExperience::TurnOffTutorial() {
    GameData::Instance().TutorialDone = true;
    SetShown(inputBlocker, false);
    SetShown(background, false);
    // The stock's own tap area never stopped working; the trigger only ever added to it.
    SetTrigger(false);
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void FirstTimeUserExperience::SetTrigger(bool catches) {
    // Only the raycast flag is switched. The image is invisible either way, so the object can stay
    // active all the time.
    if (auto* t = trigger.get()) t->SetRaycastTarget(catches);
}

// ---- the pointer -------------------------------------------------------------------

void FirstTimeUserExperience::ShowHand(bool shown) {
    SetShown(pointer, shown);
}

void FirstTimeUserExperience::ShowTravellingPointer(bool shown) {
    SetShown(travellingHand, shown);
}

void FirstTimeUserExperience::OrientDestinationPointer(Vector3 direction) {
    auto* travel = destinationPointerTransform.get();
    if (!travel) return;
    const float angle = GhostPath::PointerAngle(direction);
    // With an angle of 30 the pointer turns by 30 and the pivot by -30, so the hand ends up at 0.
    travel->transform().SetLocalEulerAngles({0, 0, angle});
    // The picture stays upright while the pointer keeps its heading.
    if (auto* pivot = travellingHand.get()) pivot->transform().SetLocalEulerAngles({0, 0, -angle});
}

void FirstTimeUserExperience::StopPointingAnimation() {
    if (pointingRoutine) StopCoroutine(pointingRoutine);
    // A ghost hint owns the pointer and the copies until its end step.
    if (ghost.running) return;
    // Destroys the copies and gives the real cards back their looks, so a step that is cut short
    // leaves no card hidden.
    RemoveCardGhosting();
    ShowHand(true);
    if (auto* hand = pointer.get()) Tweens::Kill(&hand->transform());
    if (opacityAnimStarted) {
        Tweens::KillTween(opacityAnimTweenID);
        if (auto* layer = opacityCanvas.get()) layer->SetAlpha(0);
    }
    // The heading is cleared on both objects together. Resetting only one of them would leave the
    // hand tilted.
    if (pointerAnimStarted) {
        Tweens::KillTween(destinationPointerAnimTweenID);
        if (auto* travel = destinationPointerTransform.get()) travel->transform().SetLocalEulerAngles({});
        if (auto* pivot = travellingHand.get()) pivot->transform().SetLocalEulerAngles({});
    }
    ShowTravellingPointer(false);
}

void FirstTimeUserExperience::StartPointingLoop(std::vector<Vector3> path, int cardId, float delay,
                                                bool applyOffset) {
    if (pointingRoutine) StopCoroutine(pointingRoutine);
    pointingRoutine =
        StartCoroutine(CardPointingAnimationSequence(std::move(path), cardId, delay, applyOffset));
}

engine::Routine FirstTimeUserExperience::CardPointingAnimationSequence(std::vector<Vector3> path, int cardId,
                                                                       float delay, bool applyOffset) {
    for (;;) {
        // The count belongs to one pass, so every pass offsets its copy as the first one did.
        ghostingAppliedOffsetCount = 0;
        // The first pass after a reset starts without the extra delay; later passes wait for it.
        // ResetAnimationInner clears the flag, so each new step begins promptly.
        if (!sequenceFirstRunDone) {
            co_await engine::WaitForSeconds{0};
            sequenceFirstRunDone = true;
        } else {
            co_await engine::WaitForSeconds{delay};
        }
        auto* travel = destinationPointerTransform.get();
        if (!travel) co_return;
        // The path must hold at least one point, as front() on an empty vector is undefined. The
        // pointer is put at the start again because the last pass left it at the destination.
        travel->transform().SetPosition(path.front());
        auto tween = Tweens::Path(travel->transform(), path, 1.2f)
                         .SetDelay(2.0f)
                         .SetEase(engine::Ease::OutSine)
                         .SetLoops(2)
                         .OnStart([this, cardId, applyOffset] {
                             // The swap waits for the tween's start: the resting hand goes, the
                             // copy and the travelling hand appear. The card is looked up by id
                             // here, and if it is gone the pointer travels without a copy.
                             ShowHand(false);
                             if (CardItem* card = FindCard(cardId)) CardGhosting(*card, applyOffset, 0);
                             ShowTravellingPointer(true);
                         })
                         .OnComplete([this] {
                             ShowHand(true);
                             ShowTravellingPointer(false);
                             RemoveCardGhosting();
                         });
        pointerAnimStarted = true;
        // The wait holds its own copy of the id, so it keeps watching this pass even if the member
        // is given another tween. It also ends when the tween is killed before completing.
        const int id = tween.id();
        destinationPointerAnimTweenID = id;
        auto passOver = [id] { return !Tweens::IsTweening(id); };
        co_await engine::WaitUntil{passOver};
    }
}

// ---- card copies -------------------------------------------------------------------

void FirstTimeUserExperience::CardGhosting(CardItem& card, bool applyOffset, int moveNumberIndex) {
    if (moveNumberIndex < 0 || moveNumberIndex > 2) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    // Counted before the copy is placed, so the first offset copy is placed with a count of 1. In
    // a chain of ghost moves the count grows, while moves without an offset leave it unchanged.
    if (applyOffset) ++ghostingAppliedOffsetCount;
    Managers::ViewManager* vm = Managers::ViewManager::instance();
    (vm && vm->services ? *vm->services : Managers::DefaultViewManagerServices()).PlaySound("cardDraw");

    auto* t = table.get();
    Table::CardItemView* view = t ? t->ViewOf(card) : nullptr;
    auto* travel = destinationPointerTransform.get();
    if (!view || !travel) return;
    CopySlot& slot = copies[moveNumberIndex];
    // Empties the slot before it is filled again. Removing the old group also shows the card that
    // the previous copy had hidden.
    if (auto* old = slot.holder.get()) engine::Destroy(old);
    if (auto* old = slot.realCardGroup.get()) engine::Destroy(old);

    auto* holder =
        UICanvas::CreateElement(kHolderNames[moveNumberIndex], &transform(), {}, Table::Layout::kCardSize);
    holder->transform().SetAsFirstSibling();
    auto& group = holder->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    group.SetAlpha(kCopyAlpha);
    auto& canvas = holder->AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    // Sorting orders 1 to 3 follow the move number, so the copy of a later move lies over those of
    // earlier ones.
    canvas.SetSortingOrder(moveNumberIndex + 1);
    auto& constraint = holder->AddComponent<engine::ui::ParentConstraint>();
    // The holder leaves out the pointer's rotation, otherwise the copy would tilt with the heading
    // set by OrientDestinationPointer.
    constraint.rotationAxis = false;
    constraint.AddSource({&travel->transform(), 1.0f});
    constraint.constraintActive = true;
    holder->transform().SetPosition(travel->transform().position());

    // The copy has to be made before the hiding group is added to the real card below. Made
    // afterwards, it would carry the zero alpha along and be invisible.
    GameObject* copy = engine::Instantiate(view->gameObject(), &holder->transform(), false);
    const float screenHeight = static_cast<float>(engine::ui::RectTransform::kCanvasSize.y);
    copy->transform().SetLocalPosition(
        {0, GhostPath::CopyOffsetY(applyOffset, ghostingAppliedOffsetCount, screenHeight), 0});
    copy->transform().SetLocalEulerAngles({});
    // The holder is not under the card's own parents, so the copy takes over the card's overall
    // scale, not just its local one.
    copy->transform().SetLocalScale(view->transform().lossyScale());

    auto& hide = view->gameObject().AddComponent<CanvasGroup>();
    hide.SetAlpha(0);
    slot.holder = holder;
    slot.realCardGroup = &hide;
    slot.constraint = &constraint;
}

void FirstTimeUserExperience::RemoveCardGhosting() {
    for (auto& slot : copies) {
        if (auto* holder = slot.holder.get()) engine::Destroy(holder);
        if (auto* group = slot.realCardGroup.get()) engine::Destroy(group);
        // Resets the handles too, so the slot counts as free and a second call does nothing.
        slot = {};
    }
}

// Used between the moves of a chain: the finished copy stays at its destination while the pointer
// goes back for the next card. The last copy needs no release, because EndGhost removes them all.
void FirstTimeUserExperience::ReleaseCardGhostingParentConstraint(int index) {
    if (index < 0 || index > 2) return;
    if (auto* c = copies[index].constraint.get()) {
        c->Apply();  // settle on the pointer's final place before letting go
        c->constraintActive = false;
    }
}

int FirstTimeUserExperience::CardCopyCount() const {
    int n = 0;
    for (const auto& slot : copies) n += slot.holder ? 1 : 0;
    return n;
}

GameObject* FirstTimeUserExperience::CardCopyHolder(int index) const {
    return index >= 0 && index < 3 ? copies[index].holder.get() : nullptr;
}

// ---- ghost hints -------------------------------------------------------------------

void FirstTimeUserExperience::GhostHint(int card, int dest, int card2, int dest2, int card3, int dest3) {
    GhostHintCards(card, dest, card2, dest2, card3, dest3);
}

void FirstTimeUserExperience::GhostHintCards(int from, int destination, int from2, int destination2,
                                             int from3, int destination3) {
    // Both 0 and -1 mean that no card is given.
    auto given = [](int id) { return id != 0 && id != -1; };
    // A new hint replaces one under way; the input lock stays with the new one.
    if (ghost.running) {
        // Cleared before the kill, so that the old tween's OnKill sees itself as stale. Otherwise
        // it would call EndGhost and unblock the input that the new hint needs blocked.
        ghost.running = false;
        if (int id = std::exchange(ghost.tweenId, 0)) Tweens::KillTween(id);
        RemoveCardGhosting();
    }
    ghostingAppliedOffsetCount = 0;
    Table::InputLock::BlockAllInputs();
    ghost.running = true;
    // Callbacks keep the generation they were made under and do nothing once a newer hint has
    // raised it.
    const int generation = ++ghost.generation;
    ghost.moves = {{from, destination}};
    // One id is enough to add a move; a pair with a missing half then ends the hint in
    // StartGhostMove. The third move is looked at only if there is a second. For example, 7, 12,
    // 0, -1 gives the single move 7 to 12.
    if (given(from2) || given(destination2)) {
        ghost.moves.push_back({from2, destination2});
        if (given(from3) || given(destination3)) ghost.moves.push_back({from3, destination3});
    }
    // One frame later, with the views looked up again: a card may be gone by then.
    Tweens::DelayedCall(0, [this, generation] {
        if (ghost.running && ghost.generation == generation) StartGhostMove(0);
    }).SetTarget(&gameObject());
}

void FirstTimeUserExperience::StartGhostMove(int index) {
    // The index must lie within ghost.moves. The move is copied, so it does not depend on the
    // vector staying unchanged.
    const GhostMove move = ghost.moves[static_cast<size_t>(index)];
    CardItem* card = FindCard(move.from);
    CardItem* dest = FindCard(move.to);
    auto* t = table.get();
    Table::CardItemView* view = card && t ? t->ViewOf(*card) : nullptr;
    auto* travel = destinationPointerTransform.get();
    // Ends the hint through EndGhost instead of just returning, because the input is already
    // blocked and only EndGhost unblocks it here.
    if (!card || !dest || !view || !travel || card == dest) {
        spdlog::info("Ghost hint: card {} or its place {} is no longer on the table; hint ended", move.from,
                     move.to);
        EndGhost(true);
        return;
    }
    if (auto* mask = isolatingMask.get()) mask->transform().SetPosition(WorldOf(*card));
    const Vector3 fromPos = WorldOf(*card), toPos = WorldOf(*dest);
    OrientDestinationPointer(GhostPath::GetDirection(fromPos, toPos));
    travel->transform().SetPosition(fromPos);
    const bool applyOffset = IsRootCardFoundationOrAnEmptyRoot(*dest);
    // The handle empties when the card's object is destroyed. The tween's update checks it and
    // ends the hint in that case.
    ghost.movingCard = &view->gameObject();
    const int generation = ghost.generation;
    auto stale = [this, generation] { return !ghost.running || ghost.generation != generation; };

    auto tween =
        Tweens::Path(travel->transform(), GhostPath::GetCardPath(fromPos, toPos), 0.7f).SetDelay(0.1f);
    if (index == 0) tween.SetEase(engine::Ease::OutSine);
    const int id = tween.id();
    // OnKill compares against this id to tell the current tween from one that has finished or been
    // replaced.
    ghost.tweenId = id;
    const int cardId = card->Id;
    tween
        .OnStart([this, stale, cardId, applyOffset, index] {
            if (stale()) return;
            if (auto* layer = opacityCanvas.get()) layer->SetAlpha(1);
            ShowHand(false);
            ShowTravellingPointer(false);
            if (CardItem* c = FindCard(cardId)) CardGhosting(*c, applyOffset, index);
        })
        .OnUpdate([this, stale] {
            // The real card went away under the copy (a new deal, an undo from elsewhere).
            if (!stale() && !ghost.movingCard) EndGhost(false);
        })
        .OnComplete([this, stale, index] {
            if (stale()) return;
            // Cleared before going on, so that a late OnKill of this finished tween no longer
            // matches and cannot end the hint during its next move.
            ghost.tweenId = 0;
            if (index + 1 < static_cast<int>(ghost.moves.size())) {
                ReleaseCardGhostingParentConstraint(index);
                StartGhostMove(index + 1);
            } else {
                EndGhost(true);
            }
        })
        .OnKill([this, stale, id] {
            // A kill from elsewhere also ends the hint; otherwise the input would stay blocked and
            // the real card hidden.
            if (!stale() && ghost.tweenId == id) EndGhost(true);
        });
}

// The single way out of a ghost hint that unblocks the input. The update callback passes false,
// which leaves its own tween running; the later callbacks see running as false and return.
void FirstTimeUserExperience::EndGhost(bool killTween) {
    if (!ghost.running) return;
    // Cleared before the tween is killed, so that its OnKill finds the hint stale and does not
    // enter here again. Together with the check above, this unblocks the input once per hint.
    ghost.running = false;
    const int id = std::exchange(ghost.tweenId, 0);
    if (killTween && id) Tweens::KillTween(id);
    ghost.movingCard.reset();
    ShowHand(true);
    ShowTravellingPointer(false);
    RemoveCardGhosting();
    if (auto* layer = opacityCanvas.get()) layer->SetAlpha(0);
    Table::InputLock::UnBlockAllInputs();
}

}  // namespace Quenbrook::Utilites
