#pragma once
#include <vector>

#include "rules/commands/PairCmd.h"

namespace Quenbrook::Commands {

// Runs commands and keeps the undo stack of the deal.
class CommandExecutor {
public:
    void Execute(const CommandPtr& command, bool canUndo);
    // Undoes the top command and drops the last recorded step of the saved match.
    void Unexecute();
    bool HasCommands() const { return !executedCommands.empty(); }
    void Reset() { executedCommands.clear(); }
    size_t Count() const { return executedCommands.size(); }

private:
    std::vector<CommandPtr> executedCommands;
};

}  // namespace Quenbrook::Commands
