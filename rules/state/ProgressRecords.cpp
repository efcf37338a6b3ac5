/*
 * Searches and edits one year's list of monthly trophies, where several entries for the same month
 * may coexist and the first one decides the month-only lookup and the update.
 */
#include "rules/state/ProgressRecords.h"

#include <algorithm>

namespace Quenbrook::Utilites {

void PlayerRewards::AssignRewardForMonth(int month, int trophy) {
    rewards.emplace_back(month, trophy);
}

bool PlayerRewards::CheckMonthRewardExists(int month, int trophy) const {
    // Looks past the first entry: with (3, 0) then (3, 2), both trophies match, while the
    // month-only overload answers 0.
    return std::any_of(rewards.begin(), rewards.end(),
                       [&](const Reward& r) { return r.month == month && r.trophy == trophy; });
}

int PlayerRewards::CheckMonthRewardExists(int month) const {
    const auto it =
        std::find_if(rewards.begin(), rewards.end(), [&](const Reward& r) { return r.month == month; });
    // -1 stays distinct from Bronze, which is 0.
    return it == rewards.end() ? -1 : it->trophy;
}

void PlayerRewards::UpdateMonthlyReward(int month, int trophy) {
    const auto it =
        std::find_if(rewards.begin(), rewards.end(), [&](const Reward& r) { return r.month == month; });
    if (it != rewards.end()) it->trophy = trophy;
}

}  // namespace Quenbrook::Utilites
