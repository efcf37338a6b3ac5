#pragma once
// The game controller's reach into the rest of the program: the popup
// registry (experience, level-up, win and feature popups), analytics and
// attribution, the level bar, the daily-challenge calendar and trophies,
// remote values and the developer test deck. The HUD, sound and input-lock
// calls keep the defaults of IViewManagerServices, which already reach the
// scene's pieces. Every call looks its target up when it runs.
#include <functional>
#include <string>

#include "table/ViewManagerServices.h"

namespace Quenbrook::Links {

class ViewManagerLinks : public Managers::IViewManagerServices {
public:
    void HideEventNotification() override;
    void DailyChallengeStencil(bool on, const std::string& date) override;

    void ShowExpGain() override;
    void CloseEXPGain() override;
    void ShowLevelUp() override;
    void ShowWin() override;
    void ShowFeatureUnlocked(const std::string& feature) override;
    void CloseAllPopUps() override;

    void LogEvent(const std::string& name, int value = -1) override;
    void AttributionStartingStreak(int moves) override;

    bool isXPEnoughForNextLevel() override;
    void OnLevelComplete() override;
    bool ShowReviewIfDue(std::function<void()> onClose) override;
    int DeckOpened() override;
    int GetTotalCompletedMonthlyChallenges(const Utilites::DateTime& date) override;
    void CheckRewardStatus(const Utilites::DateTime& date) override;
    void SetEventBackground(bool on) override;
    void PlayMapEvent() override;
    void CheckStuckStatus() override;
    void CheckSendDailyChallengeNotif() override;

    int RemoteInt(const std::string& key, int fallback) override;
    void RequestTestDeck() override;
    bool TestDeckRetrieved() override;
};

}  // namespace Quenbrook::Links
