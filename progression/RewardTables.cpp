/*
 * Turns the JSON of the daily bonus and the wheel prizes into fixed rows of integers. Each Parse
 * lays its defaults out in a vector, lets ReadMembers overwrite those with a usable member, and
 * copies the vector back. ReadMembers pairs position i with the member numbered i + 1 and never
 * changes the vector's size; the copying back depends on both.
 */
#include "progression/RewardTables.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

// Member `prefix`1 .. `prefix`N of the object, matched without regard to case,
// over `values` (which hold the defaults on entry).
void ReadMembers(std::string_view json, std::string_view table, std::string_view prefix,
                 std::vector<int>& values) {
    const auto parsed = engine::json::Parse(json, table);
    if (!parsed || !parsed->is_object()) {
        spdlog::warn("Reward table {} is not a JSON object; the built-in rewards apply", std::string(table));
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = fmt::format("{}{}", prefix, i + 1);
        std::optional<int> got;
        bool present = false;
        // A scan, because a lookup by key would be case-sensitive. The first matching key decides,
        // even when its value is unusable and another spelling follows.
        for (const auto& [key, v] : parsed->items()) {
            if (!engine::json::EqualsIgnoreCase(key, name)) continue;
            present = true;
            // Compared as 64 bits before narrowing, so 3000000000, above the int limit of
            // 2147483647, is refused and not cut. A value written 12.0 is a float to the JSON
            // library and is refused too.
            if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                v.get<std::int64_t>() <= std::numeric_limits<int>::max())
                got = v.get<int>();
            break;
        }
        if (got) {
            values[i] = *got;
        } else {
            spdlog::warn("Reward table {}: {} is {}; its built-in value {} applies", std::string(table), name,
                         present ? "not a whole number" : "missing", values[i]);
        }
    }
}

}  // namespace

int DailyBonusRewards::Day(int day) const {
    const int days[7] = {RewardDay1, RewardDay2, RewardDay3, RewardDay4, RewardDay5, RewardDay6, RewardDay7};
    // Day 9, for example, clamps to 7 and reads index 6.
    return days[std::clamp(day, 1, 7) - 1];
}

DailyBonusRewards DailyBonusRewards::Parse(std::string_view json) {
    DailyBonusRewards r;
    std::vector<int> v = {r.RewardDay1, r.RewardDay2, r.RewardDay3, r.RewardDay4,
                          r.RewardDay5, r.RewardDay6, r.RewardDay7};
    ReadMembers(json, "daily_bonus_rewards", "RewardDay", v);
    r.RewardDay1 = v[0];
    r.RewardDay2 = v[1];
    r.RewardDay3 = v[2];
    r.RewardDay4 = v[3];
    r.RewardDay5 = v[4];
    r.RewardDay6 = v[5];
    r.RewardDay7 = v[6];
    return r;
}

WheelSpinRewards WheelSpinRewards::NormalDefaults() {
    return {{5, 50, 8, 45, 10, 40, 12, 35, 15, 30, 20, 25}};
}

WheelSpinRewards WheelSpinRewards::ReSpinDefaults() {
    // Each prize is ten times the normal wheel's: label 3 pays 80 here and 8 there.
    return {{50, 500, 80, 450, 100, 400, 120, 350, 150, 300, 200, 250}};
}

WheelSpinRewards WheelSpinRewards::Parse(std::string_view json, const WheelSpinRewards& defaults) {
    std::vector<int> v(defaults.reward.begin(), defaults.reward.end());
    ReadMembers(json, "wheel rewards", "reward", v);
    WheelSpinRewards r;
    std::copy(v.begin(), v.end(), r.reward.begin());
    return r;
}
