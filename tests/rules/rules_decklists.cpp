// Deck records, their validation and conversion into deck lines, and the
// deck files of the data folder.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "rules/json/DataUtils.h"
#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::Models::JSON::Deck;
using Quenbrook::Utilites::JSON::DataUtils;

// 52 codes dealt by position: 1 to T1, 2 to T2, ..., 24 to Waste.
Deck MakeDeck(std::vector<std::string> codes, int hints = 3, std::vector<std::string> dates = {}) {
    Deck deck;
    Deck::Pile* piles[] = {&deck.T1, &deck.T2, &deck.T3, &deck.T4, &deck.T5, &deck.T6, &deck.T7};
    size_t next = 0;
    // Pile k takes k + 1 codes, so a full deck puts 28 in the columns and 24 in Waste. The bound
    // on `next` lets a short list run out early: 51 codes leave 23 in Waste.
    for (int k = 0; k < 7; ++k)
        for (int i = 0; i <= k && next < codes.size(); ++i) piles[k]->cards.push_back(codes[next++]);
    while (next < codes.size()) deck.Waste.cards.push_back(codes[next++]);
    // The four allowances are consecutive numbers, so a value copied from the wrong field shows
    // up: hints 3 gives 3, 4, 5 and 6.
    deck.Hints = hints;
    deck.Undo = hints + 1;
    deck.Reward_Hints = hints + 2;
    deck.Reward_Undo = hints + 3;
    deck.Date = std::move(dates);
    return deck;
}

std::vector<std::string> LowerCodes() {
    std::vector<std::string> codes;
    for (auto code : AllCodes()) {
        // The cast matters because std::tolower is undefined for a negative char. The digits of
        // "10" pass through unchanged.
        for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        codes.push_back(code);
    }
    return codes;
}

class RulesDeckLists : public RulesFixture {
protected:
    DataUtils utils;
    std::filesystem::path Data(const std::string& name) { return engine::AppFolders::DataPath() / name; }
};

