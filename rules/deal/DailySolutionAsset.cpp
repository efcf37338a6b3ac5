/*
 * Looks up the selected date's deck line number and returns that line of the daily file as the
 * deal. The same number indexes the daily allowance lists, so file and lists must come from one
 * CreateDecks run.
 */
#include "rules/deal/DailySolutionAsset.h"

#include <algorithm>

#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Utilites {

DailySolutionAsset::DailySolutionAsset(JSON::DataUtils& utils) : DealSource(utils.ReadDCConfigFile()) {}

int DailySolutionAsset::listIndex(std::string date) {
    std::erase(date, '-');
    for (const auto& entry : GameData::Instance().DateLibrary)
        if (entry.DateStr == date) return entry.indexOfDeck;
    return -1;
}

std::vector<std::string> DailySolutionAsset::Get() {
    auto& data = GameData::Instance();
    const int index = listIndex(data.selectedDate.ToString("yyyyMMdd"));
    RulesContext::Current().calendar().SetDeckOpened(index);
    // An unknown date gives -1, which passes this test once the file was read and is then refused
    // by LineAt.
    if (index >= Count()) return {};
    auto line = LineAt(index);
    if (!line) return {};
    SetAllowances({&data.DhintsCount, &data.DundoCount, &data.DRew_Hints, &data.DRew_Undo, {1, 1, 2, 2}},
                  index);
    Managers::PlayerPrefManager::Set();
    return {*line};
}

}  // namespace Quenbrook::Utilites
