#pragma once
#include "rules/deal/DealSource.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

// Regular deals from "g_config.txt", line GameData.levelReached wrapped over
// the file's length (levelReached itself is kept, so a shorter list never
// lowers the player's level); a line that is no deal gives way to the next.
// Reading it starts the deck-list download when online.
class SolutionAsset : public DealSource {
public:
    explicit SolutionAsset(JSON::DataUtils& utils = JSON::DataUtils::Shared());
    std::vector<std::string> Get();
    // The allowances of the regular deal at GameData.levelReached, without
    // choosing a line: a resumed match keeps its stored line.
    static void ApplyAllowances();
    // Hints, undos, rewarded hints, rewarded undos where a list is short.
    static constexpr int kDefaults[4] = {2, 2, 5, 5};

private:
    static void ApplyAllowancesAt(int position);
};

}  // namespace Quenbrook::Utilites