TEST_F(RulesDeckLists, ValidationReportsTheFirstProblem) {
    auto codes = LowerCodes();
    struct Row {
        const char* name;
        std::vector<std::string> codes;
        std::string report;
        std::string dev;
    } rows[] = {
        {"valid", codes, "", ""},
        {"51 cards", std::vector<std::string>(codes.begin(), codes.end() - 1),
         "ReportErrorLogs Invalid Number of Cards|4|Card Count: 51", "Dev Deck count Invalid "},
        {"bad code",
         [&] {
             // The bad code replaces the six of diamonds, so the count stays 52 and the card check
             // has to find it.
             auto c = codes;
             c[5] = "1h";
             return c;
         }(),
         "ReportErrorLogs Invalid Cards|4|Invalid Card:1h", "Dev Invalid Card in deck"},
        {"upper and lower case twice",
         [&] {
             // Position 0 was the ace of diamonds, so the deck still has 52 valid codes and only
             // the duplicate check can refuse it. The report gives "ah", which shows that codes
             // are compared without regard to case.
             auto c = codes;
             c[0] = "AH";
             c[13] = "ah";
             return c;
         }(),
         "ReportErrorLogs Duplicate Cards|4|Multiple: ah", "Dev Duplicates ah 2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, the exact comparison below would also see the calls of earlier rows.
        rec.calls.clear();
        bool ok = utils.ValidateDeck(DataUtils::CreateUniqueId(MakeDeck(row.codes)), 4);
        EXPECT_EQ(ok, row.report.empty());
        if (row.report.empty()) continue;
        // Comparing the whole list fixes the order, developer message before report, and shows
        // that validation stops after one problem.
        EXPECT_EQ(rec.calls, (std::vector<std::string>{row.dev, row.report}));
    }
}

TEST_F(RulesDeckLists, CardCodesConvertToRankAndSuit) {
    struct Row {
        const char* code;
        const char* entry;
    } rows[] = {{"10s", "7:10:3:0"}, {"qd", "7:12:0:0"}, {"ah", "7:1:1:0"},
                {"kc", "7:13:2:0"},  {"js", "7:11:3:0"}, {"9d", "7:9:0:0"}};
    // The fields are id, rank, suit and a closing 0. Suits count d, h, c, s from 0, so "10s" with
    // id 7 becomes "7:10:3:0".
    for (const auto& row : rows) EXPECT_EQ(DataUtils::ConvertSingleCard(row.code, 7), row.entry) << row.code;
    // Unknown letters do not fail here: the rank letter comes back as it is and the suit becomes
    // "0", the number of diamonds. A bad code therefore has to be caught by validation before
    // conversion.
    EXPECT_EQ(DataUtils::AssignRank('x'), "x");
    EXPECT_EQ(DataUtils::AssignSuit('x'), "0");
    EXPECT_EQ(DataUtils::GetValidator().size(), 52u);
    // The converted line goes back through the parser. Ids start at 1, so the last code, "ks",
    // must return as id 52, rank 13, suit 3.
    auto line = DataUtils::ConvertDeck(LowerCodes());
    auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(line);
    ASSERT_TRUE(cards);
    EXPECT_EQ((*cards)[51].id, 52);
    EXPECT_EQ((*cards)[51].rank, 13);
    EXPECT_EQ((*cards)[51].suit, 3);
}

TEST_F(RulesDeckLists, DailyListSkipsAnInvalidDeckAndKeepsLinesDatesAndAllowancesTogether) {
    auto codes = LowerCodes();
    auto broken = codes;
    broken.pop_back();
    std::vector<Deck> list{MakeDeck(codes, 1, {"2026-03-01"}), MakeDeck(broken, 2, {"2026-03-02"}),
                           MakeDeck(codes, 3, {"2026-03-03", "2026-03-04"})};
    std::string text = utils.CreateDecks(list, DataUtils::DAILY);
    // Two of the three decks are valid, and the newline only separates lines, so there is one and
    // none at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_NE(text.back(), '\n');
    // The skipped deck leaves no gap: hints 1 and 3 stand at indices 0 and 1, matching the lines.
    // The other lists must stay in step, as one line number reads them all.
    EXPECT_EQ(G().DhintsCount, (std::vector<int>{1, 3}));
    EXPECT_EQ(G().DundoCount, (std::vector<int>{2, 4}));
    EXPECT_EQ(G().DRew_Undo, (std::vector<int>{4, 6}));
    using Quenbrook::Utilites::CalendarDates;
    EXPECT_EQ(G().DateLibrary,
              (std::vector<CalendarDates>{{"20260301", 0}, {"20260303", 1}, {"20260304", 1}}));
    EXPECT_TRUE(rec.Has("ReportErrorLogs Invalid Number of Cards|1|Card Count: 51"));
    EXPECT_EQ(utils.CreateDecks(list, 7), "");
}

TEST_F(RulesDeckLists, FilesEndWithOneNewlineAndAnEmptyListKeepsTheOldFile) {
    auto codes = LowerCodes();
    std::string text = utils.CreateDecks({MakeDeck(codes, 2), MakeDeck(codes, 5)}, DataUtils::REGULAR);
    ASSERT_TRUE(utils.UpdateConfigFile(text));
    auto file = utils.ReadConfigFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, text + "\n");
    // The text has one separator between its two lines, and writing the file adds the closing
    // newline.
    EXPECT_EQ(std::count(file->begin(), file->end(), '\n'), 2);
    EXPECT_EQ(G().hintsCount, (std::vector<int>{2, 5}));
    EXPECT_TRUE(utils.CheckFile("g_config.txt"));
    EXPECT_FALSE(utils.CheckFile("dc_config.txt"));
    EXPECT_FALSE(utils.ReadDCConfigFile());

    // A list that parses but holds no valid deck changes nothing.
    auto duplicate = codes;
    // The two of diamonds becomes a second ace of diamonds, so the count is still 52 but the deck
    // is a duplicate.
    duplicate[1] = duplicate[0];
    std::string none = utils.CreateDecks({MakeDeck(duplicate, 9)}, DataUtils::REGULAR);
    EXPECT_EQ(none, "");
    EXPECT_FALSE(utils.UpdateConfigFile(none));
    EXPECT_EQ(utils.ReadConfigFile(), file);
    // The refused deck had 9 hints. Keeping {2, 5} means the allowances still belong to the lines
    // of the file that stayed in place.
    EXPECT_EQ(G().hintsCount, (std::vector<int>{2, 5}));
}

