#pragma once
#include "rules/deal/DealSource.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

// Regular deals from "g_config.txt", line GameData.levelReached (wrapping to
// the first deal past the end). Reading it starts the deck-list download when online.
class SolutionAsset : public DealSource {
public:
    explicit SolutionAsset(JSON::DataUtils& utils = JSON::DataUtils::Shared());
    std::vector<std::string> Get();
};

}  // namespace Quenbrook::Utilites
