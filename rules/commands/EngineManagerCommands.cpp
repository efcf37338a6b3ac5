/*
 * Forwards the logical commands to the engine of the current deal and score changes to the score
 * keeper; turning the deck also updates a count kept in the shared GameData.
 */
#include "rules/commands/EngineManagerCommands.h"

#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/state/GameData.h"

namespace Quenbrook::Commands {

void EngineManagerCommands::Move(int sourceId, int destId) {
    engine->Move(sourceId, destId);
}
void EngineManagerCommands::TurnCard(int id) {
    engine->TurnCard(id);
}
void EngineManagerCommands::ShiftDeck() {
    engine->ShiftDeck();
}
void EngineManagerCommands::UndoShiftDeck() {
    engine->UndoShiftDeck();
}

void EngineManagerCommands::ReverseDeck(bool isOpenCard) {
    engine->ReverseDeck(isOpenCard);
    // A recycle followed by its undo adds 1 and then takes 1 off, so the count ends where it
    // began.
    Utilites::GameData::Instance().countDeckTurn += isOpenCard ? -1 : 1;
}

void EngineManagerCommands::Score(int score) {
    managerLogic.AddScore(score);
}
void EngineManagerCommands::SetFoundationCard(int id, bool isMoved) {
    engine->SetFoundationCardMove(id, isMoved);
}
void EngineManagerCommands::SetTableauCard(int id, bool isMoved) {
    engine->SetTableauCardMove(id, isMoved);
}

}  // namespace Quenbrook::Commands
