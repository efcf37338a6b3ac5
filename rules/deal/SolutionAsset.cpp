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
    if (data.levelReached < 0) {
        data.levelReached = 0;
        Managers::PlayerPrefManager::Set();
    }
    const int level = data.levelReached;
    // The level wraps over the file's length, so a shorter list never lowers
    // the player's level; a line that is no deal gives way to the next one.
    for (int k = 0; k < Count(); ++k) {
        const int position = static_cast<int>((static_cast<long long>(level) + k) % Count());
        auto line = LineAt(position);
        if (!line) continue;
        RulesContext::Current().analytics().SetCrashLevelProp(std::to_string(level + 1));
        ApplyAllowancesAt(position);
        Managers::PlayerPrefManager::Set();
        return {*line};
    }
    return {};
}

void SolutionAsset::ApplyAllowances() {
    // A resumed match: the stored level wrapped as Get() wraps it.
    const auto& data = GameData::Instance();
    const long long count = static_cast<long long>(data.hintsCount.size());
    ApplyAllowancesAt(count > 0 ? static_cast<int>(data.levelReached % count) : data.levelReached);
}

void SolutionAsset::ApplyAllowancesAt(int position) {
    auto& data = GameData::Instance();
    SetAllowances({&data.hintsCount,
                   &data.undoCount,
                   &data.Rew_Hints,
                   &data.Rew_Undo,
                   {kDefaults[0], kDefaults[1], kDefaults[2], kDefaults[3]}},
                  position);
}

}  // namespace Quenbrook::Utilites
