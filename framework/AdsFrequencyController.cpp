/*
 * Gates interstitials and banners by comparing saved player progress with thresholds from remote
 * configuration. Init must run first, since it stamps the first day and loads the thresholds. Both
 * queries then go through Allowed, which reads GameData afresh on each call, so an answer can
 * change during a session as decks are dealt.
 */
#include "framework/AdsFrequencyController.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/RemoteConfig.h"
#include "rules/state/GameData.h"

namespace {

using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

int RemoteInt(const char* key, int fallback) {
    const platform::ConfigValue value = platform::RemoteConfig::GetValue(key);
    // A Static source means the service has no value for the key, so the caller's default applies;
    // a configured 0 is still honoured.
    if (value.Source() == platform::ValueSource::Static) return fallback;
    return platform::NarrowToInt32(value.LongValue());
}

// Digits at [pos, pos + count) of `text`, or -1.
int Digits(const std::string& text, std::size_t pos, std::size_t count) {
    if (text.size() < pos + count) return -1;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        // The cast matters because isdigit is undefined for negative char values, which non-ASCII
        // bytes can produce.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

}  // namespace

void AdsFrequencyController::Awake() {
    if (instance && instance != this) {
        // A later duplicate removes itself and returns before it can replace the first instance or
        // be marked persistent.
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AdsFrequencyController::OnDestroy() {
    // The check keeps a dying duplicate from clearing the pointer to the surviving instance.
    if (instance == this) instance = nullptr;
}

void AdsFrequencyController::Init() {
    auto& data = GameData::Instance();
    // An empty stamp marks a first run. The counters restart with it so that days and decks are
    // measured from the same moment.
    if (data.FirstDay.empty()) {
        data.FirstDay = DateTime::Now().ToString();
        data.NewGamesCount = 0;
        data.NewDecksCount = 0;
        data.LastDeckData.clear();
    }
    InitAdsFrequency();
    initialized = true;
}

void AdsFrequencyController::InitAdsFrequency() {
    interstitial_every_x_new_games = RemoteInt("interstitial_every_x_new_games", 0);
    interstitial_skip_first_x_decks = RemoteInt("interstitial_skip_first_x_decks", 0);
    interstitial_skip_first_x_days = RemoteInt("interstitial_skip_first_x_days", 0);
    // The session defaults are 1, not 0, so without remote values the first session shows no ads.
    interstitial_skip_first_x_sessions = RemoteInt("interstitial_skip_first_x_sessions", 1);
    banner_skip_first_x_decks = RemoteInt("banner_skip_first_x_decks", 0);
    banner_skip_first_x_days = RemoteInt("banner_skip_first_x_days", 0);
    banner_skip_first_x_sessions = RemoteInt("banner_skip_first_x_sessions", 1);
}

bool AdsFrequencyController::Allowed(int skipDays, int skipDecks, int skipSessions) {
    const auto& data = GameData::Instance();
    const DateTime first = Converter(data.FirstDay);
    // Whole elapsed days, not calendar days: 47 hours is 169200 / 86400 = 1, which a skip of 2
    // still blocks, while 48 hours passes.
    const long long days = (DateTime::Now() - first).count() / 86400;
    if (days < skipDays) return false;
    // Decks and sessions must exceed their thresholds, so even a skip of 0 needs one deck dealt.
    if (data.NewDecksCount <= skipDecks) return false;
    return data.UserSessionCount > skipSessions;
}

bool AdsFrequencyController::IsInterstitialAdsAllowed() const {
    return Allowed(interstitial_skip_first_x_days, interstitial_skip_first_x_decks,
                   interstitial_skip_first_x_sessions);
}

bool AdsFrequencyController::IsBannerAdsAllowed() const {
    return Allowed(banner_skip_first_x_days, banner_skip_first_x_decks, banner_skip_first_x_sessions);
}

DateTime AdsFrequencyController::Converter(const std::string& date) {
    if (date.empty()) return DateTime::MinValue();
    // Fields sit at fixed offsets, one position apart for each separator; the separators
    // themselves are not checked.
    const int day = Digits(date, 0, 2), month = Digits(date, 3, 2), year = Digits(date, 6, 4);
    const int hour = Digits(date, 11, 2), minute = Digits(date, 14, 2), second = Digits(date, 17, 2);
    if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || second < 0) {
        spdlog::warn("Ads: first-day stamp \"{}\" is unreadable; counted as the minimum date", date);
        return DateTime::MinValue();
    }
    // Digits alone do not make a date: month 13 gets this far and must be rejected here. The
    // minimum date then makes the elapsed days so large that the day threshold no longer holds ads
    // back.
    if (auto t = DateTime::TryFromYmd(year, month, day, hour, minute, second)) return *t;
    spdlog::warn("Ads: first-day stamp \"{}\" is no date; counted as the minimum date", date);
    return DateTime::MinValue();
}
