/*
 * Returns the first line of the test deck as the deal, after copying entry 0 of the event
 * allowance lists into GameData and saving the record.
 */
#include "rules/deal/TestSolutionAsset.h"

#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Utilites {

TestSolutionAsset::TestSolutionAsset(JSON::DataUtils& utils) : DealSource(utils.ReadTestConfigFile()) {}

std::vector<std::string> TestSolutionAsset::Get() {
    // A missing file counts -1 and a text without "\n" counts 0; both stop here.
    if (Count() < 1) return {};
    auto line = LineAt(0);
    if (!line) return {};
    auto& data = GameData::Instance();
    SetAllowances({&data.EhintsCount, &data.EundoCount, &data.ERhintsCount, &data.ERundoCount, {1, 1, 2, 2}},
                  0);
    Managers::PlayerPrefManager::Set();
    return {*line};
}

}  // namespace Quenbrook::Utilites
