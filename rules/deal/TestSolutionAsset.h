#pragma once
#include "rules/deal/DealSource.h"
#include "rules/json/DataUtils.h"

namespace Quenbrook::Utilites {

// The developer test deck: the first line of "test_config.txt", with the
// first entries of the event allowance lists.
class TestSolutionAsset : public DealSource {
public:
    explicit TestSolutionAsset(JSON::DataUtils& utils = JSON::DataUtils::Shared());
    std::vector<std::string> Get();
};

}  // namespace Quenbrook::Utilites
