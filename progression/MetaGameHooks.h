#pragma once
// Calls the daily bonus and the prize wheel make into pieces that live
// elsewhere (the popup registry, the rewarded-video facade, the reminder
// scheduler). The scene that owns those pieces sets the hooks; an unset hook
// is skipped with the fallback written next to it.
#include <functional>

struct MetaGameHooks {
    // PopUpManager.ShowBonusGained: blocks input, shows the gain, closes the
    // bonus and wheel popups after 3 s and then frees input. Unset: the input
    // lock the wheel took is released at once.
    static inline std::function<void()> ShowBonusGained;
    // PopUpManager.ShowWheelReSpin / CloseWheelReSpin. Unset: the respin offer
    // object of the wheel (WheelSpinController.ReSpinOffer) is shown / hidden,
    // after CheckSetReSpinBtnUI as the registry does.
    static inline std::function<void()> ShowWheelReSpin;
    static inline std::function<void()> CloseWheelReSpin;
    // HUDController.rewardCallBack := onReward, then KSMediationBehaviour.ShowRewarded.
    // onReward must run only when the video pays. Unset: no video, nothing paid.
    static inline std::function<void(std::function<void()> onReward)> ShowRewardedVideo;
    // PushNotificationController.CheckSendDailyBonusNotif / CheckSendBonusWheelNotif.
    static inline std::function<void()> RescheduleDailyBonusReminder;
    static inline std::function<void()> RescheduleWheelReminder;

    // PopUpManager.ShowPurchaseAvatar / ClosePurchaseAvatar. Unset: the
    // profile's own purchaseAvatarPopup object is shown / hidden.
    static inline std::function<void()> ShowPurchaseAvatar;
    static inline std::function<void()> ClosePurchaseAvatar;

    static void Reset() {
        ShowPurchaseAvatar = nullptr;
        ClosePurchaseAvatar = nullptr;
        ShowBonusGained = nullptr;
        ShowWheelReSpin = nullptr;
        CloseWheelReSpin = nullptr;
        ShowRewardedVideo = nullptr;
        RescheduleDailyBonusReminder = nullptr;
        RescheduleWheelReminder = nullptr;
    }
};
