#pragma once
// The remote values of the daily bonus and the prize wheel, one function per
// key. Each asks the remote-configuration facade when it is up; without it, a
// value registered with the configuration service itself (tests do this),
// else the key's in-code default.
#include <string>

namespace Quenbrook::Progression {

struct BonusWheelRemote {
    static int DailyBonusUnlockLevel();              // "daily_bonus_unlock_level"
    static std::string DailyBonusRewards();          // "daily_bonus_rewards"
    static int WheelSpinUnlockLevel();               // "wheel_spin_unlock_level"
    static std::string WheelSpinRewards();           // "wheel_spin_rewards"
    static std::string WheelReSpinRewards();         // "wheel_respin_rewards"
    static int MaxWheelSpins();                      // "max_wheel_spins"
    static int WheelSpinCooldown();                  // "wheel_spin_cooldown_time", hours
    static int RespinRewardMultiplier();             // "respin_reward_multiplier"
    static int WheelRespinMethod();                  // "wheel_respin_method": 2 coins, else video
    static int WheelRespinCost();                    // "respin_cost"
    static bool WheelRespinActivationFallbackAds();  // "wheel_respin_activation_fallback_ads"
};

}  // namespace Quenbrook::Progression
