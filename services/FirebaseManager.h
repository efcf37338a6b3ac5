#pragma once
// The game's facade over remote configuration, analytics and the crash
// reporter. A scene component kept across scene loads: the first instance
// keeps `instance`, a later one destroys its own object at once.
//
// Start-up chain, each step on the main thread once the previous service call
// answers: dependency check (first frame) -> InitializeFirebase ->
// InitRemoteConfig -> FetchDataAsync -> FetchComplete. The boot waits on
// `firebaseInitialized` and then `firebaseRemoteConfigInitialized`.
//
// The in-code defaults are registered as soon as the instance wakes, and a
// failed dependency check still raises both flags (with the defaults, or the
// values activated in an earlier run, serving), so nothing waits forever.
//
// Getters read the service on every call. Analytics and crash-key calls are
// fire-and-forget; it also serves the rules core as its analytics sink.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "platform/Dependencies.h"
#include "platform/RemoteConfig.h"
#include "rules/context/IAnalyticsReports.h"
#include "rules/state/DateTime.h"

namespace Quenbrook::Managers::Analytics {

class FirebaseManager : public engine::Component, public Interfaces::IAnalyticsReports {
public:
    static inline FirebaseManager* instance = nullptr;

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;
    bool firebaseRemoteConfigInitialized = false;

    enum class KeyType { Int, Bool, Text };
    struct RemoteKey {
        std::string key;
        KeyType type;
        nlohmann::json defaultValue;
    };
    // Every remote key with its in-code default, in registration order.
    static const std::vector<RemoteKey>& RemoteKeys();

    void Awake() override;
    void Start() override;  // the first-frame handler: starts the chain
    void OnDestroy() override;

    void InitializeFirebase();
    void InitRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(const platform::FetchTask& task);

    // --- remote values ---
    int GetCustomSession();
    int GetNatveSession();
    bool GetCardDrawOption();
    std::string getAndroidLatestVersion();
    bool getGameUpdateModeForced();
    bool GetEnableTutorialMode();
    bool getIsWandEnabled();
    bool getIsShuffleEnabled();
    int getShuffleUseMode();
    int getWandUseMode();
    int GetDisplayPowerUpLimit();
    bool getEventStatus();
    int getDCLevel();
    int getEventLevel();
    int GetWandPrice();
    int GetShufflePrice();
    std::string getLevelProgressionFormula();
    int getWheelRespinCost();
    int getRespinRewardMultiplier();
    std::string getWheelSpinReward();
    int getWheelRespinMethod();
    std::string getWheelReSpinReward();
    int getMaxWheelSpins();
    int getWheelSpinCooldown();
    int getWheelSpinUnlockLevel();
    std::string getDailyBonusReward();
    int getDailySpinUnlockLevel();
    int getDefaultLoadScene();
    int getInterstitialSkipFirstXDays();
    int getInterstitialSkipFirstXDecks();
    int getInterstitialSkipFirstXSessions();
    int getInterstitialEveryXNewGames();
    int getBannerSkipFirstXDays();
    int getBannerSkipFirstXDecks();
    int getBannerSkipFirstXSessions();
    int getEnableUpcomingEventNotification();
    int getFTUXUnskippableDecks();
    bool getPowerupActivationFallbackRewardedAds();
    int getDailyBonusTutorialMode();
    int getWheelSpinTutorialMode();
    int getDailyChallengeTutorialMode();
    int getEventTutorialMode();
    bool getWheelRespinActivationFallbackAds();
    int getNewBestMovesReward();
    int getNewBestScoreReward();
    int getNewBestTimeReward();
    int getSuccessfullCompletionOfDeckReward();

    // First day (00:00) of the month two months before the current local month.
    Utilites::DateTime GetStartingDCDate();
    // daily_challenge_ending at 00:00; text that is not a valid yyyyMMdd date
    // answers the default's day (30 March 2023) with a log line.
    Utilites::DateTime GetEndingDCDate();

