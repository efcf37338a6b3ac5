/*
 * Keeps five counters in memory and mirrors them as wrapped numbers inside one preference string.
 * Load unpacks the string, UpdateStats changes one counter, and Save packs all five again. The
 * rules reach the counters through reports_, which Awake registers and OnDestroy withdraws; its
 * getters go through Loaded, so a read before Start loads the record first.
 */
#include "progression/StatsManager.h"

#include <spdlog/spdlog.h>

#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/context/RulesContext.h"
#include "rules/state/JsonHelper.h"
#include "rules/state/RecordJson.h"

namespace Quenbrook::Managers {

using Utilites::JsonHelper;
namespace record_json = Utilites::record_json;

namespace {

// One member: the int inside {"private_ad":n}; 0 for an absent member.
int ReadMember(const std::string& text, const char* name) {
    // An absent member is ordinary, so it skips the parser and its warning.
    if (text.empty()) return 0;
    try {
        return JsonHelper::FromJsonSingle<int>(text);
    } catch (const std::exception& e) {
        spdlog::warn("PlayerStats: {} \"{}\" is not a wrapped number ({}); reading 0", name, text, e.what());
        return 0;
    }
}

int SaturatingAdd(int a, int b) {
    // The 64-bit sum cannot overflow, so 2147483647 + 1 stays at 2147483647 rather than wrapping
    // to a negative count.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

StatsManager& StatsManager::Instance() {
    // An instance already being destroyed is passed over. A component found by the search is
    // stored, so later calls need no search.
    if (instance_ && !instance_->IsDestroying()) return *instance_;
    if (auto* found = engine::GameObject::FindObjectOfType<StatsManager>(true)) {
        instance_ = found;
        return *found;
    }
    throw std::runtime_error("StatsManger not found");
}

void StatsManager::Awake() {
    instance_ = this;
    // The context keeps the address of a member of this component, so OnDestroy has to withdraw it
    // before the memory goes.
    RulesContext::Current().statsService = &reports_;
}

void StatsManager::OnDestroy() {
    // Both pointers are cleared only while they still lead here, so a newer instance that has
    // registered keeps its place.
    if (instance_ == this) instance_ = nullptr;
    auto& context = RulesContext::Current();
    if (context.statsService == &reports_) context.statsService = nullptr;
}

void StatsManager::Start() {
    // Reads again even if an earlier update has loaded the record; nothing is lost, because
    // UpdateStats saves each change at once.
    Load();
}

StatsManager& StatsManager::Loaded() {
    if (!loaded_) Load();
    return *this;
}

std::string StatsManager::RecordText(const StatsData& data) {
    return record_json::Dump(record_json::Write(data));
}

std::optional<StatsManager::StatsData> StatsManager::ParseRecord(const std::string& text) {
    try {
        const auto j = record_json::Json::parse(text);
        StatsData data;
        record_json::Read(j, data, kKey);
        return data;
    } catch (const std::exception& e) {
        spdlog::warn("PlayerStats record is not readable ({}); reading zeros", e.what());
        return std::nullopt;
    }
}

void StatsManager::Load() {
    // Set even when the text turns out unreadable, so a bad record is not parsed and logged again
    // on each access.
    loaded_ = true;
    const std::string text = engine::PlayerPrefs::GetString(kKey);
    if (text.empty()) {
        moves = topScore = gamesPlayed = gamesWon = shortestTime = 0;
        Save();
        return;
    }
    auto data = ParseRecord(text);
    // An unreadable record becomes five empty members, which ReadMember turns into zeros.
    statsData = data ? *data : StatsData{};
    moves = ReadMember(statsData.movesData, "movesData");
    topScore = ReadMember(statsData.topScoreData, "topScoreData");
    gamesPlayed = ReadMember(statsData.gamesPlayedData, "gamesPlayedData");
    gamesWon = ReadMember(statsData.gamesWonData, "gamesWonData");
    shortestTime = ReadMember(statsData.shortestTimeData, "shortestTimeData");
}

void StatsManager::Save() {
    // The members are rebuilt from the ints, so a text that could not be read is replaced here as
    // well.
    statsData.movesData = JsonHelper::ToJson(moves);
    statsData.topScoreData = JsonHelper::ToJson(topScore);
    statsData.gamesPlayedData = JsonHelper::ToJson(gamesPlayed);
    statsData.gamesWonData = JsonHelper::ToJson(gamesWon);
    statsData.shortestTimeData = JsonHelper::ToJson(shortestTime);
    engine::PlayerPrefs::SetString(kKey, RecordText(statsData));
}

void StatsManager::UpdateStats(StatType statsType, int value) {
    // Counts are added to, so the stored values must be in memory: with 40 games stored, adding 1
    // has to save 41, not 1.
    if (!loaded_) Load();
    switch (statsType) {
        case StatType::moves:
            moves = value;
            break;
        case StatType::topScore:
            topScore = value;
            break;
        case StatType::gamesPlayed:
            gamesPlayed = SaturatingAdd(gamesPlayed, value);
            break;
        case StatType::gamesWon:
            gamesWon = SaturatingAdd(gamesWon, value);
            break;
        case StatType::shortestTime:
            shortestTime = value;
            break;
        default:
            break;
    }
    Save();
}

void StatsManager::ResetAllStats() {
    // The old record need not be read first, since Save overwrites it completely.
    loaded_ = true;
    moves = topScore = gamesPlayed = gamesWon = shortestTime = 0;
    Save();
}

}  // namespace Quenbrook::Managers
