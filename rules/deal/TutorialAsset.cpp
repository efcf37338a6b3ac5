/*
 * Returns the first tutorial line as the deal and sets its allowances in GameData without saving
 * the record.
 */
#include "rules/deal/TutorialAsset.h"

#include "rules/deal/SolutionAsset.h"

namespace Quenbrook::Utilites {

TutorialAsset::TutorialAsset(JSON::DataUtils& utils) : DealSource(utils.ReadTutorialConfigFile()) {}

std::vector<std::string> TutorialAsset::Get() {
    auto line = LineAt(0);
    if (!line) return {};
    // With empty lists the defaults always apply: 0, 0, 5 and 5.
    static const std::vector<int> none;
    SetAllowances({&none, &none, &none, &none, {0, 0, SolutionAsset::kDefaults[2], SolutionAsset::kDefaults[3]}},
                  0);
    return {*line};
}

}  // namespace Quenbrook::Utilites
