#pragma once
#include "rules/deal/DealSource.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

// Daily challenges from "dc_config.txt": the line stored with the selected
// date in GameData.DateLibrary. A date without an entry gives no deal.
class DailySolutionAsset : public DealSource {
public:
    explicit DailySolutionAsset(JSON::DataUtils& utils = JSON::DataUtils::Shared());
    std::vector<std::string> Get();

    // The deck line number stored with a "yyyyMMdd" date (dashes ignored), -1 when none.
    static int listIndex(std::string date);
};

}  // namespace Quenbrook::Utilites
