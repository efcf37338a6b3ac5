#pragma once
// The prize wheel's rules on the home scene: unlock level, the daily
// allowance and its refill, the cooldown between spins and its countdown,
// the prize labels of both wheels, the respin offer and its payment.
//
// The allowance is refilled by the day test (a calendar day later than the
// last spin), run on the first frame and again when a countdown ends, so a
// wheel left open past midnight gets its new spins. A spin with no spin left
// is refused, and a paid respin runs once however often it is pressed.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/RewardTables.h"
#include "rules/state/DateTime.h"

class WheelSpinRotation;

class WheelSpinController : public engine::Component {
public:
    using DateTime = Quenbrook::Utilites::DateTime;
    static constexpr const char* kObjectName = "WheelSpinController";
    static constexpr int kSectors = 12;

    // The stored instance; else the component on the object "WheelSpinController".
    static WheelSpinController* Instance();

    int UnlockLevel = 2;
    int MaxSpinsAllowed = 3;
    int InterDayCoolDownHours = 1;
    int respinRewardMultiplier = 0;
    bool IsDebug = false;
    bool InCoolDown = false;
    DateTime CoolDownTime;
    bool forceRespinAdsMethod = false;
    WheelSpinRewards wheelSpinRewards = WheelSpinRewards::NormalDefaults();
    WheelSpinRewards wheelReSpinRewards = WheelSpinRewards::ReSpinDefaults();
    std::array<engine::ObjectHandle<engine::ui::Text>, kSectors> rewards{};
    std::array<engine::ObjectHandle<engine::ui::Text>, kSectors> reSpinRewards{};
    engine::ObjectHandle<WheelSpinRotation> wheelSpinRotation, wheelReSpinRotation;
    engine::ObjectHandle<engine::ui::Button> SpinBtn, ReSpinBtn, cancelReSpinBtn, TopHUDBackBtn, WheelIconBtn;
    engine::ObjectHandle<engine::GameObject> RespinWatchAds, RespinCoins;
    engine::ObjectHandle<engine::ui::Text> RespinCoinsCost, RespinMultiplier, InventoryText;
    engine::ObjectHandle<engine::ui::Text> timmerWheel, TimerText;
    engine::ObjectHandle<engine::GameObject> TimerBackdrop, IconText, Inventory, ChainedIcon;
    engine::ObjectHandle<engine::ui::Text> LockedText;
    // The respin offer's own object, shown and hidden when no popup registry is hooked.
    engine::ObjectHandle<engine::GameObject> ReSpinOffer;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // A normal spin (false) or a respin (true).
    void Spin(bool reSpin);
    // The respin button's action.
    void Respin();
    void CheckSetReSpinBtnUI();
    void ShowDelayedWheelReSpin(float delay);
    void ResetWheelSpinBtns();

    bool IsInCoolDown();
    bool CheckLockedLevel() const;
    void InitWheelSpinRewards();
    void InitReSpinRewards();
    void InitUI();
    void InitRespinButton();
    void ForceSetRespinUIAds();
    void SetTimerUI(bool isTimerOn);
    // (Re)starts the countdown loop; its first step runs at once.
    void TickInternalClock();
    bool WheelInternalClock();
    static DateTime Converter(std::string_view date);
    bool IsCountingDown() const { return countdown_.IsRunning(); }
    // A paid respin is waiting for its spin or spinning.
    bool respinPending() const { return respinPending_; }

private:
    engine::Routine CountdownLoop();
    engine::Routine DelayedReSpinOffer(float delay);
    engine::Routine SpinAfter(float seconds);
    void OpenReSpinOffer();
    void CloseReSpinOffer();
    bool PaysRespinWithCoins() const;

    static inline engine::ObjectHandle<WheelSpinController> instance_;
    engine::Coroutine countdown_;
    bool respinPending_ = false;
};
