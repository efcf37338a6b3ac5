#include "rules/deal/SolutionAsset.h"

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Utilites {

SolutionAsset::SolutionAsset(JSON::DataUtils& utils) : DealSource(utils.ReadConfigFile()) {
    auto& flow = RulesContext::Current().deckDownload();
    if (flow.IsOnline()) flow.GetData();
}

std::vector<std::string> SolutionAsset::Get() {
    auto& data = GameData::Instance();
    int level = data.levelReached;
    if (level >= Count() || level < 0) {
        if (Count() < 1) return {};
        data.levelReached = 0;
        Managers::PlayerPrefManager::Set();
        level = 0;
    }
    auto line = LineAt(level);
    if (!line) return {};
    RulesContext::Current().analytics().SetCrashLevelProp(std::to_string(level + 1));
    ApplyAllowances();
    Managers::PlayerPrefManager::Set();
    return {*line};
}

void SolutionAsset::ApplyAllowances() {
    auto& data = GameData::Instance();
    SetAllowances({&data.hintsCount,
                   &data.undoCount,
                   &data.Rew_Hints,
                   &data.Rew_Undo,
                   {kDefaults[0], kDefaults[1], kDefaults[2], kDefaults[3]}},
                  data.levelReached);
}

}  // namespace Quenbrook::Utilites
