#pragma once
#include "rules/deal/DealSource.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

// The first-time tutorial deal: the first line of "t_config.txt". It grants
// no hints or undos; a rewarded video refills as on a regular deal. Saves nothing.
class TutorialAsset : public DealSource {
public:
    explicit TutorialAsset(JSON::DataUtils& utils = JSON::DataUtils::Shared());
    std::vector<std::string> Get();
};

}  // namespace Quenbrook::Utilites
