// FirebaseManager: the remote keys, their in-code defaults and the getters.
#include <spdlog/spdlog.h>

#include <cctype>

#include "engine/io/Json.h"
#include "services/FirebaseManager.h"

namespace Quenbrook::Managers::Analytics {

using Utilites::DateTime;

namespace {

// JSON-text defaults: objects of integer members, in this member order.
std::string JsonText(std::initializer_list<std::pair<const char*, int>> members) {
    // An ordered object keeps insertion order, whereas a plain nlohmann::json object would sort
    // its names and put XPForLevel1 ahead of XPForLevel21Onwards.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [name, value] : members) j[name] = value;
    return engine::json::Dump(j);
}

// Builds a JSON text whose member names are the prefix plus a position counted from 1, so
// Rewards("RewardDay", {10, 12, 15}) gives RewardDay1 = 10, RewardDay2 = 12 and RewardDay3 = 15.
// Moving a value in the list therefore changes the name it is stored under.
std::string Rewards(const char* prefix, std::initializer_list<int> values) {
    // Order matters once there are ten values or more: sorted by name, Reward10 would come between
    // Reward1 and Reward2.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    int i = 1;
    for (int v : values) j[fmt::format("{}{}", prefix, i++)] = v;
    return engine::json::Dump(j);
}

// Used when the remote text is not a usable date. It names the same day as the 20230330 default in
// RemoteKeys, so the two have to be changed together if they are to agree.
DateTime DefaultEndingDCDate() {
    return DateTime::FromYmd(2023, 3, 30);
}

}  // namespace

// Holds the table of keys with their types and in-code defaults. The getters below repeat each key
// as a literal instead of taking it from here, so a renamed key has to be changed in both places;
// the compiler will not notice a mismatch.
const std::vector<FirebaseManager::RemoteKey>& FirebaseManager::RemoteKeys() {
    using K = KeyType;
    // Built on the first call and then shared: the returned reference stays valid until static
    // destruction, and C++ makes that first initialisation thread-safe.
    static const std::vector<RemoteKey> keys = {
        {"custom_review_session", K::Int, 4},
        {"native_review_session", K::Int, 2},
        // Registered as a number, read back as its decimal text.
        {"daily_challenge_ending", K::Text, 20230330},
        {"one_card_draw_option", K::Bool, true},
        {"latest_android_version", K::Text, "1.4.0"},
        {"game_update_mode_forced", K::Bool, false},
        {"enable_tutorial_mode", K::Bool, true},
        {"wand_powerup_enabled", K::Bool, true},
        {"shuffle_powerup_enabled", K::Bool, true},
        {"shuffle_powerup_mode", K::Int, 2},
        {"wand_powerup_mode", K::Int, 2},
        {"display_use_powerup", K::Int, 3},
        {"enable_event", K::Bool, false},
        {"enable_dc_level", K::Int, 4},
        {"enable_event_level", K::Int, 5},
        {"wand_powerup_price", K::Int, 100},
        {"shuffle_powerup_price", K::Int, 150},
        {"LevelProgressionFormula", K::Text,
         JsonText({{"XPForLevel21Onwards", 40},
                   {"XPForLevel11Onwards", 30},
                   {"XPForLevel2Onwards", 20},
                   {"XPForLevel1", 10}})},
        {"respin_cost", K::Int, 50},
        {"respin_reward_multiplier", K::Int, 10},
        {"wheel_spin_rewards", K::Text, Rewards("Reward", {5, 50, 8, 45, 10, 40, 12, 35, 15, 30, 20, 25})},
        {"wheel_respin_method", K::Int, 1},
        {"wheel_respin_rewards", K::Text,
         Rewards("Reward", {50, 500, 80, 450, 100, 400, 120, 350, 150, 300, 200, 250})},
        {"max_wheel_spins", K::Int, 3},
        {"wheel_spin_cooldown_time", K::Int, 1},
        {"wheel_spin_unlock_level", K::Int, 2},
        {"daily_bonus_rewards", K::Text, Rewards("RewardDay", {10, 12, 15, 18, 20, 25, 30})},
        {"daily_bonus_unlock_level", K::Int, 1},
        {"default_load_scene", K::Int, 1},
        {"interstitial_skip_first_x_days", K::Int, 0},
        {"interstitial_skip_first_x_decks", K::Int, 0},
        {"interstitial_skip_first_x_sessions", K::Int, 1},
        {"interstitial_every_x_new_games", K::Int, 0},
        {"banner_skip_first_x_days", K::Int, 0},
        {"banner_skip_first_x_decks", K::Int, 0},
        {"banner_skip_first_x_sessions", K::Int, 1},
        {"enable_upcoming_event_notification", K::Int, 24},
        {"ftux_unskippable_decks", K::Int, 5},
        {"powerup_activation_fallback_rewarded_ads", K::Bool, false},
        {"daily_bonus_tutorial_mode", K::Int, 2},
        {"wheel_spin_tutorial_mode", K::Int, 2},
        {"daily_challenge_tutorial_mode", K::Int, 2},
        {"event_tutorial_mode", K::Int, 2},
        {"wheel_respin_activation_fallback_ads", K::Bool, false},
        {"new_best_moves_reward", K::Int, 5},
        {"new_best_score_reward", K::Int, 5},
        {"new_best_time_reward", K::Int, 5},
        {"successful_completion_of_deck_reward", K::Int, 10},
    };
    return keys;
}

// Pairs each key with its default in table order and leaves the type column out, so the receiver
// sees the value's own JSON type: daily_challenge_ending goes out as a number although its type is
// Text.
std::vector<std::pair<std::string, nlohmann::json>> FirebaseManager::DefaultsTable() {
    std::vector<std::pair<std::string, nlohmann::json>> table;
    for (const auto& k : RemoteKeys()) table.emplace_back(k.key, k.defaultValue);
    return table;
}

// The remote value is read as a long and narrowed to 32 bits through one helper, so the integer
// getters treat an out-of-range value alike.
int FirebaseManager::Int(const char* key) const {
    return platform::NarrowToInt32(platform::RemoteConfig::GetValue(key).LongValue());
}
bool FirebaseManager::Bool(const char* key) const {
    return platform::RemoteConfig::GetValue(key).BooleanValue();
}
// Returns the text as it stands. For keys whose default is built by JsonText or Rewards, the
// caller receives unparsed JSON.
std::string FirebaseManager::Text(const char* key) const {
    return platform::RemoteConfig::GetValue(key).StringValue();
}

int FirebaseManager::GetCustomSession() {
    return Int("custom_review_session");
}
int FirebaseManager::GetNatveSession() {
    return Int("native_review_session");
}
bool FirebaseManager::GetCardDrawOption() {
    return Bool("one_card_draw_option");
}
std::string FirebaseManager::getAndroidLatestVersion() {
    return Text("latest_android_version");
}
bool FirebaseManager::getGameUpdateModeForced() {
    return Bool("game_update_mode_forced");
}
bool FirebaseManager::GetEnableTutorialMode() {
    return Bool("enable_tutorial_mode");
}
bool FirebaseManager::getIsWandEnabled() {
    return Bool("wand_powerup_enabled");
}
bool FirebaseManager::getIsShuffleEnabled() {
    return Bool("shuffle_powerup_enabled");
}
int FirebaseManager::getShuffleUseMode() {
    return Int("shuffle_powerup_mode");
}
int FirebaseManager::getWandUseMode() {
    return Int("wand_powerup_mode");
}
int FirebaseManager::GetDisplayPowerUpLimit() {
    return Int("display_use_powerup");
}
bool FirebaseManager::getEventStatus() {
    return Bool("enable_event");
}
int FirebaseManager::getDCLevel() {
    return Int("enable_dc_level");
}
int FirebaseManager::getEventLevel() {
    return Int("enable_event_level");
}
int FirebaseManager::GetWandPrice() {
    return Int("wand_powerup_price");
}
int FirebaseManager::GetShufflePrice() {
    return Int("shuffle_powerup_price");
}
std::string FirebaseManager::getLevelProgressionFormula() {
    return Text("LevelProgressionFormula");
}
int FirebaseManager::getWheelRespinCost() {
    return Int("respin_cost");
}
// The in-code default of 10 agrees with the two wheel tables, where each respin value is ten times
// the spin value in the same place: 5 and 50, 50 and 500, 8 and 80. No getter multiplies, so
// changing one setting leaves the others as they are.
int FirebaseManager::getRespinRewardMultiplier() {
    return Int("respin_reward_multiplier");
}
std::string FirebaseManager::getWheelSpinReward() {
    return Text("wheel_spin_rewards");
}
int FirebaseManager::getWheelRespinMethod() {
    return Int("wheel_respin_method");
}
std::string FirebaseManager::getWheelReSpinReward() {
    return Text("wheel_respin_rewards");
}
int FirebaseManager::getMaxWheelSpins() {
    return Int("max_wheel_spins");
}
int FirebaseManager::getWheelSpinCooldown() {
    return Int("wheel_spin_cooldown_time");
}
int FirebaseManager::getWheelSpinUnlockLevel() {
    return Int("wheel_spin_unlock_level");
}
std::string FirebaseManager::getDailyBonusReward() {
    return Text("daily_bonus_rewards");
}
int FirebaseManager::getDailySpinUnlockLevel() {
    return Int("daily_bonus_unlock_level");
}
// ServerManager::Boot passes this to ChooseFirstScene, where 2 opens the gameplay scene in the
// first counted session and any other number opens the homepage. Later sessions ignore it.
int FirebaseManager::getDefaultLoadScene() {
    return Int("default_load_scene");
}
int FirebaseManager::getInterstitialSkipFirstXDays() {
    return Int("interstitial_skip_first_x_days");
}
int FirebaseManager::getInterstitialSkipFirstXDecks() {
    return Int("interstitial_skip_first_x_decks");
}
int FirebaseManager::getInterstitialSkipFirstXSessions() {
    return Int("interstitial_skip_first_x_sessions");
}
int FirebaseManager::getInterstitialEveryXNewGames() {
    return Int("interstitial_every_x_new_games");
}
int FirebaseManager::getBannerSkipFirstXDays() {
    return Int("banner_skip_first_x_days");
}
int FirebaseManager::getBannerSkipFirstXDecks() {
    return Int("banner_skip_first_x_decks");
}
int FirebaseManager::getBannerSkipFirstXSessions() {
    return Int("banner_skip_first_x_sessions");
}
int FirebaseManager::getEnableUpcomingEventNotification() {
    return Int("enable_upcoming_event_notification");
}
int FirebaseManager::getFTUXUnskippableDecks() {
    return Int("ftux_unskippable_decks");
}
bool FirebaseManager::getPowerupActivationFallbackRewardedAds() {
    return Bool("powerup_activation_fallback_rewarded_ads");
}
int FirebaseManager::getDailyBonusTutorialMode() {
    return Int("daily_bonus_tutorial_mode");
}
int FirebaseManager::getWheelSpinTutorialMode() {
    return Int("wheel_spin_tutorial_mode");
}
int FirebaseManager::getDailyChallengeTutorialMode() {
    return Int("daily_challenge_tutorial_mode");
}
int FirebaseManager::getEventTutorialMode() {
    return Int("event_tutorial_mode");
}
bool FirebaseManager::getWheelRespinActivationFallbackAds() {
    return Bool("wheel_respin_activation_fallback_ads");
}
int FirebaseManager::getNewBestMovesReward() {
    return Int("new_best_moves_reward");
}
int FirebaseManager::getNewBestScoreReward() {
    return Int("new_best_score_reward");
}
int FirebaseManager::getNewBestTimeReward() {
    return Int("new_best_time_reward");
}
int FirebaseManager::getSuccessfullCompletionOfDeckReward() {
    return Int("successful_completion_of_deck_reward");
}

// Goes to the first of the month before stepping back two months, so the day exists in the target
// month: 30 April becomes 1 April and then 1 February, and 17 January becomes 1 November of the
// year before.
DateTime FirebaseManager::GetStartingDCDate() {
    const DateTime today = DateTime::Today();
    return DateTime::FromYmd(today.Year(), today.Month(), 1).AddMonths(-2);
}

// Accepts eight digits that name a real date, so "20230330" splits into 2023, 03 and 30; anything
// else yields DefaultEndingDCDate.
DateTime FirebaseManager::GetEndingDCDate() {
    const std::string text = Text("daily_challenge_ending");
    // The fixed offsets below need exactly eight characters. The length test also turns away an
    // empty text, for which the loop would find no fault.
    bool digits = text.size() == 8;
    // The unsigned char keeps bytes above 127 from reaching std::isdigit as negative numbers,
    // which is undefined behaviour.
    for (unsigned char c : text) digits = digits && std::isdigit(c);
    if (digits) {
        // With digits only and at most four per part, std::stoi can neither throw nor overflow.
        const int year = std::stoi(text.substr(0, 4));
        const int month = std::stoi(text.substr(4, 2));
        const int day = std::stoi(text.substr(6, 2));
        // Eight digits may still name no day, such as 20230231; then TryFromYmd returns nothing
        // and the code goes on to the warning.
        if (auto date = DateTime::TryFromYmd(year, month, day)) return *date;
    }
    // The calendar asks often: one line per bad text is enough.
    static std::string lastReported;
    // Only the latest bad text is remembered, so a change from one bad text to another is logged,
    // and so is a change back.
    if (text != lastReported) {
        lastReported = text;
        spdlog::warn("daily_challenge_ending \"{}\" is not a yyyyMMdd date; using {}", text,
                     DefaultEndingDCDate().ToString("yyyy-MM-dd"));
    }
    return DefaultEndingDCDate();
}

}  // namespace Quenbrook::Managers::Analytics
