#pragma once
// The remote reward tables of the daily bonus and the prize wheel: JSON
// objects of integer members matched without regard to case. A table that
// does not parse falls back on the in-code defaults whole; a missing or
// non-integer member takes its own default. Both are logged, never thrown.
#include <array>
#include <string_view>

// The coins of streak days 1 to 7 ("daily_bonus_rewards").
struct DailyBonusRewards {
    int RewardDay1 = 10, RewardDay2 = 12, RewardDay3 = 15, RewardDay4 = 18, RewardDay5 = 20, RewardDay6 = 25,
        RewardDay7 = 30;

    // Day 1..7; out of range clamps to the nearest day.
    int Day(int day) const;
    static DailyBonusRewards Parse(std::string_view json);
};

// The prizes of the twelve sectors of one wheel ("wheel_spin_rewards",
// "wheel_respin_rewards"; members "Reward1".."Reward12").
struct WheelSpinRewards {
    std::array<int, 12> reward{};

    // Label 1..12.
    int Reward(int label) const { return reward.at(static_cast<std::size_t>(label - 1)); }
    static WheelSpinRewards NormalDefaults();
    static WheelSpinRewards ReSpinDefaults();
    static WheelSpinRewards Parse(std::string_view json, const WheelSpinRewards& defaults);
};
