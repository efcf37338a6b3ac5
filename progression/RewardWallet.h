#pragma once
// The coin calls of the daily bonus and the prize wheel, in one place: the
// scene's CoinsController when it has one, else GameData.Coins with the
// "Setting" record saved at once, so a payout is never lost for want of a
// counter on screen.
namespace Quenbrook::Progression {

struct RewardWallet {
    static void GainedCoinsText(int reward);
    static void addToInventory(int amount);
    static bool hasEnoughCoins(int coins);
    static bool deductFromInventory(int amount);
};

}  // namespace Quenbrook::Progression
