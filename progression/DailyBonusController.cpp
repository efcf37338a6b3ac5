/*
 * Decides whether the daily bonus can be claimed, pays it and runs the countdown shown in between.
 * Start settles the lock first and stops there when locked; otherwise it fills the reward texts
 * before anything is paid, because claim reads the amount back from them. The last claim's stamp
 * and the streak count live in GameData, while isTimerActive tells whether the countdown or the
 * claim side is on show. The countdown is a coroutine that ends at CoolDownTime and then brings
 * the claim button back.
 */
#include "progression/DailyBonusController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "progression/BonusWheelRemote.h"
#include "progression/MetaCountdown.h"
#include "progression/MetaGameHooks.h"
#include "progression/RewardTextReader.h"
#include "progression/RewardWallet.h"
#include "rules/state/GameData.h"
#include "services/FirebaseManager.h"

using Quenbrook::Progression::BonusWheelRemote;
using Quenbrook::Progression::RewardWallet;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::MetaCountdown;
using Quenbrook::Utilites::RewardTextReader;

namespace {

template <class T>
void Show(const engine::ObjectHandle<T>& h, bool on) {
    if (auto* o = h.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            o->SetActive(on);
        else
            o->gameObject().SetActive(on);
    }
}

constexpr auto kDay = std::chrono::hours(24);

}  // namespace

DailyBonusController::DateTime DailyBonusController::Converter(std::string_view date) {
    return MetaCountdown::Converter(date);
}

std::chrono::seconds DailyBonusController::SinceLastClaim() const {
    return DateTime::Now() - Converter(GameData::Instance().LastDailyReward);
}

bool DailyBonusController::CheckLockedLevel() const {
    return GameData::Instance().CurrentLevel < UnlockLevel;
}

// The MinValue stamp stands for "never claimed" and is accepted without measuring a gap. Otherwise
// the gap must exceed 24 h: after a claim on Monday at 20:00:00, Tuesday 20:00:00 is refused and
// 20:00:01 accepted.
bool DailyBonusController::CheckAvailable() const {
    if (Converter(GameData::Instance().LastDailyReward) == DateTime::MinValue()) return true;
    return SinceLastClaim() > kDay;
}

bool DailyBonusController::CheckStreak() const {
    return SinceLastClaim() < 2 * kDay;
}

void DailyBonusController::Start() {
    UnlockLevel = BonusWheelRemote::DailyBonusUnlockLevel();
    const bool locked = CheckLockedLevel();
    SetDailyBonusUI(locked);
    if (locked) return;
    InitDailyBonusRewards();
    // Must be set before SetTimerUI, which may start the countdown, whose steps measure against
    // this time.
    CoolDownTime = MetaCountdown::EndOfToday();
    SetTimerUI(!CheckAvailable());
    ShowRewards();
}

// Unlocked, this shows the timer backdrop together with the icon text and inventory; the
// SetTimerUI call later in Start leaves only the side that applies.
void DailyBonusController::SetDailyBonusUI(bool isLocked) {
    if (auto* b = DailyIconBtn.get()) b->SetInteractable(!isLocked);
    if (auto* t = LockedText.get()) {
        t->gameObject().SetActive(isLocked);
        if (isLocked) t->SetText("Unlocks at Level " + std::to_string(UnlockLevel));
    }
    Show(TimerBackdrop, !isLocked);
    Show(IconText, !isLocked);
    Show(Inventory, !isLocked);
    Show(ChainedIcon, isLocked);
}

// These texts are also the source of the amount paid, so any change to their format must stay
// readable for RewardTextReader::ReadAmount.
void DailyBonusController::InitDailyBonusRewards() {
    dailyBonusRewards = DailyBonusRewards::Parse(BonusWheelRemote::DailyBonusRewards());
    for (int day = 1; day <= kDays; ++day)
        if (auto* t = Rewards[static_cast<std::size_t>(day - 1)].get())
            t->SetText("<size=60>+</size>" + std::to_string(dailyBonusRewards.Day(day)));
}

