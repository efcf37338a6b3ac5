// The first-scene choice and the built-in deck-file install table.
#include <gtest/gtest.h>

#include <algorithm>

#include "boot_fixture.h"
#include "rules/json/DataUtils.h"
#include "services/ServerManager.h"

namespace boottest {
namespace {

using Quenbrook::Managers::ServerManager;
using Quenbrook::Utilites::GameData;

TEST(BootFirstScene, ChoiceFollowsSessionRemoteValueAndMatch) {
    struct Row {
        int sessionCount;  // after the boot's increment
        int defaultLoadScene;
        bool gameInMiddle;
        const char* expected;
    };
    const Row rows[] = {
        {1, 2, false, "Gameplay"},  // first session: the remote value decides, no match needed
        {1, 1, false, "Homepage"}, {1, 0, false, "Homepage"}, {1, 3, false, "Homepage"},
        {1, 1, true, "Homepage"},   // a stored match does not count in the first session
        {2, 2, false, "Homepage"},  // later sessions ignore the remote value
        {2, 1, true, "Gameplay"},  {7, 0, true, "Gameplay"},  {7, 2, false, "Homepage"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ServerManager::ChooseFirstScene(r.sessionCount, r.defaultLoadScene, r.gameInMiddle),
                  r.expected)
            << "session " << r.sessionCount << ", default_load_scene " << r.defaultLoadScene << ", match "
            << r.gameInMiddle;
}

TEST(BootFirstScene, StoredMatchCountsOnlyWithAMove) {
    struct Row {
        const char* text;
        bool expected;
    };
    const Row rows[] = {
        {R"({"score":120,"timer":40,"move":0})", false},
        {R"({"score":120,"timer":40,"move":1})", true},
        {R"({"move":35})", true},
        {R"({"score":5})", false},
        {R"({"move":"3"})", false},
        {R"({"move":2.5})", false},
        {"[1,2]", false},
        {"{not json", false},
        {"", false},
    };
    for (const Row& r : rows) EXPECT_EQ(ServerManager::HasMovesInMatch(r.text), r.expected) << r.text;
}

class BootStoreTest : public BootTest {};

TEST_F(BootStoreTest, LoadInGameMovesCountReadsTheStore) {
    ServerManager boot;
    auto& data = GameData::Instance();
    data.isGameInMiddle = true;
    boot.loadInGameMovesCount();
    EXPECT_FALSE(data.isGameInMiddle) << "no key: no unfinished match";

    engine::PlayerPrefs::SetString("StatusInMatch", R"({"score":0,"timer":3,"move":2})");
    boot.loadInGameMovesCount();
    EXPECT_TRUE(data.isGameInMiddle);

    engine::PlayerPrefs::SetString("StatusInMatch", "\x01garbage");
    boot.loadInGameMovesCount();
    EXPECT_FALSE(data.isGameInMiddle);
}

// Which deck files the boot installs, from which files exist before it runs.
TEST_F(BootStoreTest, DeckFileInstallTable) {
    using Quenbrook::Utilites::JSON::DataUtils;
    struct Row {
        bool regular, daily, tutorial;                       // present before
        bool installRegular, installDaily, installTutorial;  // rewritten
        bool tutorialListBroken = false;                     // its install writes nothing
    };
    const Row rows[] = {
        {true, true, true, false, false, false},
        {false, true, true, true, false, false},
        {false, true, false, true, false, true},
        {true, false, true, false, true, false},
        {true, false, false, false, true, true},
        {false, false, true, true, true, false},
        {false, false, false, true, true, true},
        {true, true, false, false, false, true},
        // The tutorial file still missing after its install: both lists again.
        {true, true, false, true, true, false, true},
    };
    const std::string old = "old\n";
    for (const Row& r : rows) {
        std::filesystem::remove_all(engine::AppFolders::DataPath());
        if (r.regular) WriteData(DataUtils::kRegularFile, old);
        if (r.daily) WriteData(DataUtils::kDailyFile, old);
        if (r.tutorial) WriteData(DataUtils::kTutorialFile, old);
        WriteResource("decks/t_config.json",
                      r.tutorialListBroken ? R"({"decks": []})" : ShippedDecks("t_config", 1));

        ServerManager boot;
        boot.GetData();

        auto installed = [&](const std::string& file) {
            auto text = ReadData(file);
            return text && *text != old;
        };
        const std::string row = "before: regular " + std::to_string(r.regular) + ", daily " +
                                std::to_string(r.daily) + ", tutorial " + std::to_string(r.tutorial);
        EXPECT_EQ(installed(DataUtils::kRegularFile), r.installRegular) << row;
        EXPECT_EQ(installed(DataUtils::kDailyFile), r.installDaily) << row;
        EXPECT_EQ(installed(DataUtils::kTutorialFile), r.installTutorial) << row;
    }
    // An installed file holds the built-in decks as deck lines (3 regular decks).
    auto regular = ReadData(DataUtils::kRegularFile);
    ASSERT_TRUE(regular);
    EXPECT_EQ(std::count(regular->begin(), regular->end(), '\n'), 3);
    EXPECT_NE(regular->find(":"), std::string::npos);
}

}  // namespace
}  // namespace boottest
