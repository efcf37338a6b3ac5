#pragma once

namespace Quenbrook::Interfaces {

// Every command: execute, and (for most) undo.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void execute() = 0;
    virtual void unexecute() = 0;
};

}  // namespace Quenbrook::Interfaces
