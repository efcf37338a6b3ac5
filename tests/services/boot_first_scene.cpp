// The first-scene choice and the built-in deck-file install table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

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
    // In session 1 only the value 2 opens Gameplay; from session 2 on only a stored match does. So
    // {7, 0, true} gives Gameplay although the remote value is 0, and {7, 2, false} gives Homepage
    // although it is 2.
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
    // Only a whole number above zero in "move" counts. The string "3" and the fraction 2.5 are
    // refused rather than converted, and a list, broken JSON or empty text gives false instead of
    // an exception.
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

// Supplies a deck text that passes as a sound file yet differs from the built-in lists, so an
// untouched file can be told from an installed one.
class BootStoreTest : public BootTest {
protected:
    // A deck file of one whole deal, as a player's earlier install left it.
    static std::string OneDeal() {
        std::string line;
        // Writes 52 cards joined by "*", each as number, rank, group of 13 and 0. For i = 0 that
        // is "1:1:0:0", for i = 13 "*14:1:1:0" and for i = 51 "*52:13:3:0".
        for (int i = 0; i < 52; ++i)
            line += (i ? "*" : "") + std::to_string(i + 1) + ":" + std::to_string(i % 13 + 1) + ":" +
                    std::to_string(i / 13) + ":0";
        return line + "\n";
    }
};

TEST_F(BootStoreTest, LoadInGameMovesCountReadsTheStore) {
    ServerManager boot;
    auto& data = GameData::Instance();
    // Set to true first, so the false below proves that the load wrote the flag.
    data.isGameInMiddle = true;
    boot.loadInGameMovesCount();
    EXPECT_FALSE(data.isGameInMiddle) << "no key: no unfinished match";

    engine::PlayerPrefs::SetString("StatusInMatch", R"({"score":0,"timer":3,"move":2})");
    boot.loadInGameMovesCount();
    EXPECT_TRUE(data.isGameInMiddle);

    // The flag is still true from the step before, so this shows that unreadable text clears it
    // instead of leaving it alone.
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
        // Defaults to false, so the rows with six values need not name it.
        bool tutorialListBroken = false;                     // its install writes nothing
    };
    // Each missing file is installed by itself and present ones stay. In the last row the tutorial
    // list has no decks, so its install leaves no file; both other lists are then rewritten
    // although they were there, and the tutorial column stays false.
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
    const std::string old = OneDeal();
    for (const Row& r : rows) {
        // Removes what the previous row's boot installed; WriteData creates the folder again when
        // a row needs it.
        std::filesystem::remove_all(engine::AppFolders::DataPath());
        if (r.regular) WriteData(DataUtils::kRegularFile, old);
        if (r.daily) WriteData(DataUtils::kDailyFile, old);
        if (r.tutorial) WriteData(DataUtils::kTutorialFile, old);
        // Written in every row, so a broken tutorial list cannot carry over if rows are reordered.
        WriteResource("decks/t_config.json",
                      r.tutorialListBroken ? R"({"decks": []})" : ShippedDecks("t_config", 1));

        ServerManager boot;
        boot.GetData();

        // Installed means present with a text other than the old deal. A missing file is therefore
        // not installed, which the last row relies on.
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
    // The last row rewrote the regular file from the fixture's list of three decks, one line each.
    EXPECT_EQ(std::count(regular->begin(), regular->end(), '\n'), 3);
    EXPECT_NE(regular->find(":"), std::string::npos);
}

// A deck file that holds no deal is installed again from the built-in list;
// a link in its place is replaced, never followed.
TEST_F(BootStoreTest, DeckFilesWithoutADealAreInstalledAgain) {
    using Quenbrook::Utilites::JSON::DataUtils;
    // Lies beside the app folder, so wiping the data folder does not remove it.
    const auto outside = root_ / "outside.txt";
    // Each entry creates its damage at a path that has just been freed. The binary text has an
    // explicit length of 5, as its leading zero byte would otherwise end the string. "rank 99"
    // swaps only the first card, leaving 51 good ones, so one bad card must be enough to reject a
    // deal.
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
    } damages[] = {
        {"empty", [](const auto& p) { std::ofstream(p, std::ios::trunc); }},
        {"binary", [](const auto& p) { std::ofstream(p, std::ios::binary) << std::string("\x00\xff\x13\n\x01", 5); }},
        {"rank 99", [](const auto& p) { std::ofstream(p) << "1:99:0:0" << OneDeal().substr(OneDeal().find('*')); }},
        {"folder", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }},
        {"link", [&](const auto& p) { std::filesystem::create_symlink(outside, p); }},
    };
    for (const char* file : {DataUtils::kRegularFile.c_str(), DataUtils::kDailyFile.c_str(),
                             DataUtils::kTutorialFile.c_str()}) {
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(file) + ": " + d.name);
            std::filesystem::remove_all(engine::AppFolders::DataPath());
            // Rewritten for each case, so a write that went through the link shows up in the last
            // check.
            std::ofstream(outside, std::ios::trunc) << OneDeal();
            for (const auto& name : {DataUtils::kRegularFile, DataUtils::kDailyFile, DataUtils::kTutorialFile})
                WriteData(name, OneDeal());
            // The sound file has to go first: a link or a folder cannot be created where a file
            // exists.
            std::filesystem::remove(DataFile(file));
            d.apply(DataFile(file));

            ServerManager boot;
            boot.GetData();

            // symlink_status looks at the entry itself. A check that follows links would accept a
            // link that still points to the outside file.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(DataFile(file))));
            auto text = ReadData(file);
            ASSERT_TRUE(text);
            // Reading through a link left in place would give exactly this deal, so a different
            // text shows that the built-in list was written.
            EXPECT_NE(*text, OneDeal());
            EXPECT_TRUE(boot._utils.HoldsDeal(file));
            // Checks the daily list when the regular file was damaged, and the regular list in the
            // other two cases.
            EXPECT_EQ(*ReadData(file == DataUtils::kRegularFile ? DataUtils::kDailyFile : DataUtils::kRegularFile),
                      OneDeal())
                << "the sound list stays";
            EXPECT_EQ(*engine::files::ReadAll(outside), OneDeal()) << "the link's target is left alone";
        }
    }
}

}  // namespace
}  // namespace boottest
