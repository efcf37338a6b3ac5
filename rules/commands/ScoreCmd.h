#pragma once
#include "rules/commands/IManagerCommands.h"
#include "rules/commands/OnceCommand.h"

namespace Quenbrook::Commands {

// Adds `score` and shows its label on card `cardId` (-5000: no label); undo
// subtracts it again without a label. The labels are fixed texts ("-100" or
// "-20" for a recycle, "-15" for other losses, "+n" for gains), even when the
// running score was clamped at 0.
class ScoreCmd : public OnceCommand {
public:
    static constexpr int NO_LABEL = -5000;

    ScoreCmd(Interfaces::IManagerCommands& manager, int score, int cardId, bool isDeck)
        : manager(manager), score(score), cardId(cardId), isDeck(isDeck) {}

    int Score() const { return score; }

protected:
    void Do() override;
    void Undo() override { manager.Score(-score); }

private:
    Interfaces::IManagerCommands& manager;
    int score;
    int cardId;
    bool isDeck;
};

}  // namespace Quenbrook::Commands
