/*
 * Keeps the books of a prize wheel: spins left, the wait between spins and the respin that may
 * follow. Start reads the remote settings, then fills the labels and chooses between timer and
 * icon. Spin lowers the allowance, hands the turning to the rotation component and starts the
 * countdown; that component calls ResetWheelSpinBtns when the wheel stops. IsInCoolDown, Spin and
 * the countdown loop share CoolDownTime with the GameData members Spin and LastSpin. A respin goes
 * through Respin and SpinAfter, with respinPending_ set from payment until the buttons are reset.
 */
#include "progression/WheelSpinController.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "progression/BonusWheelRemote.h"
#include "progression/MetaCountdown.h"
#include "progression/MetaGameHooks.h"
#include "progression/RewardWallet.h"
#include "progression/WheelSpinRotation.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "services/FirebaseManager.h"

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::Analytics::FirebaseManager;
using Quenbrook::Progression::BonusWheelRemote;
using Quenbrook::Progression::RewardWallet;
using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::MetaCountdown;

namespace {

void Show(const engine::ObjectHandle<engine::GameObject>& h, bool on) {
    if (auto* o = h.get()) o->SetActive(on);
}
void Interactable(const engine::ObjectHandle<engine::ui::Button>& h, bool on) {
    if (auto* b = h.get()) b->SetInteractable(on);
}

constexpr int kRespinMethodCoins = 2;
constexpr int kDebugCooldownSeconds = 55;

}  // namespace

