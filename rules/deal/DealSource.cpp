/*
 * Splits a deck file into lines once, at construction, and hands out single lines checked by
 * SolutionParser. The position a source passes to LineAt also picks the entries that SetAllowances
 * copies into GameData.
 */
#include "rules/deal/DealSource.h"

#include <spdlog/spdlog.h>

#include "rules/state/GameData.h"
#include "rules/utilities/SolutionParser.h"

namespace Quenbrook::Utilites {

DealSource::DealSource(const std::optional<std::string>& fileText) {
    if (!fileText) {
        spdlog::error("Deck file could not be read; the source has no deal");
        return;
    }
    // The piece after the last "\n" is kept even when empty: "a\nb\n" gives "a", "b" and "", so
    // Count() is 2.
    size_t start = 0;
    while (true) {
        size_t pos = fileText->find('\n', start);
        txtLines.push_back(
            fileText->substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
}

// The range test covers that last piece too, so callers compare with Count() first.
std::optional<std::string> DealSource::LineAt(int position) const {
    if (position < 0 || position >= static_cast<int>(txtLines.size())) {
        spdlog::error("No deck line at position {} (file holds {} lines)", position, txtLines.size());
        return std::nullopt;
    }
    std::string line = txtLines[position];
    if (!line.empty()) line.pop_back();
    if (!SolutionParser().DealParse(line)) {
        spdlog::error("Deck line at position {} is not a deal", position);
        return std::nullopt;
    }
    return line;
}

// Each list is checked on its own: at position 3 a list of two entries gives its default while a
// longer one gives its entry.
void DealSource::SetAllowances(const Allowances& lists, int position) {
    auto at = [position](const std::vector<int>* list, int fallback) {
        return position >= 0 && position < static_cast<int>(list->size()) ? (*list)[position] : fallback;
    };
    auto& data = GameData::Instance();
    data.levelHints = at(lists.hints, lists.defaults[0]);
    data.levelUndo = at(lists.undos, lists.defaults[1]);
    data.levelRewardedHints = at(lists.rewardedHints, lists.defaults[2]);
    data.levelRewardedUndo = at(lists.rewardedUndos, lists.defaults[3]);
}

}  // namespace Quenbrook::Utilites
