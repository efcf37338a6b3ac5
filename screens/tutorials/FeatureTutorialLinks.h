#pragma once
// What the feature tutorials ask of subsystems this library cannot link
// against: the remote tutorial modes, the wheel, the daily bonus, the
// calendar, the profile and the scene loader. The app binds one
// implementation with FeatureTutorialLinks::Bind.
//
// Unbound, the modes answer the in-code default 2, and each step action
// that returns false is done by pressing the step's target button itself
// (the spin button spins, the claim button claims ...), so a scene whose
// buttons are wired to their controllers plays the tutorials unchanged.
#include <string>

namespace Quenbrook::Tutorials {

class IFeatureTutorialLinks {
public:
    virtual ~IFeatureTutorialLinks() = default;

    // FirebaseManager: "daily_bonus_tutorial_mode", "wheel_spin_tutorial_mode",
    // "daily_challenge_tutorial_mode", "event_tutorial_mode".
    virtual int RemoteTutorialMode(const std::string& /*key*/) { return 2; }

    // WheelSpinController.Instance.Spin(false).
    virtual bool Spin() { return false; }
    // DailyBonusController.claim().
    virtual bool ClaimDailyBonus() { return false; }
    // CalenderController.instance.OnDCLoadDeck().
    virtual bool LoadDailyChallengeDeck() { return false; }
    // ProfileManager.Instance.UpdateSelectedPlayerProfileIndex(index).
    virtual bool SelectPlayerProfile(int /*index*/) { return false; }
    // ProfileManager.Instance.UpdatePlayerProfile().
    virtual bool ConfirmPlayerProfile() { return false; }

    // SceneLoader.GoBackToGamePlay (the home scene's loader opens the table,
    // the table's opens the home screen) and SceneLoader.LoadGameplay.
    // Unbound: HUDLinks::LoadScene of the other scene / of "Gameplay".
    virtual void GoBackToGamePlay(bool fromTable);
    virtual void LoadGameplay();
};

class FeatureTutorialLinks {
public:
    static IFeatureTutorialLinks& Current();
    // Not owned; null restores the defaults.
    static void Bind(IFeatureTutorialLinks* links);
};

}  // namespace Quenbrook::Tutorials
