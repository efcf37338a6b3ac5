/*
 * Moves coins in and out of GameData.Coins and mirrors the result on the scene's texts. A spend or
 * an earning changes the balance first, refreshes the counters next and saves last, so the save
 * already holds the new balance. The coins field is only a copy taken at a refresh or a check;
 * decisions read GameData itself. Start loads the prices before its refresh, because that refresh
 * prints them.
 */
#include "progression/CoinsController.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "progression/ProgressionRemote.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Progression::ProgressionRemote;
using Quenbrook::Utilites::GameData;

namespace {

void SetNumber(const engine::ObjectHandle<engine::ui::Text>& text, long long value) {
    if (auto* t = text.get()) t->SetText(std::to_string(value));
}

// Callers form the sum in long long, so it cannot overflow before the limit is applied: 2147483000
// + 1000 comes back as 2147483647.
int Clamped(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

CoinsController* CoinsController::Instance() {
    if (auto* live = instance_.get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Find(kObjectName);
    auto* found = go ? go->GetComponentInChildren<CoinsController>() : nullptr;
    instance_ = found;
    return found;
}

void CoinsController::Awake() {
    instance_ = this;
}

void CoinsController::Start() {
    initPrices();
    updateInventory();
}

void CoinsController::initPrices() {
    shufflePrice = ProgressionRemote::ShufflePrice();
    wandPrice = ProgressionRemote::WandPrice();
}

void CoinsController::updateInventory() {
    coins = GameData::Instance().Coins;
    for (const auto* text : {&newGamePopupText, &useShufflePopupText, &magicWandPopupText, &TopHUDText,
                             &TopHUDCoinAndBackText, &GPTopHUDText})
        SetNumber(*text, coins);
    SetNumber(shufflePriceText, shufflePrice);
    SetNumber(wandPriceText, wandPrice);
}

bool CoinsController::hasEnoughCoins(int coinsToCheck) {
    coins = GameData::Instance().Coins;
    return coins >= coinsToCheck;
}

bool CoinsController::deductFromInventory(int amount) {
    auto& data = GameData::Instance();
    // A negative amount would pass the balance test below, and subtracting it would raise the
    // balance: -50 would add 50 coins.
    if (amount < 0) {
        spdlog::warn("CoinsController: refused to spend a negative amount ({})", amount);
        return false;
    }
    if (data.Coins < amount) return false;
    data.Coins -= amount;
    updateInventory();
    PlayerPrefManager::Set();
    return true;
}

void CoinsController::addToInventory(int amount) {
    auto& data = GameData::Instance();
    const int before = data.Coins;
    data.Coins = Clamped(static_cast<long long>(before) + amount);
    // Counts to the stored balance, not to before + amount, so the animation still ends on the
    // true value when the earning was cut at the int limit.
    StartCountUp(before, data.Coins);
    updateInventory();
    PlayerPrefManager::Set();
}

// Replays an earning that is already in the balance and changes no coins: with 500 coins and an
// amount of 120 it counts from 380 to 500.
void CoinsController::UpdateExpBarAndText(int amount) {
    const int now = GameData::Instance().Coins;
    StartCountUp(Clamped(static_cast<long long>(now) - amount), now);
}

void CoinsController::StartCountUp(int from, int to) {
    // A new earning takes over the counter; the old count-up would write stale values.
    countUp_.Kill();
    engine::ObjectHandle<CoinsController> self(this);
    const double a = from;
    const double span = static_cast<double>(to) - a;
    // The tween carries only the progress from 0 to 1, and the value is worked out in double,
    // since a float cannot hold every whole number above 16777216. The handle keeps a late step
    // from touching a destroyed controller.
    countUp_ = engine::Tweens::Float(0.0f, 1.0f, kCountUpSeconds, [self, a, span](float p) {
        if (self) self->UpdateExpText(a + span * static_cast<double>(p));
    });
    countUp_.SetEase(engine::Ease::Linear).SetTarget(this);
}

void CoinsController::UpdateExpText(double value) {
    SetNumber(TopHUDCoinAndBackText, static_cast<long long>(std::trunc(value)));
}

void CoinsController::GainedCoinsText(int reward) {
    if (auto* t = GainedBonusCoinsText.get()) t->SetText("+" + std::to_string(reward));
}
