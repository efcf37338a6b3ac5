#pragma once
// What the HUD asks of the subsystems it cannot link against: the popup
// registry, the ads facade, the table's controller extras (power-ups, saved
// match, view settings), remote values, reports, the calendar and the event
// controller. The HUD holds no pointer into those classes; the scene (or the
// app) binds one implementation with HUDLinks::Bind and every call goes
// through it. Unbound calls do nothing and answer "no ad", "no hint", the
// in-code remote defaults, so a scene with a missing piece keeps working.
#include <functional>
#include <string>

#include "rules/state/DateTime.h"

namespace Quenbrook::Controllers {

class IHUDLinks {
public:
    virtual ~IHUDLinks() = default;

    // --- ads facade (KSMediationBehaviour) ---
    // True when an interstitial is being shown; its close or show failure must
    // then call HUDController::OnInterstitialFinished().
    virtual bool ShowInterstitial() { return false; }
    // The reward event must call HUDController::OnRewardEarned().
    virtual void ShowRewarded() {}
    virtual void IntializeBannerAds() {}
    virtual void ShowBanner() {}
    virtual bool NetworkReachable() { return false; }

    // --- popup registry: by default the scene's PopUpManager, skipped when it has none ---
    virtual void ShowNewGame();
    virtual void CloseNewGame();
    virtual void ShowRestart();
    virtual void CloseRestart();
    virtual void CloseNoHintsLeft();
    virtual void ShowNoHintsLeft();
    virtual void CloseWin();
    virtual void ShowResumeGame();
    // Closes the resume popup; `onClosed` runs when it has closed (at once without a registry).
    virtual void CloseResumeGame(std::function<void()> onClosed);
    virtual void CloseMapEvent();
    virtual void ShowMapEvent();
    virtual void ShowDailyChallenge();
    virtual void CloseDailyChallenge();
    virtual void ShowAddHint();
    virtual void ShowAddUndo();
    virtual void CloseAddHint();
    virtual void CloseAddUndo();
    virtual void ShowSettings();
    virtual void CloseSettings();
    virtual void CloseRestartSettings();
    virtual void CloseAllPopUps();
    virtual void ShowExitGame();
    virtual void ShowWheel();
    virtual void ShowDailyBonus();
    virtual void ShowProfile();
    virtual void SetBGHighlightEffect(int index);
    virtual void SetCardHighlightEffect(int index);
    virtual void SetCardFaceHighlightEffect(int index);
    // True when the popup registry answers the back key itself (then the HUD leaves it alone).
    virtual bool PopUpsHandleBackKey();

    // --- table scene (ViewManager, ViewHelper, ContinueGameMode, PowerUpController, tutorial) ---
    virtual bool HasHint() { return false; }
    virtual void ShowStencil(const Utilites::DateTime&) {}
    virtual void HideStencil() {}
    virtual void OnAuto() {}
    // ViewManager.VisibleButtonComplete routine: re-checks the auto-complete offer after 0.7 s.
    virtual void RecheckAutoComplete() {}
    virtual void ContinueDropEffect() {}
    virtual void SaveInventory(int /*undo*/, int /*hints*/) {}
    virtual void ClearAllDataCard(bool) {}
    virtual void EnablePowerUps(bool) {}
    virtual void AddHintUsed() {}
    virtual void AddUndoUsed() {}
    virtual void ResetWandAndShuffleUsed() {}
    virtual void MoveToTargetSubject() {}
    virtual void UpdateViewSettings() {}
    virtual void SetWastePileTransform(bool /*isOneCard*/) {}
    // ViewHelper.rangeBetweenOpenCard, then UpdateBetweenDistanceRange and SetDistanceBetweenCard(true).
    virtual void SetOpenCardRange(float) {}
    virtual void HideEventBackground() {}

    // --- services (FirebaseManager, AppsFlyerManager, review, tutorials, calendar, events) ---
    virtual int getFTUXUnskippableDecks() { return 5; }
    virtual int getEventLevel() { return 5; }
    virtual int getDCLevel() { return 4; }
    virtual void AnalyticsDCGameLost(int /*moves*/, int /*score*/, bool /*isGameWin*/) {}
    virtual void SetCrashLevelProp(const std::string&) {}
    virtual void AttributionDecksTurn(int /*count*/, bool /*isGameWin*/) {}
    virtual void ShowAvatarIsUnlocked() {}
    virtual void CheckReview() {}
    virtual void CreateCurrentMonthYear(int /*year*/, int /*month*/) {}
    // CalenderController.SelectedNextDate: a "yyyyMMdd" text, empty when no day is found.
    virtual std::string SelectedNextDate(const Utilites::DateTime&, bool /*forward*/) { return {}; }
    // EventController.Instance exists and its art is on screen.
    virtual bool EventGraphicsUpdated() { return false; }
    // "https://host" of the web pages; empty when offline.
    virtual std::string WebHost() { return {}; }
    // Loads a scene by name ("Gameplay" from the home screen's play button).
    virtual void LoadScene(const std::string& name);
    virtual void QuitApplication() {}
};

class HUDLinks {
public:
    static IHUDLinks& Current();
    // Not owned; null restores the do-nothing links.
    static void Bind(IHUDLinks* links);
};

}  // namespace Quenbrook::Controllers