void DailyBonusController::SetTimerUI(bool isOn) {
    isTimerActive = isOn;
    Show(TimerBackdrop, isOn);
    Show(IconText, !isOn);
    Show(Inventory, !isOn);
    if (isOn) TickInternalClock();
}

void DailyBonusController::ShowRewards() {
    auto& g = GameData::Instance();
    if (!g.LastDailyReward.empty()) {
        if (!CheckStreak()) g.DailyRewardCount = 0;
    } else {
        // Turns an empty stamp into the MinValue one, the value CheckAvailable compares with.
        g.LastDailyReward = MetaCountdown::Stamp(DateTime::MinValue());
        g.DailyRewardCount = 0;
    }
    // A count of 3 marks days 1 to 3; a count of 9 marks all seven.
    for (int day = 1; day <= kDays; ++day)
        Show(Claimed[static_cast<std::size_t>(day - 1)], day <= g.DailyRewardCount);
    if (isTimerActive) {
        Show(PostClaimBtn, true);
        Show(ClaimBtn, false);
    }
}

int DailyBonusController::AmountShownForDay(int day) const {
    // Day 9 is clamped to 7 and reads index 6, so a long streak stays inside the array.
    const auto& text = Rewards[static_cast<std::size_t>(std::clamp(day, 1, kDays) - 1)];
    if (auto* t = text.get()) return RewardTextReader::ReadAmount(t->text());
    // No text on screen: the table the text would show.
    return dailyBonusRewards.Day(day);
}

void DailyBonusController::claim() {
    if (!CheckAvailable()) return;
    auto& g = GameData::Instance();
    // The order matters. Both checks measure from the old stamp, so the new one is written after
    // them. The reset comes before the increment, so a claim after a broken streak counts as day 1
    // and pays day 1. ShowRewards then sees the fresh stamp and keeps the count.
    if (!CheckStreak()) g.DailyRewardCount = 0;
    g.DailyRewardCount += 1;
    g.LastDailyReward = MetaCountdown::Stamp(DateTime::Now());
    isTimerActive = true;
    CoolDownTime = MetaCountdown::EndOfToday();
    ShowRewards();

    const int amount = AmountShownForDay(g.DailyRewardCount);
    RewardWallet::GainedCoinsText(amount);
    if (MetaGameHooks::ShowBonusGained) MetaGameHooks::ShowBonusGained();
    // Saves "Setting" with the new count and stamp together with the coins.
    RewardWallet::addToInventory(amount);

    TickInternalClock();
    Show(TimerBackdrop, true);
    Show(IconText, false);
    Show(Inventory, false);

    if (MetaGameHooks::RescheduleDailyBonusReminder) MetaGameHooks::RescheduleDailyBonusReminder();
    if (auto* fm = Quenbrook::Managers::Analytics::FirebaseManager::instance) fm->AnalyticsDailyBonusUsed();
}

void DailyBonusController::TickInternalClock() {
    // Ends the earlier loop first, so that two loops never write the texts and switch the buttons
    // side by side.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(CountdownLoop());
}

bool DailyBonusController::DailyBonusInternalClock() {
    const auto span = CoolDownTime - DateTime::Now();
    if (isTimerActive) {
        const std::string text = MetaCountdown::Text(span);
        if (auto* t = TimerText.get()) t->SetText(text);
        if (auto* t = TimerIconText.get()) t->SetText(text);
    }
    if (span.count() <= 0) {
        isTimerActive = false;
        return false;
    }
    return true;
}

engine::Routine DailyBonusController::CountdownLoop() {
    // Each step measures the span anew from the clock, so late steps do not add up to an error.
    // The lines after the loop run only when the day is over; a loop stopped by TickInternalClock
    // does not reach them.
    while (DailyBonusInternalClock())
        co_await engine::WaitForSecondsRealtime{MetaCountdown::kStepMs / 1000.0f};
    Show(ClaimBtn, true);
    Show(PostClaimBtn, false);
    Show(TimerBackdrop, false);
    Show(IconText, true);
    Show(Inventory, true);
}
