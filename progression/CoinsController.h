#pragma once
// The coin wallet of one scene: changes GameData.Coins, saves "Setting" at
// once after every change, keeps the scene's coin counters current and holds
// the two power-up prices. Every text may be unset.
//
// Spending never takes the balance below zero and is refused whole (no
// change, no save) when the balance is short or the amount is negative.
// Earning saturates at the int range instead of wrapping.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class CoinsController : public engine::Component {
public:
    static constexpr const char* kObjectName = "CoinsController";
    static constexpr float kCountUpSeconds = 1.0f;

    // The stored instance; else the one in the children of the object
    // "CoinsController" (then stored); null when there is none.
    static CoinsController* Instance();

    int wandPrice = 0;
    int shufflePrice = 0;
    // The balance as of the last refresh or check.
    int coins = 0;

    engine::ObjectHandle<engine::ui::Text> TopHUDText;
    engine::ObjectHandle<engine::ui::Text> TopHUDCoinAndBackText;
    engine::ObjectHandle<engine::ui::Text> GPTopHUDText;
    engine::ObjectHandle<engine::ui::Text> newGamePopupText;
    engine::ObjectHandle<engine::ui::Text> useShufflePopupText;
    engine::ObjectHandle<engine::ui::Text> magicWandPopupText;
    engine::ObjectHandle<engine::ui::Text> shufflePriceText;
    engine::ObjectHandle<engine::ui::Text> wandPriceText;
    engine::ObjectHandle<engine::ui::Text> GainedBonusCoinsText;

    void Awake() override;
    void Start() override;  // the first frame: prices and counters

    // Prices from remote "shuffle_powerup_price" and "wand_powerup_price".
    void initPrices();
    // Every counter shows the balance, the price texts the prices.
    void updateInventory();
    // coins := the balance; balance >= coinsToCheck.
    bool hasEnoughCoins(int coinsToCheck);
    // True when charged (balance reduced, counters refreshed, "Setting" saved).
    bool deductFromInventory(int amount);
    // Balance += amount, count-up on TopHUDCoinAndBackText, counters, "Setting" saved.
    void addToInventory(int amount);
    void GainedCoinsText(int reward);

    // Count-up of TopHUDCoinAndBackText from the balance before the last
    // `amount` to the balance, over 1 s, linear.
    void UpdateExpBarAndText(int amount);
    // Writes `value` truncated toward zero into TopHUDCoinAndBackText.
    void UpdateExpText(double value);

private:
    void StartCountUp(int from, int to);

    static inline engine::ObjectHandle<CoinsController> instance_;
    engine::Tween countUp_;
};
