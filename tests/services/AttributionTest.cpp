/*
 * Checks how AppsFlyerManager starts the attribution service and what its event methods write to
 * the sink. A test first puts a settings file in the app root, or leaves it out, then starts the
 * manager and steps a few frames so that the conversion callback can arrive through the log. After
 * that it calls the manager and compares the recorded names and values. The dev key is followed
 * throughout: it must reach the manager but appear in neither the log nor the files written.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "services/AppsFlyerManager.h"
#include "services/FirebaseManager.h"
#include "services/Services.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Quenbrook::Utilites::GameData;
using Values = std::vector<std::pair<std::string, std::string>>;

// Shared by the tests that supply a key and the searches for it afterwards; it is distinctive
// enough that a match cannot be chance.
const std::string kKey = "dk-7Qv9-secret-Zx31";

class AttributionTest : public ServicesTest {
protected:
    // Call it before StartManager, so the file is there when the manager starts.
    void WriteSettings(const std::string& json) {
        ASSERT_TRUE(engine::files::WriteAll(AppRoot() / "attribution_settings.json", json));
    }
    AppsFlyerManager* StartManager() {
        Quenbrook::Services::Configure({});
        auto* af = &engine::GameObject::Create("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
        Frames(3);  // Start, then the conversion callback
        return af;
    }
    // Joins the output files into one text for searching. A file that was not written counts as
    // empty. Being static, it cannot use the fixture's AppRoot and asks AppFolders directly.
    static std::string Sinks() {
        std::string all;
        for (const char* name :
             {"attribution.jsonl", "analytics.jsonl", "crash_keys.json", "remote_config_active.json"})
            all += engine::files::ReadAll(engine::AppFolders::Root() / name).value_or("");
        return all;
    }
};

TEST_F(AttributionTest, EventsReachTheSinkAndTheKeyNeverDoes) {
    WriteSettings(R"({"devKey": ")" + kKey + R"(", "appID": "id-test", "isDebug": true})");
    // In place before the start, so that the callback's line and any start-up output are captured.
    LogCapture log;
    AppsFlyerManager* af = StartManager();
    ASSERT_TRUE(platform::Attribution::IsStarted());
    EXPECT_EQ(af->devKey, kKey);
    EXPECT_NE(log.text().find("didReceiveConversionData"), std::string::npos);

    // Level 0 is reported as af_level "1" with deck index "0"; the later change to 6 gives "7" and
    // "6". Each event reads the value current at its call.
    GameData::Instance().levelReached = 0;
    af->AttributionDecksTurn(3, false);
    af->AttributionStartingStreak(4);
    af->AttributionTutorialCompleted();
    GameData::Instance().levelReached = 6;
    af->AttributionStatsCount(80, 1200, 300, true);

    const auto sink = platform::Attribution::ReadSink();
    // One start record plus four events. The start record carries the app id as its name.
    ASSERT_EQ(sink.size(), 5u);
    EXPECT_EQ(sink[0].kind, "start");
    EXPECT_EQ(sink[0].name, "id-test");
    const std::vector<std::pair<std::string, Values>> expected = {
        {"af_deck_turns_count",
         {{"af_number_of_times", "3"},
          {"af_level", "1"},
          {"af_deck_configuration_index", "0"},
          {"af_success", "False"}}},
        {"af_starting_streak",
         {{"af_streak_count", "4"}, {"af_level", "1"}, {"af_deck_configuration_index", "0"}}},
        {"af_tutorial_completion", {{"af_success", "success"}}},
        {"af_player_stats",
         {{"af_moves", "80"},
          {"af_score", "1200"},
          {"af_time", "300"},
          {"af_level", "7"},
          {"af_deck_configuration_index", "6"},
          {"af_success", "True"}}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        // Offset by one to step over the start record.
        EXPECT_EQ(sink[i + 1].name, expected[i].first);
        EXPECT_EQ(sink[i + 1].values, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(log.text().find(kKey), std::string::npos);
    EXPECT_EQ(Sinks().find(kKey), std::string::npos);
}

TEST_F(AttributionTest, ASecondManagerIsDestroyedAndTheServiceStartsOnce) {
    WriteSettings(R"({"devKey": ")" + kKey + R"("})");
    AppsFlyerManager* first = StartManager();
    // A handle is used because this object is destroyed during the test: it can still be asked
    // whether its target lives, where a plain reference would dangle.
    engine::ObjectHandle<engine::GameObject> second = engine::GameObject::Create("AppsFlyerManager");
    second->AddComponent<AppsFlyerManager>();
    Frames(2);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(AppsFlyerManager::Instance(), first);
    EXPECT_EQ(platform::Attribution::StartCount(), 1);
}

// No settings file is written, so no key is found. Event calls are then harmless no-ops: nothing
// is recorded and the sink file is not even created.
TEST_F(AttributionTest, WithoutAKeyTheServiceStaysOffAndReportsTheFailure) {
    LogCapture log;
    AppsFlyerManager* af = StartManager();
    EXPECT_FALSE(platform::Attribution::IsStarted());
    EXPECT_NE(log.text().find("didReceiveConversionDataWithError"), std::string::npos);
    af->AttributionStartingStreak(2);
    EXPECT_TRUE(platform::Attribution::Recorded().empty());
    EXPECT_FALSE(engine::files::Exists(platform::Attribution::SinkPath()));
}

TEST_F(AttributionTest, TheEnvironmentOverridesTheSettingsFile) {
    WriteSettings(R"({"devKey": "from-file", "appID": "file-app"})");
    ::setenv("QUENBROOK_ATTRIBUTION_DEV_KEY", kKey.c_str(), 1);
    // The variable replaces only the key; the app id still comes from the file. It is unset before
    // the checks so that it does not reach later tests in the same process.
    const auto settings = platform::AttributionSettings::Load();
    ::unsetenv("QUENBROOK_ATTRIBUTION_DEV_KEY");
    EXPECT_EQ(settings.devKey, kKey);
    EXPECT_EQ(settings.appId, "file-app");
    // Named by neither source, so this is the built-in default.
    EXPECT_TRUE(settings.getConversionData);
}

}  // namespace
}  // namespace servicestest
