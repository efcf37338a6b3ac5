/*
 * Feeds queued commands to the executor on every tenth frame while not paused, calling one
 * callback after each command and another once the queue has run dry.
 */
#include "rules/commands/CommandListUpdater.h"

namespace Quenbrook::Commands {

void CommandListUpdater::ExecuteList(const std::vector<CommandPtr>& list, Callback onExecuted,
                                     Callback onListDone) {
    onCommandExecuted = std::move(onExecuted);
    onCommandsListExecuted = std::move(onListDone);
    for (const auto& command : list) executor.Add(command);
    pause = false;
}

void CommandListUpdater::stop() {
    is_hints_anim = false;
    if (onCommandsListExecuted) onCommandsListExecuted();
}

void CommandListUpdater::Reset() {
    executor.Reset();
    onCommandExecuted = nullptr;
    onCommandsListExecuted = nullptr;
}

void CommandListUpdater::Update(long frameCount) {
    if (frameCount % 10 != 0 || pause) return;
    if (executor.HasNext()) {
        executor.ExecuteNext();
        if (onCommandExecuted) onCommandExecuted();
        is_hints_anim = true;
    } else if (is_hints_anim) {
        // Cleared so that the end of the list is reported once, on the first tenth frame after the
        // last command, and not again on later ones.
        is_hints_anim = false;
        if (onCommandsListExecuted) onCommandsListExecuted();
    }
}

}  // namespace Quenbrook::Commands
