#pragma once
#include <memory>

#include "rules/commands/ICommand.h"

namespace Quenbrook::Commands {

using CommandPtr = std::shared_ptr<Interfaces::ICommand>;

// Two commands run in the same order in both directions (undo is not reversed).
class PairCmd : public Interfaces::ICommand {
public:
    PairCmd(CommandPtr command1, CommandPtr command2 = nullptr)
        : command1(std::move(command1)), command2(std::move(command2)) {}

    void execute() override;
    void unexecute() override;

    const CommandPtr& First() const { return command1; }
    const CommandPtr& Second() const { return command2; }

private:
    CommandPtr command1;
    CommandPtr command2;
    bool executed = false;
};

inline CommandPtr Pair(CommandPtr a, CommandPtr b = nullptr) {
    return std::make_shared<PairCmd>(std::move(a), std::move(b));
}

}  // namespace Quenbrook::Commands
