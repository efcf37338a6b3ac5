#pragma once
// What the game controller asks of the HUD, the popups, sound, the input
// lock and the later subsystems (levels, calendar, events, review, analytics,
// attribution, remote values). The defaults reach the pieces that exist
// (SoundsManger, UtilityCanvas, HUDController); everything else does nothing,
// so the table plays on when a subsystem is not wired. The scene (or a test)
// sets ViewManager::services to a fuller implementation.
#include <functional>
#include <string>

#include "rules/state/DateTime.h"

namespace Quenbrook::Managers {

class IViewManagerServices {
public:
    virtual ~IViewManagerServices() = default;

    // --- HUD ---
    virtual void ResetStatusBars();
    virtual void VisibleButtonComplete(bool visible);
    virtual void VisibleButtonsAction(bool visible, bool allowInput);
    virtual void SwapPowerUpsPositionToLeft(bool left);
    // The power-up buttons back in their right-hand group.
    virtual void ResetPowerUpsButton();
    virtual void HideEventNotification() {}
    virtual void updateInventory();
    virtual void updateInventoryContinue(int undo, int hints);
    virtual void CheckSkippableDecksAllow();
    // The HUD's message layer: the text fades in over 1 s, stays 2 s, fades out over 4 s.
    virtual void ShowHudMessage(const std::string& text);
    // The table view's daily-challenge stencil with its date text ("MM/dd/yyyy"), or off.
    virtual void DailyChallengeStencil(bool /*on*/, const std::string& /*date*/) {}
    // Win animation: the number of animations, one switched on or off, and the HUD fades.
    virtual int WinAnimationCount();
    virtual void SetWinAnimation(int index, bool on);
    virtual void FadeGameItems(bool fade);
    virtual void FadeDailyChallengeStamp(bool fade);
    virtual void FadeBottomHud(bool fade);
    // The win animation lays the piles out right-handed for a while; the player's choice is untouched.
    virtual void SuspendLeftHand(bool suspend);
    virtual bool CheckCompleteChallenges(const std::string& date);
    virtual void CheckDailyChallengeAvailable();
    // HUDController.OnDailyChallengePressed (offers an interstitial first).
    virtual void HudDailyChallengePressed();

    // --- popups ---
    virtual void ShowExpGain() {}
    virtual void CloseEXPGain() {}
    virtual void ShowLevelUp() {}
    virtual void ShowWin() {}
    // "wheel", "dailyBonus", "dailyChallenge", "event".
    virtual void ShowFeatureUnlocked(const std::string& /*feature*/) {}
    virtual void CloseAllPopUps() {}

    // --- sound (SoundSettings clip names: "newGame", "invalidMove", ...) ---
    virtual void PlaySound(const std::string& clip, float delay = 0);
    virtual void StopAllOneShotAudio();
    virtual void StopLoopingSound();
    virtual void resetConsecutiveFoundationDrop();

    // --- input lock ---
    virtual void BlockAllInputs();
    virtual void UnBlockAllInputs();
    virtual void ShowWinAnimSkipScreen();
    virtual void CloseWinAnimSkipScreen();

    // --- reports ---
    // An analytics event by name; `value` < 0 sends it without a parameter.
    virtual void LogEvent(const std::string& /*name*/, int /*value*/ = -1) {}
    virtual void AttributionStartingStreak(int /*moves*/) {}

    // --- levels, review, calendar, events, power-ups ---
    virtual bool isXPEnoughForNextLevel() { return false; }
    virtual void OnLevelComplete() {}
    // Shows the review prompt when due and answers true; `onClose` then runs when it closes.
    virtual bool ShowReviewIfDue(std::function<void()> /*onClose*/) { return false; }
    virtual int DeckOpened() { return -1; }
    virtual int GetTotalCompletedMonthlyChallenges(const Utilites::DateTime&) { return 0; }
    virtual void CheckRewardStatus(const Utilites::DateTime&) {}
    virtual void SetEventBackground(bool /*on*/) {}
    virtual void PlayMapEvent() {}
    virtual void CheckStuckStatus() {}
    virtual void CheckSendDailyChallengeNotif() {}

    // --- remote values and the developer test deck ---
    virtual int RemoteInt(const std::string& /*key*/, int fallback) { return fallback; }
    virtual void RequestTestDeck() {}
    virtual bool TestDeckRetrieved() { return true; }
};

// The services used when the scene sets none.
IViewManagerServices& DefaultViewManagerServices();

}  // namespace Quenbrook::Managers
