/*
 * Answers lookups of remote values by two routes. The functions named after a value use
 * FirebaseManager's getters while its instance exists, and otherwise read the default listed in
 * RemoteKeys(). IntOf, BoolOf and TextOf pass that instance by and ask platform::RemoteConfig
 * directly, with the same list behind them. Nothing is cached here, so each call asks again.
 */
#include "progression/ProgressionRemote.h"

#include "engine/io/Json.h"
#include "platform/RemoteConfig.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Progression {

using Managers::Analytics::FirebaseManager;

namespace {

// The result points into the list from RemoteKeys(), so that list must outlive its use; null means
// an unknown key.
const nlohmann::json* DefaultOf(const std::string& key) {
    for (const auto& k : FirebaseManager::RemoteKeys())
        if (k.key == key) return &k.defaultValue;
    return nullptr;
}

// Static marks a key the store holds no value for; every other source counts as held.
bool Registered(const std::string& key) {
    return platform::RemoteConfig::GetValue(key).Source() != platform::ValueSource::Static;
}

}  // namespace

int ProgressionRemote::IntOf(const std::string& key, int fallback) {
    if (Registered(key)) return platform::NarrowToInt32(platform::RemoteConfig::GetValue(key).LongValue());
    const nlohmann::json* v = DefaultOf(key);
    // The fallback also applies when a default exists but does not read as an int.
    return v ? engine::json::As<int>(*v).value_or(fallback) : fallback;
}

bool ProgressionRemote::BoolOf(const std::string& key) {
    if (Registered(key)) return platform::RemoteConfig::GetValue(key).BooleanValue();
    const nlohmann::json* v = DefaultOf(key);
    // Only a JSON boolean counts: a default of 1 or "true" gives false, as does an unknown key.
    return v && v->is_boolean() && v->get<bool>();
}

std::string ProgressionRemote::TextOf(const std::string& key) {
    if (Registered(key)) return platform::RemoteConfig::GetValue(key).StringValue();
    return DefaultText(key);
}

int ProgressionRemote::DefaultInt(const std::string& key) {
    const nlohmann::json* v = DefaultOf(key);
    if (!v) return 0;
    return engine::json::As<int>(*v).value_or(0);
}

std::string ProgressionRemote::DefaultText(const std::string& key) {
    const nlohmann::json* v = DefaultOf(key);
    if (!v) return {};
    // A default that is not a string comes back as its JSON text, so the number 15 gives "15".
    return v->is_string() ? v->get<std::string>() : engine::json::Dump(*v);
}

std::string ProgressionRemote::LevelProgressionFormula() {
    if (auto* fm = FirebaseManager::instance) return fm->getLevelProgressionFormula();
    return DefaultText("LevelProgressionFormula");
}
int ProgressionRemote::SuccessfulDeckReward() {
    if (auto* fm = FirebaseManager::instance) return fm->getSuccessfullCompletionOfDeckReward();
    return DefaultInt("successful_completion_of_deck_reward");
}
int ProgressionRemote::NewBestScoreReward() {
    if (auto* fm = FirebaseManager::instance) return fm->getNewBestScoreReward();
    return DefaultInt("new_best_score_reward");
}
int ProgressionRemote::NewBestMoveReward() {
    if (auto* fm = FirebaseManager::instance) return fm->getNewBestMovesReward();
    return DefaultInt("new_best_moves_reward");
}
int ProgressionRemote::NewBestTimeReward() {
    if (auto* fm = FirebaseManager::instance) return fm->getNewBestTimeReward();
    return DefaultInt("new_best_time_reward");
}
int ProgressionRemote::WandPrice() {
    if (auto* fm = FirebaseManager::instance) return fm->GetWandPrice();
    return DefaultInt("wand_powerup_price");
}
int ProgressionRemote::ShufflePrice() {
    if (auto* fm = FirebaseManager::instance) return fm->GetShufflePrice();
    return DefaultInt("shuffle_powerup_price");
}

}  // namespace Quenbrook::Progression
