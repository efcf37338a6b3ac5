/*
 * Answers each daily-bonus and wheel setting from the FirebaseManager instance when there is one,
 * and otherwise from ProgressionRemote under a text key. The instance is looked up on each call
 * and nothing is cached, so the source can change while the app runs.
 */
#include "progression/BonusWheelRemote.h"

#include "progression/ProgressionRemote.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Progression {

using Managers::Analytics::FirebaseManager;

namespace {

// This and the two helpers below only forward, and keep the getters short.
int IntOf(const char* key) {
    return ProgressionRemote::IntOf(key);
}
bool BoolOf(const char* key) {
    return ProgressionRemote::BoolOf(key);
}
std::string TextOf(const char* key) {
    return ProgressionRemote::TextOf(key);
}

}  // namespace

int BonusWheelRemote::DailyBonusUnlockLevel() {
    // Only a missing manager leads to the key. Whatever an existing manager returns is passed on
    // unchecked, even 0.
    if (auto* fm = FirebaseManager::instance) return fm->getDailySpinUnlockLevel();
    return IntOf("daily_bonus_unlock_level");
}
std::string BonusWheelRemote::DailyBonusRewards() {
    // The rewards come back as raw text; parsing is left to the caller.
    if (auto* fm = FirebaseManager::instance) return fm->getDailyBonusReward();
    return TextOf("daily_bonus_rewards");
}
int BonusWheelRemote::WheelSpinUnlockLevel() {
    if (auto* fm = FirebaseManager::instance) return fm->getWheelSpinUnlockLevel();
    return IntOf("wheel_spin_unlock_level");
}
std::string BonusWheelRemote::WheelSpinRewards() {
    if (auto* fm = FirebaseManager::instance) return fm->getWheelSpinReward();
    return TextOf("wheel_spin_rewards");
}
std::string BonusWheelRemote::WheelReSpinRewards() {
    if (auto* fm = FirebaseManager::instance) return fm->getWheelReSpinReward();
    return TextOf("wheel_respin_rewards");
}
int BonusWheelRemote::MaxWheelSpins() {
    if (auto* fm = FirebaseManager::instance) return fm->getMaxWheelSpins();
    return IntOf("max_wheel_spins");
}
int BonusWheelRemote::WheelSpinCooldown() {
    // No unit conversion happens here, so both sources have to use the same unit.
    if (auto* fm = FirebaseManager::instance) return fm->getWheelSpinCooldown();
    return IntOf("wheel_spin_cooldown_time");
}
int BonusWheelRemote::RespinRewardMultiplier() {
    if (auto* fm = FirebaseManager::instance) return fm->getRespinRewardMultiplier();
    return IntOf("respin_reward_multiplier");
}
int BonusWheelRemote::WheelRespinMethod() {
    // The method is a plain number without a range check, so the caller must cope with unexpected
    // values.
    if (auto* fm = FirebaseManager::instance) return fm->getWheelRespinMethod();
    return IntOf("wheel_respin_method");
}
int BonusWheelRemote::WheelRespinCost() {
    if (auto* fm = FirebaseManager::instance) return fm->getWheelRespinCost();
    // This key has no "wheel_" prefix, unlike the one for the respin method; it must match the
    // name ProgressionRemote looks up.
    return IntOf("respin_cost");
}
bool BonusWheelRemote::WheelRespinActivationFallbackAds() {
    if (auto* fm = FirebaseManager::instance) return fm->getWheelRespinActivationFallbackAds();
    return BoolOf("wheel_respin_activation_fallback_ads");
}

}  // namespace Quenbrook::Progression