// A stored handle that is dead or being destroyed is replaced by a scene search. A failed search
// stores null, so the next call searches again.
WheelSpinController* WheelSpinController::Instance() {
    if (auto* live = instance_.get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Find(kObjectName);
    auto* found = go ? go->GetComponent<WheelSpinController>() : nullptr;
    instance_ = found;
    return found;
}

void WheelSpinController::Awake() {
    instance_ = this;
}

void WheelSpinController::OnDestroy() {
    // Only the current holder clears the slot; a later component that took it over in Awake stays
    // registered when an earlier one is destroyed.
    if (instance_.get() == this) instance_.reset();
}

WheelSpinController::DateTime WheelSpinController::Converter(std::string_view date) {
    return MetaCountdown::Converter(date);
}

bool WheelSpinController::CheckLockedLevel() const {
    return GameData::Instance().CurrentLevel < UnlockLevel;
}

void WheelSpinController::Start() {
    // Must be read before CheckLockedLevel, which compares against it.
    UnlockLevel = BonusWheelRemote::WheelSpinUnlockLevel();
    respinRewardMultiplier = BonusWheelRemote::RespinRewardMultiplier();
    const bool locked = CheckLockedLevel();
    if (auto* t = LockedText.get()) {
        t->gameObject().SetActive(locked);
        if (locked) t->SetText("Unlocks at Level " + std::to_string(UnlockLevel));
    }
    Show(TimerBackdrop, !locked);
    Show(IconText, !locked);
    Show(Inventory, !locked);
    Show(ChainedIcon, locked);
    if (locked) return;

    InitReSpinRewards();
    InitWheelSpinRewards();
    // Both limits have to be in place before IsInCoolDown runs: it refills from the first and adds
    // the second to the last spin.
    MaxSpinsAllowed = BonusWheelRemote::MaxWheelSpins();
    InterDayCoolDownHours = BonusWheelRemote::WheelSpinCooldown();
    SetTimerUI(IsInCoolDown());
    InitUI();
    InitRespinButton();
}

void WheelSpinController::InitWheelSpinRewards() {
    wheelSpinRewards =
        WheelSpinRewards::Parse(BonusWheelRemote::WheelSpinRewards(), WheelSpinRewards::NormalDefaults());
    // Sectors count from 1, the array from 0. The rotation component reads the prize back from
    // these texts, so the number written here is also the number paid.
    for (int i = 1; i <= kSectors; ++i)
        if (auto* t = rewards[static_cast<std::size_t>(i - 1)].get())
            t->SetText(std::to_string(wheelSpinRewards.Reward(i)));
}

void WheelSpinController::InitReSpinRewards() {
    wheelReSpinRewards =
        WheelSpinRewards::Parse(BonusWheelRemote::WheelReSpinRewards(), WheelSpinRewards::ReSpinDefaults());
    for (int i = 1; i <= kSectors; ++i)
        if (auto* t = reSpinRewards[static_cast<std::size_t>(i - 1)].get())
            t->SetText(std::to_string(wheelReSpinRewards.Reward(i)));
}

// More than a query: on a new day it refills the allowance, and whenever it returns true it has
// set CoolDownTime. The day test wins over the hourly wait: with a spin at 23:30 and a one-hour
// cooldown, a call at 00:10 refills and returns false.
bool WheelSpinController::IsInCoolDown() {
    auto& g = GameData::Instance();
    bool newDay;
    if (g.LastSpin.empty()) {
        // The earliest date stands in for a first spin that has not happened, so LastSpin can be
        // parsed from here on.
        g.LastSpin = MetaCountdown::Stamp(DateTime::MinValue());
        newDay = true;
    } else {
        newDay = Converter(g.LastSpin).Date() < DateTime::Today();
    }
    if (newDay) {
        g.Spin = MaxSpinsAllowed;
        g.SpinsUsed = 0;
        return false;
    }
    if (g.Spin != 0) {
        DateTime ends;
        if (IsDebug) {
            spdlog::info("IN DEBUG MODE!!");
            ends = Converter(g.LastSpin).AddSeconds(kDebugCooldownSeconds);
        } else {
            ends = Converter(g.LastSpin).AddHours(InterDayCoolDownHours);
        }
        if (ends < DateTime::Now()) return false;
        CoolDownTime = ends;
        return true;
    }
    // Nothing is left for today, so the wait runs to the end of the day instead of by hours.
    CoolDownTime = MetaCountdown::EndOfToday();
    return true;
}

// CoolDownTime must be current before this is called with true, since the countdown started here
// reads it at once.
void WheelSpinController::SetTimerUI(bool isTimerOn) {
    InCoolDown = isTimerOn;
    Show(TimerBackdrop, isTimerOn);
    Show(IconText, !isTimerOn);
    if (isTimerOn) TickInternalClock();
}

void WheelSpinController::InitUI() {
    const auto& g = GameData::Instance();
    if (auto* t = InventoryText.get()) t->SetText(std::to_string(g.Spin));
    if (g.Spin == 0) {
        Show(Inventory, false);
        Show(TimerBackdrop, true);
        Show(IconText, false);
        // SetTimerUI may have started the loop already; the test avoids a needless restart.
        if (!IsCountingDown()) TickInternalClock();
    }
    if (auto* t = RespinMultiplier.get()) t->SetText("x" + std::to_string(respinRewardMultiplier));
}

void WheelSpinController::TickInternalClock() {
    // The old loop is stopped first so that two loops never write the same labels.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(CountdownLoop());
}

bool WheelSpinController::WheelInternalClock() {
    const auto span = CoolDownTime - DateTime::Now();
    if (auto* t = timmerWheel.get()) t->SetText(MetaCountdown::Text(span));
    // Both handles may name the same text, which then needs only one write.
    if (auto* t = TimerText.get(); t && TimerText != timmerWheel) t->SetText(MetaCountdown::Text(span));
    return span.count() > 0;
}

engine::Routine WheelSpinController::CountdownLoop() {
    const float step = MetaCountdown::kStepMs / 1000.0f;
    for (;;) {
        while (WheelInternalClock()) co_await engine::WaitForSecondsRealtime{step};
        // A spent day waits for midnight and its refill by the day test, so
        // the wheel never opens with no spin left.
        if (GameData::Instance().Spin > 0 || !IsInCoolDown()) break;
        // Reached with no spin left and the day not yet turned. IsInCoolDown has just set
        // CoolDownTime to the end of today again; this pause keeps the loop from running on
        // without yielding if that moment is already reached.
        co_await engine::WaitForSecondsRealtime{step};
    }
    if (auto* t = InventoryText.get()) t->SetText(std::to_string(GameData::Instance().Spin));
    Show(Inventory, GameData::Instance().Spin > 0);
    Show(TimerBackdrop, false);
    Show(IconText, true);
    InCoolDown = false;
}

void WheelSpinController::Spin(bool reSpin) {
    if (auto* w = (reSpin ? wheelReSpinRotation : wheelSpinRotation).get(); w && w->isSpinning()) {
        spdlog::warn("Wheel spin refused: the wheel is still turning");
        return;
    }
    // A respin takes nothing from the allowance and leaves LastSpin and the cooldown alone, as
    // Respin has already settled its payment.
    if (reSpin) {
        if (auto* fm = FirebaseManager::instance) fm->AnalyticsWheelRespin();
        Interactable(ReSpinBtn, false);
        Interactable(cancelReSpinBtn, false);
        Interactable(TopHUDBackBtn, false);
        if (auto* w = wheelReSpinRotation.get()) w->StartSpin(true);
        return;
    }
    auto& g = GameData::Instance();
    if (g.Spin <= 0) IsInCoolDown();  // a day turned since the last spin refills
    if (g.Spin <= 0) {
        spdlog::warn("Wheel spin refused: no spin left today");
        return;
    }
    if (auto* fm = FirebaseManager::instance) fm->AnalyticsWheelSpin();
    g.SpinsUsed += 1;
    Interactable(SpinBtn, false);
    Interactable(TopHUDBackBtn, false);
    if (auto* w = wheelSpinRotation.get()) w->StartSpin(false);
    g.LastSpin = MetaCountdown::Stamp(DateTime::Now());
    g.Spin -= 1;
    PlayerPrefManager::Set();
    // Runs after the count is lowered, so the label shows what remains.
    InitUI();
    Show(TimerBackdrop, true);
    Show(IconText, false);
    InCoolDown = true;
    // With three spins and a one-hour cooldown, a first spin at 10:00 leaves two and waits until
    // 11:00; the third leaves none and waits for the end of the day.
    if (g.Spin > 0)
        CoolDownTime = IsDebug ? Converter(g.LastSpin).AddSeconds(kDebugCooldownSeconds)
                               : Converter(g.LastSpin).AddHours(InterDayCoolDownHours);
    else
        CoolDownTime = MetaCountdown::EndOfToday();
    // Restarted even if InitUI has just begun a loop, because that one started from the previous
    // CoolDownTime.
    TickInternalClock();
    if (MetaGameHooks::RescheduleWheelReminder) MetaGameHooks::RescheduleWheelReminder();
}

void WheelSpinController::InitRespinButton() {
    const bool coins = BonusWheelRemote::WheelRespinMethod() == kRespinMethodCoins;
    Show(RespinCoins, coins);
    Show(RespinWatchAds, !coins);
    const auto& chosen = coins ? RespinCoins : RespinWatchAds;
    // ReSpinBtn follows the visible variant, since the code that locks and unlocks the respin
    // button goes through this one handle.
    if (auto* go = chosen.get()) ReSpinBtn = go->GetComponent<engine::ui::Button>();
    if (coins)
        if (auto* t = RespinCoinsCost.get()) t->SetText(std::to_string(BonusWheelRemote::WheelRespinCost()));
}

void WheelSpinController::ForceSetRespinUIAds() {
    spdlog::info("ForceSetRespinUIAds() called");
    Show(RespinCoins, false);
    Show(RespinWatchAds, true);
    if (auto* go = RespinWatchAds.get()) ReSpinBtn = go->GetComponent<engine::ui::Button>();
}

void WheelSpinController::CheckSetReSpinBtnUI() {
    // Cleared for each offer, so a fallback to ads chosen earlier does not outlast a refilled coin
    // balance.
    forceRespinAdsMethod = false;
    InitRespinButton();
    if (!RewardWallet::hasEnoughCoins(BonusWheelRemote::WheelRespinCost()) &&
        BonusWheelRemote::WheelRespinActivationFallbackAds()) {
        ForceSetRespinUIAds();
        forceRespinAdsMethod = true;
    }
}

bool WheelSpinController::PaysRespinWithCoins() const {
    return BonusWheelRemote::WheelRespinMethod() == kRespinMethodCoins && !forceRespinAdsMethod;
}

// With coins it either pays and spins, switches the button to ads, or closes the offer. The switch
// alone starts nothing: it makes PaysRespinWithCoins false, so the next press takes the video
// path.
void WheelSpinController::Respin() {
    spdlog::info("Respin() called");
    if (respinPending_) return;
    if (PaysRespinWithCoins()) {
        const int cost = BonusWheelRemote::WheelRespinCost();
        if (RewardWallet::hasEnoughCoins(cost)) {
            spdlog::info("Has enough coins...re spinning wheel");
            if (!RewardWallet::deductFromInventory(cost)) return;
            // Set only after the deduction succeeds; a refused deduction leaves the button usable,
            // while further presses after a paid one return at the top.
            respinPending_ = true;
            StartCoroutine(SpinAfter(0.001f));
        } else if (BonusWheelRemote::WheelRespinActivationFallbackAds()) {
            ForceSetRespinUIAds();
            forceRespinAdsMethod = true;
        } else {
            CloseReSpinOffer();
        }
        return;
    }
    spdlog::info("respin with ads");
    // The callback holds a handle instead of a raw pointer because the scene may be gone when the
    // reward arrives.
    engine::ObjectHandle<WheelSpinController> self(this);
    auto onReward = [self]() {
        auto* c = self.get();
        // A repeated reward call is ignored while a paid respin is still pending.
        if (!c || c->respinPending_) return;
        c->respinPending_ = true;
        c->OpenReSpinOffer();
        c->StartCoroutine(c->SpinAfter(0.8f));
    };
    // The offer is closed before the video and reopened only by the reward, which then starts the
    // spin 0.8 s later.
    CloseReSpinOffer();
    if (MetaGameHooks::ShowRewardedVideo)
        MetaGameHooks::ShowRewardedVideo(onReward);
    else
        spdlog::warn("No rewarded video available; the respin is not paid");
    spdlog::info("re spinning wheel......");
}

engine::Routine WheelSpinController::SpinAfter(float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    Spin(true);
}

void WheelSpinController::ShowDelayedWheelReSpin(float delay) {
    spdlog::info("ShowDelayedWheelReSpin called in wheelspincontroller");
    StartCoroutine(DelayedReSpinOffer(delay));
}

engine::Routine WheelSpinController::DelayedReSpinOffer(float delay) {
    co_await engine::WaitForSeconds{delay};
    OpenReSpinOffer();
}

void WheelSpinController::OpenReSpinOffer() {
    // A hooked popup takes over completely: the button setup and ReSpinOffer below are skipped.
    if (MetaGameHooks::ShowWheelReSpin) return MetaGameHooks::ShowWheelReSpin();
    CheckSetReSpinBtnUI();
    Show(ReSpinOffer, true);
}

void WheelSpinController::CloseReSpinOffer() {
    if (MetaGameHooks::CloseWheelReSpin) return MetaGameHooks::CloseWheelReSpin();
    Show(ReSpinOffer, false);
    Interactable(cancelReSpinBtn, true);
}

// Called at the end of both kinds of spin. SpinBtn comes back even with an empty allowance,
// because Spin itself refuses in that case.
void WheelSpinController::ResetWheelSpinBtns() {
    respinPending_ = false;
    Interactable(SpinBtn, true);
    Interactable(ReSpinBtn, true);
    Interactable(cancelReSpinBtn, true);
    Interactable(TopHUDBackBtn, true);
}
