/*
 * Builds command trees that pair a change of the rules state, made through the manager, with its
 * display, made through the viewer; running them is left to the caller. A player's move also gets
 * the turn of the card it uncovers and a score chosen from flags kept in the engine. Contract
 * lists go through the simpler unit builders, which neither score nor touch those flags. Parents,
 * score and deck turns are read while building, so a command fits the state it was built in.
 */
#include "rules/commands/CommandBuilder.h"

#include <algorithm>

#include "rules/commands/FoundationCardCmd.h"
#include "rules/commands/MoveCardCmd.h"
#include "rules/commands/MoveCardVCmd.h"
#include "rules/commands/ScoreCmd.h"
#include "rules/commands/ShiftDeckCmd.h"
#include "rules/commands/ShiftDeckVCmd.h"
#include "rules/commands/TableauCardCmd.h"
#include "rules/commands/TurnCardCmd.h"
#include "rules/commands/TurnCardVCmd.h"
#include "rules/commands/TurnDeckCmd.h"
#include "rules/commands/TurnDeckVCmd.h"
#include "rules/context/RulesContext.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/state/GameData.h"
#include "rules/view/ViewHelper.h"

namespace Quenbrook::Commands {

using std::make_shared;

// The engine, manager and viewer are held by reference and must outlive the builder. The score
// keeper is looked up once here, so a later change in the context goes unnoticed, and it may be
// null.
CommandBuilder::CommandBuilder(logic::QuenbrookEngine& quenbrook, Interfaces::IManagerCommands& manager,
                               Interfaces::IViewCommands& viewer, logic::ManagerLogic* givenLogic)
    : quenbrook(quenbrook),
      managerLogic(givenLogic ? givenLogic : RulesContext::Current().managerLogic),
      manager(manager),
      viewer(viewer) {}

// Without a score keeper this gives 0, which makes both capped deductions below come out as 0.
int CommandBuilder::CurrentScore() const {
    return managerLogic ? managerLogic->score : 0;
}

// Gives -1 when the view helper, the card's view or a parent beneath it is missing.
int CommandBuilder::ViewBeneath(int cardId) const {
    auto* view = RulesContext::Current().viewHelper;
    Models::CardItem* card = view ? view->FindCardItem(cardId) : nullptr;
    Models::CardItem* beneath = card ? card->getParentCard() : nullptr;
    return beneath ? beneath->Id : -1;
}

bool CommandBuilder::IsIdInFoundation(int id) {
    return quenbrook.IsIdInFoundation(id);
}
bool CommandBuilder::IsIdInTableau(int id) {
    return quenbrook.IsIdInTableau(id);
}
bool CommandBuilder::GetFoundationCardMove(int id) {
    return quenbrook.GetFoundationCardMove(id);
}
bool CommandBuilder::GetTableauCardMove(int id) {
    return quenbrook.GetTableauCardMove(id);
}

// Call this once per move, while the card still lies at its old place: parent and flags are read
// from the current state, and the flags are rewritten before the tree is returned.
CommandPtr CommandBuilder::CreateMoveCardCmd(int cardId, int destId, int parentVId, bool isOpen) {
    auto* view = RulesContext::Current().viewHelper;
    Models::CardItem* card = view ? view->FindCardItem(cardId) : nullptr;

    const int parentId = quenbrook.GetParentID(cardId);
    CommandPtr logical = make_shared<MoveCardCmd>(manager, cardId, parentId, destId);
    CommandPtr visual = make_shared<MoveCardVCmd>(viewer, cardId, destId, parentVId, true);

    const int downId = quenbrook.ShouldOpenDownCard(cardId);
    // An id of -1 means no card gets uncovered. Otherwise the view turn is always added, while the
    // rules turn and its 5 points also need the uncovered card's view to be found and still
    // closed, so an open card earns nothing again.
    if (downId != -1) {
        visual = Pair(make_shared<TurnCardVCmd>(viewer, parentVId, isOpen), visual);
        Models::CardItem* down = view ? view->FindCardItem(downId) : nullptr;
        if (down && !down->isOppened)
            logical = Pair(Pair(make_shared<TurnCardCmd>(manager, downId), logical),
                           make_shared<ScoreCmd>(manager, TurnCardScore, cardId, false));
    }
    CommandPtr tree = Pair(visual, logical);

    const bool toFoundation = IsIdInFoundation(destId);
    const bool toTableau = IsIdInTableau(destId);
    const bool playedForFoundation = GetFoundationCardMove(cardId);
    const bool playedForTableau = GetTableauCardMove(cardId);
    Models::CardItem* beneath = card ? card->getParentCard() : nullptr;
    const bool isAce = card && card->Ace();

    CommandPtr score;
    auto foundationScoreCmd = [&] {
        return Pair(make_shared<ScoreCmd>(manager, foundationScore, cardId, false),
                    make_shared<FoundationCardCmd>(manager, cardId));
    };
    // An ace scores on its first move to a foundation, or when the card beneath it has isTableu
    // set. Shifting it on from one foundation to another therefore doesn't earn the 10 points
    // twice.
    if (toFoundation && isAce && (!playedForFoundation || (beneath && beneath->isTableu)))
        score = foundationScoreCmd();
    if (toFoundation && !isAce) score = foundationScoreCmd();
    // Coming back from a foundation costs up to 15 points, capped by the current score: with 40
    // points the amount is -15, with 8 it is -8.
    if (toTableau && playedForFoundation)
        score = Pair(make_shared<ScoreCmd>(manager, -std::min(CurrentScore(), 15), cardId, false),
                     make_shared<TableauCardCmd>(manager, cardId));
    // The 5 points are given once: the flag set below makes later moves between tableau places
    // score nothing.
    if (toTableau && !playedForTableau && !playedForFoundation)
        score = Pair(make_shared<ScoreCmd>(manager, tableauScore, cardId, false),
                     make_shared<TableauCardCmd>(manager, cardId));
    // The score stays null when no case applied, and the tree then goes out without one.
    if (score) tree = Pair(tree, score);

    // This has to follow the choice of score, or a first move would already look scored. One flag
    // replaces the other, and a destination of neither kind leaves both as they were.
    if (toFoundation) {
        quenbrook.RemoveTableauCardMove(cardId);
        quenbrook.SetFoundationCardMove(cardId, true);
    } else if (toTableau) {
        quenbrook.RemoveFoundationCardMove(cardId);
        quenbrook.SetTableauCardMove(cardId, true);
    }
    return tree;
}

CommandPtr CommandBuilder::CreateShiftDeckCommand() {
    return Pair(make_shared<ShiftDeckCmd>(manager), make_shared<ShiftDeckVCmd>(viewer, true));
}

// Gives one command for the whole draw, so that it can be executed and undone as a unit. Any count
// other than 2 or 3 yields a single shift.
CommandPtr CommandBuilder::CreateShiftDeckCommand(int times) {
    CommandPtr d1 = CreateShiftDeckCommand();
    CommandPtr d2 = CreateShiftDeckCommand();
    CommandPtr d3 = CreateShiftDeckCommand();
    if (times == 3) return Pair(d1, Pair(d2, d3));
    if (times == 2) return Pair(d2, d3);
    return d1;
}

CommandPtr CommandBuilder::CreateTurnDeckCommand() {
    auto* view = RulesContext::Current().viewHelper;
    int label = ScoreCmd::NO_LABEL;
    // The id is taken before the recycle is executed, while the waste still holds its cards; an
    // empty waste leaves NO_LABEL.
    if (view && view->GetWasteStack().hasChildCard()) label = view->GetWasteStack().childCard()->Id;

    CommandPtr recycle = Pair(make_shared<TurnDeckCmd>(manager), make_shared<TurnDeckVCmd>(viewer, true));
    const auto& data = Utilites::GameData::Instance();
    int penalty = 0;
    // With one-card draw the first recycle is free and later ones cost 100. Otherwise the first
    // three are free, countDeckTurn being 0, 1 and 2, and the cost is 20 from then on.
    if (data.isOneCardSet && data.countDeckTurn > 0) penalty = deckTurn;
    if (!data.isOneCardSet && data.countDeckTurn >= 3) penalty = deck3Turn;
    if (penalty == 0) return recycle;
    const int score = CurrentScore();
    // Caps the penalty at the points there are: with -100, a score of 60 gives -60 and a score of
    // 250 gives the full -100.
    const int amount = score < -penalty ? -score : penalty;
    return Pair(recycle, make_shared<ScoreCmd>(manager, amount, label, true));
}

CommandPtr CommandBuilder::CreateUnitMoveCardCmd(int cardId, int destId, int parentVId) {
    return Pair(make_shared<MoveCardCmd>(manager, cardId, quenbrook.GetParentID(cardId), destId),
                make_shared<MoveCardVCmd>(viewer, cardId, destId, parentVId, true));
}

CommandPtr CommandBuilder::CreateUnitTurnCardCmd(int cardId) {
    return Pair(make_shared<TurnCardCmd>(manager, cardId), make_shared<TurnCardVCmd>(viewer, cardId, true));
}

std::vector<CommandPtr> CommandBuilder::ConvertContractCommand(const std::vector<Models::Contract>& contracts,
                                                               bool isOneCard) {
    using State = Models::Contract::State;
    std::vector<CommandPtr> commands;
    for (const auto& c : contracts) {
        switch (c.Action()) {
            case State::Move:
                commands.push_back(CreateUnitMoveCardCmd(c.cardId(), c.destId(), ViewBeneath(c.cardId())));
                break;
            case State::TurnCard:
                commands.push_back(CreateUnitTurnCardCmd(c.cardId()));
                break;
            case State::ShiftDeckOnce:
                commands.push_back(CreateShiftDeckCommand());
                break;
            case State::ShiftDeckTwice:
            case State::ShiftDeckThrice: {
                const int times = c.Action() == State::ShiftDeckTwice ? 2 : 3;
                // With one-card draw a triple shift becomes three entries in the list, to be run
                // one by one; otherwise it is a single entry holding all three.
                if (isOneCard) {
                    for (int i = 0; i < times; ++i) commands.push_back(CreateShiftDeckCommand());
                } else {
                    commands.push_back(CreateShiftDeckCommand(times));
                }
                break;
            }
            case State::ReverseDeck:
                commands.push_back(CreateTurnDeckCommand());
                break;
            default:
                break;
        }
    }
    return commands;
}

// Differs from the conversion above in that each move carries 10 unlabelled points and several
// shifts always form one entry, whatever the draw mode, as the flag is ignored.
std::vector<CommandPtr> CommandBuilder::ConvertAutoCompleteContract(
    const std::vector<Models::Contract>& contracts, bool) {
    using State = Models::Contract::State;
    std::vector<CommandPtr> commands;
    for (const auto& c : contracts) {
        CommandPtr command;
        CommandPtr extra;
        switch (c.Action()) {
            case State::Move:
                command = CreateUnitMoveCardCmd(c.cardId(), c.destId(), ViewBeneath(c.cardId()));
                extra = make_shared<ScoreCmd>(manager, foundationScore, ScoreCmd::NO_LABEL, false);
                break;
            case State::TurnCard:
                command = CreateUnitTurnCardCmd(c.cardId());
                break;
            case State::ShiftDeckOnce:
                command = CreateShiftDeckCommand();
                break;
            case State::ShiftDeckTwice:
                command = CreateShiftDeckCommand(2);
                break;
            case State::ShiftDeckThrice:
                command = CreateShiftDeckCommand(3);
                break;
            case State::ReverseDeck:
                command = CreateTurnDeckCommand();
                break;
            default:
                break;
        }
        // Only moves set the extra command, so Pair receives null as its second part for the other
        // actions. An action not listed adds no entry.
        if (command) commands.push_back(Pair(command, extra));
    }
    return commands;
}

}  // namespace Quenbrook::Commands
