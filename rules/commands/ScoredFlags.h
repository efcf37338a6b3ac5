#pragma once
#include "rules/commands/IManagerCommands.h"

namespace Quenbrook::Commands {

// After a move is undone: the card's scored-for flags follow the view beneath
// it (tableau mark: tableau; foundation mark: foundation; waste or stock:
// unchanged). False when the card has no view beneath.
bool RestoreScoredFlags(Interfaces::IManagerCommands& manager, int cardId);

}  // namespace Quenbrook::Commands
