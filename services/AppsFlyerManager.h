#pragma once
// Starts the install-attribution service on its first frame and sends the
// game's attribution events (all values as text). A scene component kept
// across scene loads; the first instance is the one, a later one destroys
// its own object at once, so the service is started once.
//
// devKey, appID, isDebug and getConversionData start from the service's
// settings (platform::Attribution::Settings(): environment or settings file);
// the key is never logged.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "platform/Attribution.h"

class AppsFlyerManager : public engine::Component, public platform::IConversionListener {
public:
    AppsFlyerManager();

    static AppsFlyerManager* Instance() { return instance_; }

    std::string devKey;
    std::string appID;
    bool isDebug = false;
    bool getConversionData = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Conversion-data listener, in the service's slot order.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void AttributionDecksTurn(int times, bool isGameWon);
    void AttributionStartingStreak(int streak);
    void AttributionLevelReached(bool isGameWon);
    void AttributionStatsCount(int moves, int score, int time, bool isGameWon);
    void AttributionTutorialCompleted();

private:
    static inline AppsFlyerManager* instance_ = nullptr;
};
