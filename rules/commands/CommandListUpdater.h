#pragma once
// Plays a list of commands (a hint animation) one every tenth frame. The
// table scene calls Update with the engine's frame count once per frame.
#include <functional>
#include <vector>

#include "rules/commands/CommandListExecutor.h"

namespace Quenbrook::Commands {

class CommandListUpdater {
public:
    using Callback = std::function<void()>;

    // The caller resets first; the commands are not put on the undo stack.
    void ExecuteList(const std::vector<CommandPtr>& list, Callback onCommandExecuted,
                     Callback onListExecuted);
    void Pause() { pause = true; }
    void Continue() { pause = false; }
    void stop();
    void Reset();
    void Update(long frameCount);

    bool pause = false;
    bool is_hints_anim = false;

private:
    CommandListExecutor executor;
    Callback onCommandExecuted;
    Callback onCommandsListExecuted;
};

}  // namespace Quenbrook::Commands
