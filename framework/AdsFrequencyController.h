#pragma once
// Whether interstitials and banners may be shown at all: remote thresholds on
// the days since the first run, the new deals dealt and the app sessions.
// Init (once, from the boot) stamps GameData.FirstDay on a first run and
// copies the thresholds; they hold until the next app start. Until then every
// threshold is 0. Kept across scene loads; the first instance wins.
//
// The thresholds are read from the remote-configuration service
// (platform::RemoteConfig) under their own key names; a key with no value
// there reads as the in-code default below.
#include <string>

#include "engine/core/Component.h"
#include "rules/state/DateTime.h"

class AdsFrequencyController : public engine::Component {
public:
    static AdsFrequencyController* Instance() { return instance; }

    int interstitial_every_x_new_games = 0;
    int interstitial_skip_first_x_decks = 0;
    int interstitial_skip_first_x_days = 0;
    int interstitial_skip_first_x_sessions = 0;
    int banner_skip_first_x_decks = 0;
    int banner_skip_first_x_days = 0;
    int banner_skip_first_x_sessions = 0;

    void Awake() override;
    void OnDestroy() override;

    // Once per app start, from the boot: stamps GameData.FirstDay on a first
    // run (and clears the deal counters), then copies the thresholds.
    void Init();
    void InitAdsFrequency();

    bool IsInterstitialAdsAllowed() const;
    bool IsBannerAdsAllowed() const;

    // A first-day stamp "dd/MM/yyyy HH:mm:ss tt" read by character positions
    // (the designator is ignored); empty or unreadable: the minimum date.
    static Quenbrook::Utilites::DateTime Converter(const std::string& date);

    bool initialized = false;

private:
    static bool Allowed(int skipDays, int skipDecks, int skipSessions);
    static inline AdsFrequencyController* instance = nullptr;
};
