/*
 * Executes a command before recording it, and on undo reverses the newest entry before dropping
 * it; a null command or an empty stack changes nothing.
 */
#include "rules/commands/CommandExecutor.h"

#include "rules/context/RulesContext.h"

namespace Quenbrook::Commands {

void CommandExecutor::Execute(const CommandPtr& command, bool canUndo) {
    if (!command) return;
    command->execute();
    // A command run without undo leaves no entry, so Unexecute passes over it to an older one.
    if (canUndo) executedCommands.push_back(command);
}

void CommandExecutor::Unexecute() {
    if (executedCommands.empty()) return;
    CommandPtr top = executedCommands.back();
    top->unexecute();
    executedCommands.pop_back();
    RulesContext::Current().continueGame().UndoCardInMatch();
}

}  // namespace Quenbrook::Commands
