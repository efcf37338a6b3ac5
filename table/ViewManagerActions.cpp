// The player's actions: taps, drops, stock draws and recycles, hints and
// undo, each turned into a command on the undo executor and recorded for the
// saved match; and the logical side of the commands (IManagerCommands).
#include <spdlog/spdlog.h>

#include "rules/commands/HintCmd.h"
#include "rules/commands/MoveCardVCmd.h"
#include "rules/commands/ShakeCardCmd.h"
#include "rules/commands/TurnCardVCmd.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "table/CardHasChild.h"
#include "table/CardItemView.h"
#include "table/ContinueGameMode.h"
#include "table/MovementManager.h"
#include "table/TableView.h"
#include "table/ViewManager.h"

namespace Quenbrook::Managers {

using Table::MovementManager;
using Utilites::GameData;

namespace {

// Does nothing without a table, so callers can set the pace without a check of their own.
void SetSpeed(Table::TableView* table, MovementManager::Speed speed) {
    if (table) table->movementManager().SetMovingSpeed(speed);
}

// True when `above` lies somewhere on the run that starts at `card`.
bool IsAbove(const Models::CardItem& card, const Models::CardItem& above) {
    // The count ends the walk after 64 cards, so child links that form a loop give false instead
    // of hanging the game.
    int guard = 0;
    for (const Models::CardItem* at = card.childCard(); at && guard < 64; at = at->childCard(), ++guard)
        if (at == &above) return true;
    return false;
}

}  // namespace

// Passes one step to the saved match, and drops it when there is no ContinueGameMode. The steps
// come in three shapes: a card move carries its real ids, a stock draw carries -99 in both ids
// with the number drawn as parentId, and a recycle carries zeros.
void ViewManager::RecordStep(int id, int bestPlaceId, int parentId, bool isOpen, bool inFoundation,
                             bool inTableau) {
    if (auto* cgm = Utilites::ContinueGameMode::instance())
        cgm->AddDataStep(id, bestPlaceId, parentId, isOpen, inFoundation, inTableau);
}

// Looks the parent up in the table's own model, or in ViewHelper when there is no table; an id
// that names no card counts as closed. Callers ask before they execute the move, so that the
// command and the saved step both hold the parent's face as it was beforehand.
bool ViewManager::ParentOpen(int parentId) const {
    auto* model = table ? &table->Model() : Utilites::ViewHelper::instance();
    Models::CardItem* parent = model ? model->FindCardItem(parentId) : nullptr;
    return parent && parent->isOppened;
}

// ---- ICardActions ----------------------------------------------------------------

void ViewManager::OnClickCard(int id, int parentId, bool can_undo) {
    // The clock starts ahead of the guards, so even a tap that moves nothing starts the count.
    managerLogic->StartCountGame();
    // With tap-to-move switched off a tap ends here, without the refusal sound or the shake.
    if (!GameData::Instance().isAutoTapMoveSet || !quenbrook || !commandBuilder) return;
    if (quenbrook->HasBetterPlace(id)) {
        SetSpeed(table,
                 autoCompleteRunning ? MovementManager::Speed::AutoComplete : MovementManager::Speed::Move);
        // The destination is read once and kept: the same id goes into the command, the saved step
        // and the length check below, and the piles it was worked out from change when the command
        // runs.
        const int destination = quenbrook->GetBetterPlace(id);
        const bool parentOpen = ParentOpen(parentId);
        auto command = commandBuilder->CreateMoveCardCmd(id, destination, parentId, parentOpen);
        // Only steps that reach the undo stack are recorded: every undo drops one.
        if (can_undo)
            RecordStep(id, destination, parentId, parentOpen, quenbrook->GetFoundationCardMove(id),
                       quenbrook->GetTableauCardMove(id));
        executor.Execute(command, can_undo);
        quenbrook->PlayDropAnimation();
        managerLogic->AddMoves();
        if (table) table->SetDistanceBetweenCard(false);
        CheckDeckLength(destination);
        return;
    }
    // During an automatic move or auto-complete, a card with nowhere to go is passed over
    // silently. The sound and the shake below answer a tap made outside both.
    if (table && table->activeAutoMove) return;
    if (autoCompleteRunning) return;
    if (allowFlip()) Services().PlaySound("invalidMove");
    // The shake changes no pile, so it is executed with false and is not recorded as a step.
    if (viewer) executor.Execute(std::make_shared<Commands::ShakeCardCmd>(*viewer, id), false);
}

// Tries the candidates in the order given and takes the first one the rules accept, so the
// caller's order decides between two legal piles. Past the first guard, each path ends either in
// one executed move or in the card going back to its parent.
void ViewManager::OnDropCard(int id, int parentId, const std::vector<int>& nearestCardsId,
                             Models::CardItem* cardItem) {
    if (!quenbrook || !commandBuilder || !viewer) return;
    auto goHome = [&] {
        if (allowFlip()) Services().PlaySound("invalidMove");
        // Going home is a view command alone: the rules engine was never told that the card left,
        // so there is nothing to undo or to record.
        executor.Execute(std::make_shared<Commands::MoveCardVCmd>(*viewer, id, parentId, -1, false), false);
    };
    // A run that carries the marker is never dropped.
    if (cardItem && cardItem->hasChildCard() && table)
        if (auto* view = table->ViewOf(*cardItem);
            view && Models::HasCardHasChildMarker(view->gameObject())) {
            goHome();
            return;
        }
    managerLogic->StartCountGame();
    // The whole list is checked before any pile is tried. With parentId 7 and candidates 12 and 7,
    // the drop is abandoned even if 12 would have accepted the card.
    for (int candidate : nearestCardsId)
        if (candidate == id || candidate == parentId || candidate == -1) {
            // A caller's error: the drop is abandoned and the card goes home.
            spdlog::error("Invalid near card!");
            // The same trip home as goHome, but without the refusal sound.
            executor.Execute(std::make_shared<Commands::MoveCardVCmd>(*viewer, id, parentId, -1, false),
                             false);
            return;
        }
    for (int candidate : nearestCardsId) {
        if (!quenbrook->CanAttach(id, candidate)) continue;
        // A drop uses the ordinary move speed, whatever speed an earlier draw, undo or hint left
        // set.
        SetSpeed(table, MovementManager::Speed::Move);
        const bool parentOpen = ParentOpen(parentId);
        auto command = commandBuilder->CreateMoveCardCmd(id, candidate, parentId, parentOpen);
        RecordStep(id, candidate, parentId, parentOpen, quenbrook->GetFoundationCardMove(id),
                   quenbrook->GetTableauCardMove(id));
        executor.Execute(command, true);
        // Asked after the command has run, so the second test is about where the card lies now.
        // The animation plays when it reached a foundation and the pile it was dropped on is not
        // in the tableau.
        if (!quenbrook->IsIdInTableau(candidate) && quenbrook->IsIdInFoundation(id))
            quenbrook->PlayDropAnimation();
        managerLogic->AddMoves();
        if (table) table->SetDistanceBetweenCard(false);
        CheckDeckLength(candidate);
        return;
    }
    goHome();
}

// Draws from the stock: one card, or up to three when one-card play is off. The draw goes through
// the undo executor, so it can be taken back like a card move.
void ViewManager::OnClickDeck() {
    auto& data = GameData::Instance();
    // Reports the first tap on the deck once. The flag stays set until a next level, daily
    // challenge, event or restart clears it; in a daily challenge it is set without a report.
    if (!startingStreak) {
        startingStreak = true;
        if (!data.isDailyChallenge) Services().AttributionStartingStreak(managerLogic->moves);
    }
    // Comes before the empty-stock check, so the sound is heard and the foundation streak is reset
    // even when no card can be drawn.
    if (allowFlip()) {
        Services().PlaySound("deckSuffled");
        Services().resetConsecutiveFoundationDrop();
    }
    if (!quenbrook || !commandBuilder || quenbrook->IsDeckEmpty()) return;
    managerLogic->StartCountGame();
    SetSpeed(table,
             autoCompleteRunning ? MovementManager::Speed::AutoComplete : MovementManager::Speed::Deck);
    int drawn = 1;
    Commands::CommandPtr command;
    if (data.isOneCardSet) {
        command = commandBuilder->CreateShiftDeckCommand();
    } else {
        // A short stock gives what it has: with 2 cards left, min(2, 3) draws 2 and the saved step
        // stores 2.
        drawn = std::min(quenbrook->DeckRestCardsCount(), 3);
        command = commandBuilder->CreateShiftDeckCommand(drawn);
    }
    // The number drawn travels in the parent slot. CreateCommand reads 2 or 3 there as a draw of
    // that many cards and takes any other number as a single draw.
    RecordStep(-99, -99, drawn, false, false, false);
    executor.Execute(command, true);
}

void ViewManager::OnTurnDeck() {
    // The stuck check runs on each call, before it is known whether the deck may be turned.
    Services().CheckStuckStatus();
    if (!quenbrook || !commandBuilder) return;
    // A recycle needs an empty stock and at least one card in the waste; otherwise nothing is
    // recorded and no move is counted.
    if (!quenbrook->IsDeckEmpty() || quenbrook->IsWasteEmpty()) return;
    managerLogic->StartCountGame();
    // Asked before the command is built, so a refused turn leaves both the undo stack and the
    // saved match as they were.
    if (!managerLogic->HasDeckTurn()) return;
    auto command = commandBuilder->CreateTurnDeckCommand();
    RecordStep(0, 0, 0, false, false, false);
    executor.Execute(command, true);
    managerLogic->AddMoves();
}

void ViewManager::OnClickAnywhere() {
    if (viewer) viewer->UnBlinkCards();
    managerLogic->StartCountGame();
    PlayerPrefManager::Set();
}

// ---- IHUDActions -------------------------------------------------------------------

void ViewManager::OnNextLevelPressed() {
    startingStreak = false;
    GeneralNextLevelGame();
}

void ViewManager::OnDailyChallengePressed() {
    startingStreak = false;
    GeneralDailyChallengeLevelGame();
}

void ViewManager::OnEventsPlay() {
    startingStreak = false;
    GeneralEventsPlayGame();
}

void ViewManager::OnRestartPressed() {
    startingStreak = false;
    // The stored steps are cleared before the restart begins, so those of the abandoned attempt do
    // not mix with the new ones.
    RulesContext::Current().continueGame().ClearAllDataCard(false);
    GeneralRestartGame();
}

void ViewManager::OnUndoPressed() {
    // With nothing to undo the press costs nothing. Otherwise the undo is passed to AddMoves like
    // any other move, so it does not give one back.
    if (!executor.HasCommands()) return;
    SetSpeed(table, MovementManager::Speed::Undo);
    executor.Unexecute();
    managerLogic->AddMoves();
}

// Answers in order of preference: the engine's own hints, then drawing from the stock, then
// recycling the waste. The last two are written as a Move whose card and destination are the same
// id, and an empty list means that no hint is left.
std::vector<Models::Contract> ViewManager::GetHints() {
    if (!quenbrook) return {};
    auto hints = quenbrook->GetHints();
    if (!hints.empty()) return hints;
    using State = Models::Contract::State;
    // A draw is suggested only if the engine finds something useful in the deck under the current
    // draw mode, so one-card and three-card play can get different answers.
    if (!quenbrook->IsDeckEmpty() && quenbrook->HasHintInDeck(GameData::Instance().isOneCardSet)) {
        const int card = quenbrook->GetLastClosedCardInDeck();
        return {Models::Contract(State::Move, card, card)};
    }
    if (quenbrook->IsDeckEmpty() && !quenbrook->IsWasteEmpty()) {
        const int deck = quenbrook->GetDeckId();
        return {Models::Contract(State::Move, deck, deck)};
    }
    return {};
}

void ViewManager::OnHintsPressed() {
    managerLogic->StartCountGame();
    commandUpdater.Reset();
    if (!viewer) return;
    std::vector<Commands::CommandPtr> list;
    for (const auto& hint : GetHints()) {
        // This kind of hint blinks a card instead of playing a move. It returns at once, so hints
        // gathered before it in the loop are dropped.
        if (hint.Action() == Models::Contract::State::ShiftDeckOnce) {
            viewer->BlinkCard(hint.cardId());
            managerLogic->isAllowBlinkHint = false;
            return;
        }
        // One hint can carry up to three pairs of card and destination, shown by a single command.
        list.push_back(std::make_shared<Commands::HintCmd>(*viewer, hint.cardId(), hint.destId(),
                                                           hint.cardId2(), hint.destId2(), hint.cardId3(),
                                                           hint.destId3()));
    }
    SetSpeed(table, MovementManager::Speed::Hint);
    commandUpdater.Reset();
    // Hints run on commandUpdater, not on the undo executor, so pressing undo never steps back
    // through a hint.
    if (!list.empty()) commandUpdater.ExecuteList(list, {}, {});
}

// Rebuilds one saved step as a command. Case 2 is a recycle, case 1 a stock draw with its count in
// parent_id, and any other value a card move whose isOpen gives the parent's face.
void ViewManager::CreateCommand(int id, int near_id, int parent_id, int commandCase, bool isOpen) {
    // A stored match starts loading in InitViewer, ahead of the builder that ArmDeal makes, so the
    // first replayed step may have to create it.
    if (!commandBuilder) NewCommandBuilder();
    if (!commandBuilder || !viewer) return;
    Commands::CommandPtr command;
    if (commandCase == 2) {
        command = commandBuilder->CreateTurnDeckCommand();
    } else if (commandCase == 1) {
        command = parent_id == 2 || parent_id == 3 ? commandBuilder->CreateShiftDeckCommand(parent_id)
                                                   : commandBuilder->CreateShiftDeckCommand();
    } else {
        auto* model = table ? &table->Model() : Utilites::ViewHelper::instance();
        Models::CardItem* card = model ? model->FindCardItem(id) : nullptr;
        Models::CardItem* dest = model ? model->FindCardItem(near_id) : nullptr;
        // A stored step that would lay a card onto its own run is skipped: it
        // would make the piles a loop. The snapshot re-stacks the piles after.
        if (!card || !dest || card == dest || IsAbove(*card, *dest) || !model->FindCardItem(parent_id)) {
            spdlog::warn("Saved match step {} -> {} cannot be replayed; skipped", id, near_id);
            return;
        }
        // Lays the card on its pile and then sets the parent's face from the saved step. Both
        // halves are view commands, built here without asking the rules engine whether the move is
        // legal.
        command = std::make_shared<Commands::PairCmd>(
            std::make_shared<Commands::MoveCardVCmd>(*viewer, id, near_id, parent_id, true),
            std::make_shared<Commands::TurnCardVCmd>(*viewer, parent_id, isOpen));
    }
    // Replayed steps go on the undo stack, so the player can undo past the point where the match
    // was resumed.
    executor.Execute(command, true);
}

// ---- IManagerCommands ---------------------------------------------------------------

void ViewManager::Move(int sourceId, int destId) {
    // The engine is changed only while the match load counts as successful. Until then a command
    // can move views while the logical piles stay as they are; the same gate guards the turn,
    // shift and reverse calls below.
    if (LoadSuccess() && quenbrook) quenbrook->Move(sourceId, destId);
}
void ViewManager::TurnCard(int id) {
    if (LoadSuccess() && quenbrook) quenbrook->TurnCard(id);
}
void ViewManager::ShiftDeck() {
    if (LoadSuccess() && quenbrook) quenbrook->ShiftDeck();
}
void ViewManager::UndoShiftDeck() {
    if (LoadSuccess() && quenbrook) quenbrook->UndoShiftDeck();
}
void ViewManager::ReverseDeck(bool isOpenCard) {
    if (!LoadSuccess() || !quenbrook) return;
    // Keeps the tally of deck turns in step in both directions: from 2, a call with false gives 3
    // and a call with true gives 1.
    GameData::Instance().countDeckTurn += isOpenCard ? -1 : 1;
    PlayerPrefManager::Set();
    SetDeckImage(true);
    quenbrook->ReverseDeck(isOpenCard);
}
void ViewManager::Score(int score) {
    managerLogic->AddScore(score);
}
// Unlike the pile changes above, the move marks are set whatever the load state is.
void ViewManager::SetFoundationCard(int id, bool isMoved) {
    if (quenbrook) quenbrook->SetFoundationCardMove(id, isMoved);
}
void ViewManager::SetTableauCard(int id, bool isMoved) {
    if (quenbrook) quenbrook->SetTableauCardMove(id, isMoved);
}

// Lets a command count a move through the interface; OnClickDeck adds none itself.
void ViewManager::AddDeckMoves() {
    managerLogic->AddMoves();
}

// ---- ITableHud ---------------------------------------------------------------------

void ViewManager::VisibleButtonsAction(bool visible, bool allowInput) {
    Services().VisibleButtonsAction(visible, allowInput);
}
void ViewManager::VisibleButtonComplete(bool visible) {
    Services().VisibleButtonComplete(visible);
}
void ViewManager::SwapPowerUpsPositionToLeft(bool left) {
    Services().SwapPowerUpsPositionToLeft(left);
}
void ViewManager::ResetPowerUpsButton() {
    // In the tutorial deal the buttons stay where they are.
    if (!GameData::Instance().TutorialDeck) Services().ResetPowerUpsButton();
}
void ViewManager::HideEventNotification() {
    Services().HideEventNotification();
}

}  // namespace Quenbrook::Managers
