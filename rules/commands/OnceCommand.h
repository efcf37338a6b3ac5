#pragma once
#include "rules/commands/ICommand.h"

namespace Quenbrook::Commands {

// Base of the commands that act once per direction: execute only when not yet
// executed, undo only when executed.
class OnceCommand : public Interfaces::ICommand {
public:
    void execute() final {
        if (executed) return;
        executed = true;
        Do();
    }
    void unexecute() final {
        if (!executed) return;
        executed = false;
        Undo();
    }

protected:
    virtual void Do() = 0;
    virtual void Undo() = 0;

private:
    bool executed = false;
};

}  // namespace Quenbrook::Commands
