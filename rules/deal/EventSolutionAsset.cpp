/*
 * Returns the event file's line at the current map-event level, after copying that level's event
 * allowances into GameData and saving them. Nothing is written until the line has proved to be a
 * deal.
 */
#include "rules/deal/EventSolutionAsset.h"

#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Utilites {

EventSolutionAsset::EventSolutionAsset(const std::string& name, JSON::DataUtils& utils)
    : DealSource(utils.ReadEventConfigFile(name)) {}

std::vector<std::string> EventSolutionAsset::Get() {
    auto& data = GameData::Instance();
    const int level = data.mapEventLevel;
    // A negative level passes this test and is refused by LineAt.
    if (level >= Count()) return {};
    auto line = LineAt(level);
    if (!line) return {};
    SetAllowances({&data.EhintsCount, &data.EundoCount, &data.ERhintsCount, &data.ERundoCount, {1, 1, 2, 2}},
                  level);
    Managers::PlayerPrefManager::Set();
    return {*line};
}

}  // namespace Quenbrook::Utilites
