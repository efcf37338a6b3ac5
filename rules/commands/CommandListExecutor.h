/*
 * Queues commands and runs one per call in the order added; finished ones stay in the list until
 * Reset, so more can be appended meanwhile.
 */
#pragma once
#include <vector>

#include "rules/commands/PairCmd.h"

namespace Quenbrook::Commands {

class CommandListExecutor {
public:
    void Add(CommandPtr command) { commands.push_back(std::move(command)); }
    bool HasNext() const { return iterator < static_cast<int>(commands.size()); }
    void ExecuteNext() {
        // The position advances before the command runs, so a nested call would go on to the next
        // one.
        if (HasNext()) commands[iterator++]->execute();
    }
    void Reset() {
        commands.clear();
        iterator = 0;
    }

private:
    std::vector<CommandPtr> commands;
    int iterator = 0;
};

}  // namespace Quenbrook::Commands
