/*
 * Runs up to two commands as one undoable step, skipping null ones and ignoring a repeated call in
 * the same direction.
 */
#include "rules/commands/PairCmd.h"

namespace Quenbrook::Commands {

void PairCmd::execute() {
    if (executed) return;
    executed = true;
    if (command1) command1->execute();
    if (command2) command2->execute();
}

void PairCmd::unexecute() {
    if (!executed) return;
    executed = false;
    if (command1) command1->unexecute();
    if (command2) command2->unexecute();
}

}  // namespace Quenbrook::Commands