    // --- analytics (names and parameters fixed by the event table) ---
    void AnalyticsRegularGameStarted();
    void AnalyticsRegularGameCompleted() override;
    void AnalyticsNoOfMoves(int moves) override;
    void AnalyticsNoOfMovesIncomplete(int moves) override;
    void AnalyticsAVGTime(int time) override;
    void AnalyticsAVGTimeIncomplete(int time) override;
    void AnalyticsAVGAttempts(int attempts);
    void AnalyticsDCGameStarted();
    void AnalyticsDCGameWon() override;
    void AnalyticsAVGDCNoOfMoves(int moves) override;
    void AnalyticsAVGDCNoOfMovesIncomplete(int moves) override;
    void AnalyticsAVGDCTime(int time) override;
    void AnalyticsAVGDCTimeIncomplete(int time) override;
    void AnalyticsDCAVGAttempts(int attempts);
    void AnalyticsDCTrophyWon(const std::string& type, const Utilites::DateTime& date);
    void AnalyticsDCGameLost(int moves, int score, bool isGameWon);
    void AnalyticsEventsGameStarted();
    void AnalyticsEventsGameCompleted() override;
    void AnalyticsAVGEventsTime(int time) override;
    void AnalyticsAVGEventsTimeIncomplete(int time) override;
    void AnalyticsAVGEventsNoOfMoves(int moves) override;
    void AnalyticsAVGEventsNoOfMovesIncomplete(int moves) override;
    void AnalyticsEventsAVGAttempts(int attempts);
    void AnalyticsNoPowerUpUsed() override;
    void AnalyticsNoPowerUpUsedIncomplete() override;
    void AnalyticsAVGWandUsed(int times) override;
    void AnalyticsAVGWandUsedIncomplete(int times) override;
    void AnalyticsAVGShuffleUsed(int times) override;
    void AnalyticsAVGShuffleUsedIncomplete(int times) override;
    void AnalyticsUndoUsed(int times) override;
    void AnalyticsUndoUsedIncomplete(int times) override;
    void AnalyticsHintUsed(int times) override;
    void AnalyticsHintUsedIncomplete(int times) override;
    void AnalyticsSessionAttempts(int attempts);
    void AnalyticsSessionDCAttempts(int attempts);
    void AnalyticsSessionGameComplete(int count) override;
    void AnalyticsSessionDCGameComplete(int count) override;
    void AnalyticsSessionAVGMoves(int count) override;
    void AnalyticsSessionAVGTime(int count);
    void AnalyticsMovesPerSession(int session, int moves) override;
    void AnalyticsTimePerSession(int session, int time) override;
    void FtuxLoadingEvent();
    void FtuxGameSceneDisplayedEvent();
    void FtuxDeckStartedEvent();
    void FtuxMovesEvent(int moves) override;
    void FtuxWinningAnimationStartedEvent();
    void FtuxWinningPopupDisplayedEvent();
    void InterstitialAdStartedEvent();
    void InterstitialAdDismissedEvent();
    void AnalyticsDailyBonusUsed();
    void AnalyticsWheelSpin();
    void AnalyticsWheelRespin();
    void ReportErrorLogs(const std::string& log, int index, const std::string& configuration,
                         const std::string& card) override;

    // --- crash-report keys ---
    void SetCrashLevelProp(const std::string& text) override;
    void SetCrashMovesProp(const std::string& text) override;
    void SetCrashScoreProp(const std::string& text) override;

private:
    static std::vector<std::pair<std::string, nlohmann::json>> DefaultsTable();
    int Int(const char* key) const;
    bool Bool(const char* key) const;
    std::string Text(const char* key) const;
    void Family(const char* eventsName, const char* dcName, const char* regularName, const int* count);

    bool chainStarted_ = false;
};

}  // namespace Quenbrook::Managers::Analytics
