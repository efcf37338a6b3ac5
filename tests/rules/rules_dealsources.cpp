// Deal sources: which line of a deck file each picks, its allowances, the
// wrap of the regular deals, and the "no deal" answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/io/PlayerPrefs.h"
#include "rules/deal/DailySolutionAsset.h"
#include "rules/deal/EventSolutionAsset.h"
#include "rules/deal/SolutionAsset.h"
#include "rules/deal/TestSolutionAsset.h"
#include "rules/deal/TutorialAsset.h"
#include "rules/json/DataUtils.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using namespace Quenbrook::Utilites;
using Quenbrook::Utilites::JSON::DataUtils;

// Deal i: the fixed card order rotated by i, so every line differs.
std::string DealLine(int i) {
    auto codes = AllCodes();
    std::rotate(codes.begin(), codes.begin() + (i % 52), codes.end());
    return DeckLine(codes);
}

std::string FileOf(int deals) {
    std::string text;
    for (int i = 0; i < deals; ++i) text += (i ? "\n" : "") + DealLine(i);
    return text;
}

std::string Cut(std::string line) {
    line.pop_back();
    return line;
}

class RulesDealSources : public RulesFixture {
protected:
    DataUtils utils;
};

TEST_F(RulesDealSources, RegularDealsWrapAndTakeTheirAllowances) {
    ASSERT_TRUE(utils.UpdateConfigFile(FileOf(100)));
    SolutionAsset source(utils);
    EXPECT_EQ(source.Count(), 100);
    G().levelReached = 100;
    auto deal = source.Get();
    ASSERT_EQ(deal.size(), 1u);
    EXPECT_EQ(deal[0], Cut(DealLine(0)));
    EXPECT_EQ(deal[0].size() + 1, DealLine(0).size());
    EXPECT_EQ(G().levelReached, 100);  // the player's level is kept
    EXPECT_TRUE(rec.Has("SetCrashLevelProp 101"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Setting"));

    G().hintsCount = {7, 8, 9};
    G().undoCount = {1, 1, 4};
    struct Row {
        int level;
        int hints, undo, rewardHints, rewardUndo;
    } rows[] = {{2, 9, 4, 5, 5}, {5, 2, 2, 5, 5}};
    for (const auto& row : rows) {
        G().levelReached = row.level;
        ASSERT_EQ(source.Get(), std::vector<std::string>{Cut(DealLine(row.level))});
        EXPECT_EQ(G().levelHints, row.hints);
        EXPECT_EQ(G().levelUndo, row.undo);
        EXPECT_EQ(G().levelRewardedHints, row.rewardHints);
        EXPECT_EQ(G().levelRewardedUndo, row.rewardUndo);
    }
    EXPECT_FALSE(rec.Has("GetData"));
    rec.online = true;
    SolutionAsset online(utils);
    EXPECT_TRUE(rec.Has("GetData"));
}

// A player past the end of a shorter list keeps the level; the line and its
// allowances wrap over the list, and lines that are no deal give way.
TEST_F(RulesDealSources, ShortListWrapsAndKeepsTheLevel) {
    ASSERT_TRUE(utils.UpdateConfigFile(FileOf(30)));
    G().hintsCount = std::vector<int>(30, 1);
    G().hintsCount[7] = 6;
    G().levelReached = 37;
    EXPECT_EQ(SolutionAsset(utils).Get(), std::vector<std::string>{Cut(DealLine(7))});
    EXPECT_EQ(G().levelReached, 37);
    EXPECT_EQ(G().levelHints, 6);
    EXPECT_NE(engine::PlayerPrefs::GetString("Setting").find(R"("levelReached":37)"), std::string::npos);

    // Line 1 deals a rank 99, line 2 repeats a card: level 1 deals line 3.
    const std::string rank99 = "1:99:0:0" + DealLine(1).substr(DealLine(1).find('*'));
    std::string twice = DealLine(2);
    twice.replace(twice.rfind('*') + 1, std::string::npos, twice.substr(0, twice.find('*')));
    ASSERT_TRUE(utils.UpdateConfigFile(DealLine(0) + "\n" + rank99 + "\n" + twice + "\n" + DealLine(3)));
    G().levelReached = 1;
    EXPECT_EQ(SolutionAsset(utils).Get(), std::vector<std::string>{Cut(DealLine(3))});
    EXPECT_EQ(G().levelReached, 1);
    G().levelReached = -4;
    EXPECT_EQ(SolutionAsset(utils).Get(), std::vector<std::string>{Cut(DealLine(0))});
    EXPECT_EQ(G().levelReached, 0);
}

TEST_F(RulesDealSources, DailyChallengeByCalendarEntry) {
    ASSERT_TRUE(utils.UpdateDailyConfigFile(FileOf(6)));
    G().DateLibrary = {{"20260301", 0}, {"20260305", 4}};
    G().DhintsCount = {1, 1, 1, 1, 6};
    G().DRew_Undo = {9};
    G().selectedDate = DateTime::ParseExact("20260305", "yyyyMMdd").value();
    DailySolutionAsset source(utils);
    EXPECT_EQ(source.Get(), std::vector<std::string>{Cut(DealLine(4))});
    EXPECT_TRUE(rec.Has("SetDeckOpened 4"));
    EXPECT_EQ(G().levelHints, 6);
    EXPECT_EQ(G().levelUndo, 1);
    EXPECT_EQ(G().levelRewardedUndo, 2);
    EXPECT_EQ(DailySolutionAsset::listIndex("2026-03-01"), 0);

    G().levelHints = 42;
    G().selectedDate = DateTime::ParseExact("20260309", "yyyyMMdd").value();
    EXPECT_TRUE(source.Get().empty());  // a date without an entry: no deal, nothing changed
    EXPECT_TRUE(rec.Has("SetDeckOpened -1"));
    EXPECT_EQ(G().levelHints, 42);
}

TEST_F(RulesDealSources, EventTestAndTutorialSources) {
    ASSERT_TRUE(utils.UpdateEventConfigFile(FileOf(3), "Harvest.txt"));
    G().EhintsCount = {4, 5, 6};
    G().mapEventLevel = 2;
    EventSolutionAsset event("Harvest.txt", utils);
    EXPECT_EQ(event.Get(), std::vector<std::string>{Cut(DealLine(2))});
    EXPECT_EQ(G().levelHints, 6);
    G().mapEventLevel = 3;
    EXPECT_TRUE(event.Get().empty());  // past the end of the file
    G().mapEventLevel = -1;
    EXPECT_TRUE(event.Get().empty());
    EXPECT_TRUE(EventSolutionAsset("../Harvest.txt", utils).Get().empty());

    ASSERT_TRUE(utils.UpdateTestConfigFile(FileOf(2)));
    G().levelHints = 0;
    EXPECT_EQ(TestSolutionAsset(utils).Get(), std::vector<std::string>{Cut(DealLine(0))});
    EXPECT_EQ(G().levelHints, 4);
    EXPECT_EQ(G().levelRewardedHints, 2);

    ASSERT_TRUE(utils.UpdateTutorialConfigFile(FileOf(1)));
    // The tutorial deal grants no hints or undos, but a rewarded video still refills.
    G().levelHints = 77;
    G().levelRewardedUndo = 0;
    EXPECT_EQ(TutorialAsset(utils).Get(), std::vector<std::string>{Cut(DealLine(0))});
    EXPECT_EQ(G().levelHints, 0);
    EXPECT_EQ(G().levelUndo, 0);
    EXPECT_EQ(G().levelRewardedHints, 5);
    EXPECT_EQ(G().levelRewardedUndo, 5);
}

TEST_F(RulesDealSources, MissingEmptyAndBrokenFilesGiveNoDeal) {
    EXPECT_TRUE(SolutionAsset(utils).Get().empty());  // no file
    EXPECT_TRUE(TutorialAsset(utils).Get().empty());
    std::filesystem::create_directories(engine::AppFolders::DataPath());
    std::ofstream(engine::AppFolders::DataPath() / "g_config.txt") << "\n";  // one empty line
    SolutionAsset empty(utils);
    EXPECT_EQ(empty.Count(), 1);
    G().levelReached = 0;
    EXPECT_TRUE(empty.Get().empty());
    std::ofstream(engine::AppFolders::DataPath() / "g_config.txt") << "1:2:3\n";
    EXPECT_TRUE(SolutionAsset(utils).Get().empty());
    EXPECT_FALSE(rec.Has("SetCrashLevelProp 1"));
}

}  // namespace
}  // namespace rules_test
