#pragma once
#include <stdexcept>

#include "rules/commands/ICommand.h"
#include "rules/commands/IViewCommands.h"

namespace Quenbrook::Commands {

// Shakes a card (a refused tap), every time it runs; it is never undone.
class ShakeCardCmd : public Interfaces::ICommand {
public:
    ShakeCardCmd(Interfaces::IViewCommands& viewer, int id) : viewer(viewer), id(id) {}
    void execute() override { viewer.ShakeCard(id); }
    // Misuse: throws std::logic_error "no undo".
    void unexecute() override { throw std::logic_error("no undo"); }

private:
    Interfaces::IViewCommands& viewer;
    int id;
};

}  // namespace Quenbrook::Commands
