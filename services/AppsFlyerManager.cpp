/*
 * Passes the game's progress events to the attribution SDK and logs what the SDK reports back. One
 * instance survives scene changes: it takes its settings in the constructor, claims the shared
 * instance pointer in Awake and brings the SDK up in Start. The Attribution... methods turn their
 * arguments into text pairs and send them at once, and those that report a level read it from
 * GameData at the moment of the call. The on... callbacks can arrive only if the settings ask for
 * conversion data, since otherwise no listener is handed over.
 */
#include "services/AppsFlyerManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Json.h"
#include "rules/state/GameData.h"

namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

// Spelled out because std::to_string would turn a bool into "1" or "0".
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// One-based, while DeckIndexText sends the same counter as it stands: levelReached 4 gives level
// "5" and deck index "4". Both follow the counter live, so an event sent after it has advanced
// reports the next level.
std::string LevelText() {
    return std::to_string(Quenbrook::Utilites::GameData::Instance().levelReached + 1);
}
std::string DeckIndexText() {
    return std::to_string(Quenbrook::Utilites::GameData::Instance().levelReached);
}

// The data is parsed as the service hands it over; nothing reads it further.
std::map<std::string, std::string> ParseData(const std::string& text) {
    std::map<std::string, std::string> table;
    auto doc = engine::json::Parse(text, "conversion data");
    // Text that fails to parse, or whose top level is not an object, yields an empty table.
    if (!doc || !doc->is_object()) return table;
    // Strings are stored without their quotes; other values, nested objects included, are kept as
    // JSON text.
    for (auto it = doc->begin(); it != doc->end(); ++it)
        table[it.key()] = it->is_string() ? it->get<std::string>() : engine::json::Dump(*it);
    return table;
}

}  // namespace

AppsFlyerManager::AppsFlyerManager() {
    const auto& s = platform::Attribution::Settings();
    devKey = s.devKey;
    appID = s.appId;
    isDebug = s.isDebug;
    getConversionData = s.getConversionData;
}

void AppsFlyerManager::Awake() {
    // A second instance removes its whole game object and leaves the first in charge.
    if (instance_ && instance_ != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AppsFlyerManager::Start() {
    // Keeps a duplicate turned away in Awake from initialising the SDK again.
    if (instance_ != this) return;
    // The debug flag and the keys go in before StartSDK.
    platform::Attribution::SetIsDebug(isDebug);
    platform::Attribution::InitSDK(devKey, appID, getConversionData ? this : nullptr);
    platform::Attribution::StartSDK();
}

void AppsFlyerManager::OnDestroy() {
    platform::Attribution::RemoveListener(this);
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (instance_ == this) instance_ = nullptr;
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    spdlog::info("AppsFlyer didReceiveConversionData: {}", conversionData);
    (void)ParseData(conversionData);
}
void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    spdlog::info("AppsFlyer didReceiveConversionDataWithError: {}", error);
}
void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    spdlog::info("AppsFlyer onAppOpenAttribution: {}", attributionData);
    (void)ParseData(attributionData);
}
void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    spdlog::info("AppsFlyer onAppOpenAttributionFailure: {}", error);
}

void AppsFlyerManager::AttributionDecksTurn(int times, bool isGameWon) {
    platform::Attribution::SendEvent("af_deck_turns_count",
                                     Values{{"af_number_of_times", std::to_string(times)},
                                            {"af_level", LevelText()},
                                            {"af_deck_configuration_index", DeckIndexText()},
                                            {"af_success", TrueFalse(isGameWon)}});
}

void AppsFlyerManager::AttributionStartingStreak(int streak) {
    platform::Attribution::SendEvent("af_starting_streak",
                                     Values{{"af_streak_count", std::to_string(streak)},
                                            {"af_level", LevelText()},
                                            {"af_deck_configuration_index", DeckIndexText()}});
}

void AppsFlyerManager::AttributionLevelReached(bool isGameWon) {
    platform::Attribution::SendEvent("af_level_achieved",
                                     Values{{"af_level", LevelText()}, {"af_success", TrueFalse(isGameWon)}});
}

void AppsFlyerManager::AttributionStatsCount(int moves, int score, int time, bool isGameWon) {
    platform::Attribution::SendEvent("af_player_stats",
                                     Values{{"af_moves", std::to_string(moves)},
                                            {"af_score", std::to_string(score)},
                                            {"af_time", std::to_string(time)},
                                            {"af_level", LevelText()},
                                            {"af_deck_configuration_index", DeckIndexText()},
                                            {"af_success", TrueFalse(isGameWon)}});
}

// Here af_success carries the word "success", not True or False, and no level goes with it.
void AppsFlyerManager::AttributionTutorialCompleted() {
    platform::Attribution::SendEvent("af_tutorial_completion", Values{{"af_success", "success"}});
}