TEST_F(RulesDeckLists, EventFileNamesStayInsideTheDataFolder) {
    std::string line = DataUtils::ConvertDeck(LowerCodes());
    EXPECT_TRUE(utils.UpdateEventConfigFile(line, "Spring Fair.txt"));
    EXPECT_EQ(utils.ReadEventConfigFile("Spring Fair.txt"), line + "\n");
    // Each name must be refused by writing, reading and checking alike. The file name with a space
    // above shows that the rule does not reject ordinary names.
    for (const char* bad : {"../escape.txt", "sub/dir.txt", "..", "", "a\nb.txt"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(utils.UpdateEventConfigFile(line, bad));
        EXPECT_FALSE(utils.ReadEventConfigFile(bad));
        EXPECT_FALSE(utils.CheckFile(bad));
    }
    // This is where "../escape.txt" would land if the name were simply joined to the data folder.
    EXPECT_FALSE(std::filesystem::exists(engine::AppFolders::DataPath().parent_path() / "escape.txt"));
    EXPECT_TRUE(utils.UpdateTestConfigFile(line));
    EXPECT_TRUE(utils.UpdateTutorialConfigFile(line));
    EXPECT_TRUE(utils.UpdateDailyConfigFile(line));
    EXPECT_EQ(utils.ReadTutorialConfigFile(), line + "\n");
}

TEST_F(RulesDeckLists, ListDocumentsOfTheWrongShapeAreRefused) {
    for (const char* text : {"", "not json", "[]", "{}", R"({"decks": 3})", R"({"decks": {"T1": {}}})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Deck::ParseList(text));
    }
    auto codes = LowerCodes();
    std::vector<Deck> decks{MakeDeck(codes, 2, {"2026-01-01"})};
    std::string json = Deck::ListToJson(decks);
    auto back = Deck::ParseList(json);
    ASSERT_TRUE(back);
    // Equality covers piles, allowances and dates, so a field lost in either direction fails here.
    EXPECT_EQ(*back, decks);
    // An entry of the wrong shape is kept as an empty deck, so it is rejected at its own index.
    auto mixed = Deck::ParseList(R"({"decks": [5, {"T1": {"cards": [1]}}, {"Hints": "x"}, {}]})");
    ASSERT_TRUE(mixed);
    ASSERT_EQ(mixed->size(), 4u);
    EXPECT_EQ(utils.CreateDecks(*mixed, DataUtils::REGULAR), "");
    EXPECT_TRUE(rec.Has("ReportErrorLogs Invalid Number of Cards|2|Card Count: 1"));
}

TEST_F(RulesDeckLists, BuiltInListsComeFromTheResources) {
    auto resources = root_ / "resources";
    std::filesystem::create_directories(resources / "decks");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(resources / "decks" / "g_config.json") << Deck::ListToJson({MakeDeck(LowerCodes())});
    engine::AppFolders::SetResources(resources);
    auto list = DataUtils::ReadBuiltInList("g_config");
    // The resource folder is shared by the whole process. It is restored before the assertion,
    // because a failed ASSERT leaves the test at once and later tests would look in the temporary
    // folder.
    engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1u);
    EXPECT_FALSE(DataUtils::ReadBuiltInList("../g_config"));
}

}  // namespace
}  // namespace rules_test
