#include "rules/deal/TutorialAsset.h"

namespace Quenbrook::Utilites {

TutorialAsset::TutorialAsset(JSON::DataUtils& utils) : DealSource(utils.ReadTutorialConfigFile()) {}

std::vector<std::string> TutorialAsset::Get() {
    auto line = LineAt(0);
    if (!line) return {};
    return {*line};
}

}  // namespace Quenbrook::Utilites
