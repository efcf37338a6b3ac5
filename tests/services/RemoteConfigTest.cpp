/*
 * Checks which value each FirebaseManager getter answers, depending on where remote config comes
 * from: an HTTP address, the shipped file, values activated in an earlier run, or the built-in
 * defaults. A test prepares the source, calls Boot to configure the services and wait for the
 * manager, then reads the getters. Restart imitates a new process by resetting memory while the
 * folders on disk stay, which lets stored values be told from live ones. The source must be in
 * place before Boot, because the fetch happens during start-up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "services/FirebaseManager.h"
#include "services/Services.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Quenbrook::Managers::Analytics::FirebaseManager;
using Quenbrook::Utilites::DateTime;
using FM = FirebaseManager;

// Has no SetUp of its own: tests choose their source first and then start the manager through
// Boot, some of them several times.
class RemoteConfigTest : public ServicesTest {
protected:
    // A fresh start with the given source (empty: the shipped file).
    FirebaseManager* Boot(const std::string& url = {}) {
        Quenbrook::Services::Configure({url, {}, {}});
        fm_ = &engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        // EXPECT rather than ASSERT, since gtest's fatal checks need a function returning void.
        // The flag also rises when the fetch fails, so it means that start-up has finished, not
        // that it succeeded.
        EXPECT_TRUE(RunUntil([this] { return fm_->firebaseRemoteConfigInitialized; }));
        Frames(2);  // let the activation answer
        return fm_;
    }
    // The process ends: nothing of the run survives but the app root.
    void Restart() {
        ResetAll();
        // The reset ends the run this manager belonged to, so the old pointer must not be used
        // again.
        fm_ = nullptr;
    }
    FirebaseManager* fm_ = nullptr;
};

// Ties a remote key to its getter and to the default expected from it. The getter is a member
// pointer, called as (fm->*k.get)(), so one loop can check a whole table.
struct IntKey {
    const char* key;
    int (FM::*get)();
    int def;
};
struct BoolKey {
    const char* key;
    bool (FM::*get)();
    bool def;
};
struct TextKey {
    const char* key;
    std::string (FM::*get)();
    const char* def;
};

// The values are the manager's built-in defaults, written out a second time on purpose: changing a
// default in the manager must be matched here.
const IntKey kIntKeys[] = {
    {"custom_review_session", &FM::GetCustomSession, 4},
    {"native_review_session", &FM::GetNatveSession, 2},
    {"shuffle_powerup_mode", &FM::getShuffleUseMode, 2},
    {"wand_powerup_mode", &FM::getWandUseMode, 2},
    {"display_use_powerup", &FM::GetDisplayPowerUpLimit, 3},
    {"enable_dc_level", &FM::getDCLevel, 4},
    {"enable_event_level", &FM::getEventLevel, 5},
    {"wand_powerup_price", &FM::GetWandPrice, 100},
    {"shuffle_powerup_price", &FM::GetShufflePrice, 150},
    {"respin_cost", &FM::getWheelRespinCost, 50},
    {"respin_reward_multiplier", &FM::getRespinRewardMultiplier, 10},
    {"wheel_respin_method", &FM::getWheelRespinMethod, 1},
    {"max_wheel_spins", &FM::getMaxWheelSpins, 3},
    {"wheel_spin_cooldown_time", &FM::getWheelSpinCooldown, 1},
    {"wheel_spin_unlock_level", &FM::getWheelSpinUnlockLevel, 2},
    {"daily_bonus_unlock_level", &FM::getDailySpinUnlockLevel, 1},
    {"default_load_scene", &FM::getDefaultLoadScene, 1},
    {"interstitial_skip_first_x_days", &FM::getInterstitialSkipFirstXDays, 0},
    {"interstitial_skip_first_x_decks", &FM::getInterstitialSkipFirstXDecks, 0},
    {"interstitial_skip_first_x_sessions", &FM::getInterstitialSkipFirstXSessions, 1},
    {"interstitial_every_x_new_games", &FM::getInterstitialEveryXNewGames, 0},
    {"banner_skip_first_x_days", &FM::getBannerSkipFirstXDays, 0},
    {"banner_skip_first_x_decks", &FM::getBannerSkipFirstXDecks, 0},
    {"banner_skip_first_x_sessions", &FM::getBannerSkipFirstXSessions, 1},
    {"enable_upcoming_event_notification", &FM::getEnableUpcomingEventNotification, 24},
    {"ftux_unskippable_decks", &FM::getFTUXUnskippableDecks, 5},
    {"daily_bonus_tutorial_mode", &FM::getDailyBonusTutorialMode, 2},
    {"wheel_spin_tutorial_mode", &FM::getWheelSpinTutorialMode, 2},
    {"daily_challenge_tutorial_mode", &FM::getDailyChallengeTutorialMode, 2},
    {"event_tutorial_mode", &FM::getEventTutorialMode, 2},
    {"new_best_moves_reward", &FM::getNewBestMovesReward, 5},
    {"new_best_score_reward", &FM::getNewBestScoreReward, 5},
    {"new_best_time_reward", &FM::getNewBestTimeReward, 5},
    {"successful_completion_of_deck_reward", &FM::getSuccessfullCompletionOfDeckReward, 10},
};
const BoolKey kBoolKeys[] = {
    {"one_card_draw_option", &FM::GetCardDrawOption, true},
    {"game_update_mode_forced", &FM::getGameUpdateModeForced, false},
    {"enable_tutorial_mode", &FM::GetEnableTutorialMode, true},
    {"wand_powerup_enabled", &FM::getIsWandEnabled, true},
    {"shuffle_powerup_enabled", &FM::getIsShuffleEnabled, true},
    {"enable_event", &FM::getEventStatus, false},
    {"powerup_activation_fallback_rewarded_ads", &FM::getPowerupActivationFallbackRewardedAds, false},
    {"wheel_respin_activation_fallback_ads", &FM::getWheelRespinActivationFallbackAds, false},
};
// Text is compared character by character, so the key order inside the JSON values counts.
// Adjacent raw strings join without a break, so the longer values are still single lines.
const TextKey kTextKeys[] = {
    {"latest_android_version", &FM::getAndroidLatestVersion, "1.4.0"},
    {"LevelProgressionFormula", &FM::getLevelProgressionFormula,
     R"({"XPForLevel21Onwards":40,"XPForLevel11Onwards":30,"XPForLevel2Onwards":20,"XPForLevel1":10})"},
    {"wheel_spin_rewards", &FM::getWheelSpinReward,
     R"({"Reward1":5,"Reward2":50,"Reward3":8,"Reward4":45,"Reward5":10,"Reward6":40,"Reward7":12,)"
     R"("Reward8":35,"Reward9":15,"Reward10":30,"Reward11":20,"Reward12":25})"},
    {"wheel_respin_rewards", &FM::getWheelReSpinReward,
     R"({"Reward1":50,"Reward2":500,"Reward3":80,"Reward4":450,"Reward5":100,"Reward6":400,"Reward7":120,)"
     R"("Reward8":350,"Reward9":150,"Reward10":300,"Reward11":200,"Reward12":250})"},
    {"daily_bonus_rewards", &FM::getDailyBonusReward,
     R"({"RewardDay1":10,"RewardDay2":12,"RewardDay3":15,"RewardDay4":18,"RewardDay5":20,"RewardDay6":25,)"
     R"("RewardDay7":30})"},
};

TEST_F(RemoteConfigTest, OfflineFirstRunServesEveryDefault) {
    FirebaseManager* fm = Boot();  // no shipped file: the fetch fails
    EXPECT_TRUE(fm->firebaseInitialized);
    EXPECT_EQ(platform::RemoteConfig::Info().lastFetchStatus, platform::LastFetchStatus::Failure);
    // The key is streamed into the message because the loop would otherwise not tell which row
    // failed.
    for (const auto& k : kIntKeys) EXPECT_EQ((fm->*k.get)(), k.def) << k.key;
    for (const auto& k : kBoolKeys) EXPECT_EQ((fm->*k.get)(), k.def) << k.key;
    for (const auto& k : kTextKeys) EXPECT_EQ((fm->*k.get)(), k.def) << k.key;
    EXPECT_EQ(fm->GetEndingDCDate(), DateTime::FromYmd(2023, 3, 30));
    // The table covers every registered key but the date, which has its own getter.
    EXPECT_EQ(std::size(kIntKeys) + std::size(kBoolKeys) + std::size(kTextKeys) + 1, FM::RemoteKeys().size());
    // A failed fetch activates nothing, so no file is left that a later run could mistake for
    // fetched values.
    EXPECT_FALSE(engine::files::Exists(AppRoot() / "remote_config_active.json"));
}

// Mixes good, oversized and wrongly typed values in one file to show that each key is judged
// alone: a bad one falls back to its default and the others still apply.
TEST_F(RemoteConfigTest, ShippedFileOverridesDefaultsAndBadValuesFallBack) {
    ShipRemoteConfig(R"({
        "default_load_scene": 2,
        "enable_event": true,
        "custom_review_session": 4294967303,
        "native_review_session": 8589934591,
        "enable_dc_level": "seven",
        "enable_event_level": 3.5,
        "wand_powerup_enabled": "yes",
        "respin_cost": "75",
        "daily_challenge_ending": "20281231",
        "latest_android_version": "2.0.1"
    })");
    // Must exist before Boot, since the lines looked for below are written while the manager
    // starts and the getters run.
    LogCapture log;
    FirebaseManager* fm = Boot();
    EXPECT_EQ(fm->getDefaultLoadScene(), 2);
    EXPECT_TRUE(fm->getEventStatus());
    EXPECT_EQ(fm->GetCustomSession(), 7);  // 2^32 + 7: the low 32 bits
    EXPECT_EQ(fm->GetNatveSession(), -1);  // 0x1FFFFFFFF
    // Text that holds a number is accepted for an integer key, so "75" gives 75, while "seven"
    // gives the default.
    EXPECT_EQ(fm->getWheelRespinCost(), 75);
    EXPECT_EQ(fm->getAndroidLatestVersion(), "2.0.1");
    EXPECT_EQ(fm->GetEndingDCDate(), DateTime::FromYmd(2028, 12, 31));
    // Wrongly typed: the default, with a log line naming the key.
    EXPECT_EQ(fm->getDCLevel(), 4);
    // The fraction 3.5 is refused rather than cut to 3, so the default 5 comes back.
    EXPECT_EQ(fm->getEventLevel(), 5);
    EXPECT_TRUE(fm->getIsWandEnabled());
    EXPECT_NE(log.text().find("enable_dc_level"), std::string::npos);
    EXPECT_NE(log.text().find("Remote data loaded and ready"), std::string::npos);
    // Keys the file leaves out keep their defaults.
    EXPECT_EQ(fm->GetWandPrice(), 100);
}

TEST_F(RemoteConfigTest, HttpSourceOverridesAndActivatedValuesSurviveAnOfflineRestart) {
    {
        // The block ends the server's life before the restart, so the second run cannot reach it.
        LoopbackServer server(200, R"({"enable_event": true, "max_wheel_spins": 9})");
        ShipRemoteConfig(R"({"max_wheel_spins": 1})");  // the address wins over the file
        FirebaseManager* fm = Boot(server.Url());
        // One start makes one request; there is no retry or second fetch.
        EXPECT_EQ(server.requests(), 1);
        EXPECT_TRUE(fm->getEventStatus());
        // The server says 9 and the file says 1, so the number itself tells which source was used.
        EXPECT_EQ(fm->getMaxWheelSpins(), 9);
    }
    EXPECT_TRUE(engine::files::Exists(AppRoot() / "remote_config_active.json"));

    Restart();
    // With the file gone and the address refusing connections, only the values stored by the first
    // run can supply 9.
    std::filesystem::remove(root_ / "resources" / "remote_config.json");
    FirebaseManager* fm = Boot(LoopbackServer::RefusedUrl());
    EXPECT_EQ(platform::RemoteConfig::Info().lastFetchStatus, platform::LastFetchStatus::Failure);
    EXPECT_TRUE(fm->getEventStatus());
    EXPECT_EQ(fm->getMaxWheelSpins(), 9);
    // Missing from the stored values too, so the default still fills the gap.
    EXPECT_EQ(fm->getWheelSpinUnlockLevel(), 2);
}

TEST_F(RemoteConfigTest, FailedFetchesRaiseTheFlagAndKeepDefaults) {
    // One way for a fetch to fail: the server's status and body, or silence if hang is set, and
    // the reason the service must then report.
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool hang;
        platform::FetchFailureReason reason;
    };
    // The 404 and 500 rows carry a valid body that would switch the event on, so ignoring the
    // status would show. The next two are an array where an object is needed and JSON cut off in
    // the middle. Only 429 counts as throttled; a time-out is a plain error.
    const Case cases[] = {
        {"not found", 404, R"({"enable_event": true})", false, platform::FetchFailureReason::Error},
        {"server error", 500, R"({"enable_event": true})", false, platform::FetchFailureReason::Error},
        {"not an object", 200, R"([{"enable_event": true}])", false, platform::FetchFailureReason::Error},
        {"unparsable", 200, R"({"enable_event": tr)", false, platform::FetchFailureReason::Error},
        {"throttled", 429, "", false, platform::FetchFailureReason::Throttled},
        {"time-out", 200, "", true, platform::FetchFailureReason::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fetch status and the manager of the previous row, so each row is judged by
        // its own fetch.
        Restart();
        LoopbackServer server(c.status, c.body, c.hang);
        Quenbrook::Services::Configure({server.Url(), {}, {}});
        // Takes the settings just configured, changes the time-out and puts them back, all before
        // the manager exists and fetches. Boot would leave no room for this step. 300 ms keeps the
        // silent server well inside the 5 seconds RunUntil waits.
        auto settings = platform::RemoteConfig::Settings();
        settings.http.totalTimeout = std::chrono::milliseconds(300);
        platform::RemoteConfig::Configure(settings);
        fm_ = &engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
        ASSERT_TRUE(RunUntil([this] { return fm_->firebaseRemoteConfigInitialized; }));
        const auto info = platform::RemoteConfig::Info();
        EXPECT_EQ(info.lastFetchStatus, platform::LastFetchStatus::Failure);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        // False is the default, although several of the bodies say true.
        EXPECT_FALSE(fm_->getEventStatus());
        EXPECT_EQ(fm_->getDCLevel(), 4);
    }
    Restart();
    // The last kind of failure has no server at all: the connection itself is refused.
    FirebaseManager* fm = Boot(LoopbackServer::RefusedUrl());
    EXPECT_FALSE(fm->getEventStatus());
}

TEST_F(RemoteConfigTest, FailedDependencyCheckStillServesDefaultsAndRaisesBothFlags) {
    ShipRemoteConfig(R"({"default_load_scene": 2})");
    // Set before Boot, because the manager asks for the result while starting. ResetAll takes the
    // forced result away again.
    platform::Dependencies::SetResultForTests(platform::DependencyStatus::UnavailableMissing);
    LogCapture log;
    FirebaseManager* fm = Boot();
    EXPECT_EQ(fm->dependencyStatus, platform::DependencyStatus::UnavailableMissing);
    // Raised despite the failed check, as is the flag Boot waits for. Code waiting on them goes
    // ahead with the defaults instead of hanging.
    EXPECT_TRUE(fm->firebaseInitialized);
    // The shipped file says 2, so answering 1 proves it was not read.
    EXPECT_EQ(fm->getDefaultLoadScene(), 1);  // no fetch was made
    EXPECT_NE(log.text().find("UnavailableMissing"), std::string::npos);
}

TEST_F(RemoteConfigTest, StartingDCDateIsTheFirstOfTheMonthTwoMonthsBack) {
    FirebaseManager* fm = Boot();
    // With an offset of zero, local time equals the time set below. Otherwise 23:30 on 31 May
    // could already be 1 June, and the expected month would shift.
    engine::Clock::SetLocalOffset(std::chrono::hours(0));
    // From 31 May 2024 the answer is 1 March, so the day is not carried over. From January it
    // crosses the year: two months before January 2024 is November 2023.
    const struct {
        DateTime now, expected;
    } cases[] = {
        {DateTime::FromYmd(2024, 5, 31, 23, 30), DateTime::FromYmd(2024, 3, 1)},
        {DateTime::FromYmd(2024, 1, 15, 8), DateTime::FromYmd(2023, 11, 1)},
    };
    for (const auto& c : cases) {
        engine::Clock::SetNow(c.now.ToSysSeconds());
        EXPECT_EQ(fm->GetStartingDCDate(), c.expected) << c.now.ToString("yyyy-MM-dd");
    }
}

TEST_F(RemoteConfigTest, EndingDCDateThatIsNotAValidDateAnswersTheDefaultDay) {
    // The text must be eight digits that form a real day. 29 February passes in 2024 but not in
    // 2023; "2028123" is a digit short, "202812310" one too long, and "20281340" has month 13.
    // Refused texts give 30 March 2023.
    const struct {
        const char* json;
        DateTime expected;
    } cases[] = {
        {"20240229", DateTime::FromYmd(2024, 2, 29)},  {"20281231", DateTime::FromYmd(2028, 12, 31)},
        {"2028123", DateTime::FromYmd(2023, 3, 30)},   {"202812310", DateTime::FromYmd(2023, 3, 30)},
        {"20281340", DateTime::FromYmd(2023, 3, 30)},  {"20230229", DateTime::FromYmd(2023, 3, 30)},
        {"2028-1-31", DateTime::FromYmd(2023, 3, 30)}, {"", DateTime::FromYmd(2023, 3, 30)},
    };
    for (const auto& c : cases) {
        // The app root outlives the restart, so values activated by the previous row are still on
        // disk; the new file has to replace them.
        Restart();
        // Building the JSON through the library takes care of the quoting, also for the empty
        // text.
        ShipRemoteConfig(nlohmann::json{{"daily_challenge_ending", c.json}}.dump());
        FirebaseManager* fm = Boot();
        EXPECT_EQ(fm->GetEndingDCDate(), c.expected) << '"' << c.json << '"';
    }
    Restart();
    ShipRemoteConfig(R"({"daily_challenge_ending": 20250101})");  // a number reads as its text
    EXPECT_EQ(Boot()->GetEndingDCDate(), DateTime::FromYmd(2025, 1, 1));
}

TEST_F(RemoteConfigTest, ASecondManagerIsDestroyedAndTheFirstKeepsServing) {
    FirebaseManager* first = Boot();
    // Held by handle, since the duplicate's object is expected to be gone after the next frame.
    engine::ObjectHandle<engine::GameObject> second = engine::GameObject::Create("FirebaseManager");
    second->AddComponent<FirebaseManager>();
    Frames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(FirebaseManager::instance, first);
    // The rules must keep reporting to the first manager; a duplicate that registered itself
    // before being destroyed would leave them with a dead reference.
    EXPECT_EQ(&Quenbrook::RulesContext::Current().analytics(), first);
    EXPECT_EQ(first->getDefaultLoadScene(), 1);
}

TEST_F(RemoteConfigTest, FirstRunSettingsReadTheRemoteValues) {
    ShipRemoteConfig(R"({"one_card_draw_option": false, "enable_tutorial_mode": false})");
    Boot();
    // Boot comes first so that the remote values can be read. GameData is then cleared, so
    // whatever the checks see was put there by ApplyDefaultGameSettings.
    Quenbrook::Utilites::GameData::ResetForTests();
    Quenbrook::Managers::PlayerPrefManager::ApplyDefaultGameSettings();
    // Both remote values are false while the built-in defaults are true, so false can only come
    // from the shipped file.
    EXPECT_FALSE(Quenbrook::Utilites::GameData::Instance().isOneCardSet);
    EXPECT_FALSE(Quenbrook::Utilites::GameData::Instance().TutorialDeck);
}

}  // namespace
}  // namespace servicestest
