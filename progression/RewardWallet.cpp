/*
 * Each coin call asks for the CoinsController afresh and hands over to it completely; without one,
 * the balance in GameData is checked or changed here, and a change is followed by a save.
 */
#include "progression/RewardWallet.h"

#include <limits>

#include "progression/CoinsController.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Progression {

using Utilites::GameData;

void RewardWallet::GainedCoinsText(int reward) {
    if (auto* c = CoinsController::Instance()) c->GainedCoinsText(reward);
}

void RewardWallet::addToInventory(int amount) {
    if (auto* c = CoinsController::Instance()) return c->addToInventory(amount);
    // Added in 64 bits and then clamped, so 2147483600 + 100 stops at 2147483647 instead of
    // overflowing int.
    long long sum = static_cast<long long>(GameData::Instance().Coins) + amount;
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    GameData::Instance().Coins = static_cast<int>(sum);
    Managers::PlayerPrefManager::Set();
}

bool RewardWallet::hasEnoughCoins(int coins) {
    if (auto* c = CoinsController::Instance()) return c->hasEnoughCoins(coins);
    return GameData::Instance().Coins >= coins;
}

bool RewardWallet::deductFromInventory(int amount) {
    if (auto* c = CoinsController::Instance()) return c->deductFromInventory(amount);
    auto& g = GameData::Instance();
    // A negative amount is refused because subtracting it would add coins; a refusal neither
    // changes nor saves anything.
    if (amount < 0 || g.Coins < amount) return false;
    g.Coins -= amount;
    Managers::PlayerPrefManager::Set();
    return true;
}

}  // namespace Quenbrook::Progression
