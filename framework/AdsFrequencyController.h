#pragma once
// Whether interstitials and banners may be shown. For now only the first-run
// stamp of Init; the thresholds stay 0 until the rules are filled in.
// Kept across scene loads; the first instance wins.
#include "engine/core/Component.h"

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

    bool initialized = false;

private:
    static inline AdsFrequencyController* instance = nullptr;
};
