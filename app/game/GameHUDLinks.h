#pragma once
// The HUD's reach into the table scene's controller, the saved match, the
// view settings, remote values, analytics, attribution and the calendar.
// The popup calls keep IHUDLinks' defaults (the scene's PopUpManager). Every
// call looks its target up when it runs and is skipped (logged) when the
// scene has no such piece.
#include <string>

#include "screens/HUDLinks.h"

namespace Quenbrook::Links {

class GameHUDLinks : public Controllers::IHUDLinks {
public:
    bool ShowInterstitial() override;
    void ShowRewarded() override;
    void IntializeBannerAds() override;
    void ShowBanner() override;
    bool NetworkReachable() override;

    bool HasHint() override;
    void ShowStencil(const Utilites::DateTime& date) override;
    void HideStencil() override;
    void OnAuto() override;
    void RecheckAutoComplete() override;
    void ContinueDropEffect() override;
    void SaveInventory(int undo, int hints) override;
    void ClearAllDataCard(bool resetGameData) override;
    void EnablePowerUps(bool status) override;
    void AddHintUsed() override;
    void AddUndoUsed() override;
    void ResetWandAndShuffleUsed() override;
    void MoveToTargetSubject() override;
    void UpdateViewSettings() override;
    void SetWastePileTransform(bool isOneCard) override;
    void SetOpenCardRange(float range) override;
    void HideEventBackground() override;
    void ShowMapEvent() override;

    int getFTUXUnskippableDecks() override;
    int getEventLevel() override;
    int getDCLevel() override;
    void AnalyticsDCGameLost(int moves, int score, bool isGameWin) override;
    void SetCrashLevelProp(const std::string& text) override;
    void AttributionDecksTurn(int count, bool isGameWin) override;
    void ShowAvatarIsUnlocked() override;
    void CheckReview() override;
    void CreateCurrentMonthYear(int year, int month) override;
    std::string SelectedNextDate(const Utilites::DateTime& date, bool forward) override;
    bool EventGraphicsUpdated() override;
    std::string WebHost() override;
};

}  // namespace Quenbrook::Links
