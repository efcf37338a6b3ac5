/*
 * Lets debug code read a game's cards without depending on the engine class.
 */
#pragma once
#include <vector>

#include "rules/models/IDebugCardInfo.h"

namespace Quenbrook::Interfaces {

class IDebugGame {
public:
    virtual ~IDebugGame() = default;
    virtual std::vector<IDebugCardInfo> GetAllCards() = 0;
};

}  // namespace Quenbrook::Interfaces
