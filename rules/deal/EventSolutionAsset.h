#pragma once
#include "rules/deal/DealSource.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

// Map-event levels from the event's file (its title + ".txt"), line
// GameData.mapEventLevel. A level past the end of the file gives no deal.
class EventSolutionAsset : public DealSource {
public:
    explicit EventSolutionAsset(const std::string& name, JSON::DataUtils& utils = JSON::DataUtils::Shared());
    std::vector<std::string> Get();
};

}  // namespace Quenbrook::Utilites
