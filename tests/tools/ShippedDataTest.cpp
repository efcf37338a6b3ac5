// CI check of everything shipped under data/: the three built-in deck lists,
// the username table and the offline remote configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/tools/GameDeckValidator.h"
#include "tools/deckgen/DealGenerator.h"
#include "tools/deckgen/DeckJson.h"

namespace deckgen {
namespace {

using nlohmann::json;

// Built from the source folder set at compile time; the trailing slash lets callers append a
// relative path directly.
const std::string kData = std::string(QUENBROOK_SOURCE_DIR) + "/data/";

// Binary mode keeps the bytes as stored, with no line-end translation. A file that won't open
// records a failure but doesn't stop the test, and the caller goes on with the text it gets.
std::string ReadText(const std::string& relative) {
    std::ifstream in(kData + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json Load(const std::string& relative) {
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw, so the
    // failure can name the file.
    json doc = json::parse(ReadText(relative), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << relative << " is not JSON";
    return doc;
}

// Returns a reference into doc, so doc must outlive the result. A document of the wrong shape
// gives a shared empty array, and the size checks in the tests then fail instead of a lookup going
// wrong.
const json& Decks(const json& doc) {
    static const json empty = json::array();
    if (!doc.is_object() || !doc.contains("decks") || !doc["decks"].is_array()) return empty;
    return doc["decks"];
}

// Holds the three deck documents for its tests, parsed once for the whole suite. The tests only
// read them, so their order doesn't matter.
class ShippedDecks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        regular = new json(Load("decks/g_config.json"));
        daily = new json(Load("decks/dc_config.json"));
        tutorial = new json(Load("decks/t_config.json"));
    }
    // References obtained through Decks point into these documents and end with them.
    static void TearDownTestSuite() {
        delete regular;
        delete daily;
        delete tutorial;
    }
    static json* regular;
    static json* daily;
    static json* tutorial;
};
// Static members need a definition outside the class; they stay null until SetUpTestSuite fills
// them.
json* ShippedDecks::regular = nullptr;
json* ShippedDecks::daily = nullptr;
json* ShippedDecks::tutorial = nullptr;

// Reads each deck twice, once through the game's loader and once through DealFromDeck, and
// requires both to give the same deal. It also checks the list sizes, the allowances and that no
// deal repeats.
TEST_F(ShippedDecks, EveryDeckValidatesWithTheGameRules) {
    struct List {
        const char* file;
        const json& decks;
        Allowances allowances;
        std::size_t minimum;
    };
    // The daily minimum covers three calendar years, 2026 to 2028 with one leap year: 365 + 365 +
    // 366 = 1096.
    const List lists[] = {{"decks/g_config.json", Decks(*regular), kRegularAllowances, 1000},
                          {"decks/dc_config.json", Decks(*daily), kDailyAllowances, 1096},
                          {"decks/t_config.json", Decks(*tutorial), kRegularAllowances, 1}};
    // Declared outside the list loop, so a deal shared by two different lists counts as a repeat
    // too.
    std::set<Deal> seen;
    for (const List& list : lists) {
        SCOPED_TRACE(list.file);
        EXPECT_GE(list.decks.size(), list.minimum);
        // The game's list reader must find as many records as the plain JSON parse. An empty
        // optional compares unequal to any size, so a refused list fails here.
        EXPECT_EQ(GameListSize(ReadText(list.file)), list.decks.size());
        for (std::size_t i = 0; i < list.decks.size(); ++i) {
            const json& deck = list.decks[i];
            const auto gameDeal = GameDeal(deck, static_cast<int>(i));
            EXPECT_TRUE(gameDeal) << "deck " << i << " rejected by the game";
            // The fallback of -1 makes a missing key show up as a mismatch rather than as an
            // exception.
            EXPECT_EQ(deck.value("Hints", -1), list.allowances.hints) << "deck " << i;
            EXPECT_EQ(deck.value("Undo", -1), list.allowances.undo) << "deck " << i;
            EXPECT_EQ(deck.value("Reward_Hints", -1), list.allowances.rewardHints) << "deck " << i;
            EXPECT_EQ(deck.value("Reward_Undo", -1), list.allowances.rewardUndo) << "deck " << i;
            const auto deal = DealFromDeck(deck);
            // Stops the test here because the deal is dereferenced below.
            ASSERT_TRUE(deal) << "deck " << i;
            // The game lays out the very cards the solver proved.
            EXPECT_EQ(gameDeal, deal) << "deck " << i;
            EXPECT_TRUE(seen.insert(*deal).second) << "deck " << i << " repeats an earlier deal";
        }
    }
    EXPECT_EQ(Decks(*tutorial).size(), 1u);
}

// Walks the list and a calendar date side by side from 1 January 2026, so a gap, a repeat or a
// wrong order shows at the first record it touches.
TEST_F(ShippedDecks, DailyListHasOneDealPerDayOfTheCalendar) {
    const json& decks = Decks(*daily);
    date::sys_days expected{date::year{2026} / 1 / 1};
    for (std::size_t i = 0; i < decks.size(); ++i, expected += date::days{1}) {
        const json& dates = decks[i].value("Date", json::array());
        // Must stop on failure, since the next line reads dates[0].
        ASSERT_EQ(dates.size(), 1u) << "deck " << i;
        EXPECT_EQ(dates[0].get<std::string>(), date::format("%F", expected)) << "deck " << i;
    }
    // After the loop the date is one day past the last record. Reaching 1 January 2029 therefore
    // fixes the list at exactly 1096 records, where the other test only sets a minimum.
    EXPECT_EQ(expected, date::sys_days{date::year{2029} / 1 / 1});
    for (const json& deck : Decks(*regular)) EXPECT_FALSE(deck.contains("Date"));
}

// Solves the tutorial deal and ten picks from each of the two long lists again, and replays each
// solution move by move.
TEST_F(ShippedDecks, SampleIsProvedWinnableAgain) {
    std::vector<std::pair<std::string, json>> sample = {{"tutorial", Decks(*tutorial).at(0)}};
    for (const auto* list : {regular, daily}) {
        const json& decks = Decks(*list);
        for (std::size_t k = 0; k < 10 && !decks.empty(); ++k) {
            // Spreads the picks over the list: with 1096 decks, k = 0, 1 and 9 give 0, 110 and
            // 995. The added k can run past the end of a short list, with 10 decks k = 9 gives 18,
            // so the lookup below clamps to the last deck.
            const std::size_t i = k * decks.size() / 10 + k;
            sample.emplace_back((list == regular ? "g_config " : "dc_config ") + std::to_string(i),
                                decks.at(std::min(i, decks.size() - 1)));
        }
    }
    // One solver serves the whole sample and is reused from deal to deal.
    Solver solver;
    for (const auto& [name, deck] : sample) {
        SCOPED_TRACE(name);
        const auto deal = DealFromDeck(deck);
        ASSERT_TRUE(deal);
        const SolveResult r = solver.Solve(*deal);
        // A solution can only be replayed after a win, so any other outcome ends the test.
        ASSERT_EQ(r.outcome, Outcome::Won) << OutcomeName(r.outcome);
        std::string why;
        // The replay applies the rules to the moves from the starting position, so the solver's
        // own claim of a win isn't enough.
        EXPECT_TRUE(ReplayWins(Position::FromDeal(*deal), r.moves, &why)) << why;
    }
    EXPECT_TRUE(IsTutorialShaped(*DealFromDeck(Decks(*tutorial).at(0))));
}

// Regenerates the first eight candidates and matches the winners, in order, against the start of
// the regular list. A change in shuffling, solving or the seed that alters them fails here until
// the list is generated again.
TEST_F(ShippedDecks, RegularListIsTheGeneratorsOutputForTheShippedSeed) {
    GeneratorOptions options;
    options.seed = kShippedSeed;
    options.threads = 2;
    const auto proofs = ProveCandidates(options, Stream::Regular, 0, 8);
    const json& decks = Decks(*regular);
    std::size_t next = 0;
    for (const Proof& p : proofs) {
        // Candidates without a proved win take no place in the list, so next advances for winners
        // only and can lag behind the candidate index.
        if (p.outcome != Outcome::Won) continue;
        ASSERT_LT(next, decks.size());
        EXPECT_EQ(DealFromDeck(decks[next]), p.deal) << "deck " << next << " is stale: rerun deckgen";
        ++next;
    }
    // At least four winners are needed, so the comparison can't pass merely because few candidates
    // reached it.
    EXPECT_GT(next, 3u);
}

// Fixes the table's size and the look of its names: distinct, 4 to 28 bytes long, starting with a
// capital and made of letters, digits, a space or an ampersand.
TEST(ShippedUsernames, TableOfHandles) {
    const json doc = Load("assets/Username Data.json");
    ASSERT_TRUE(doc.contains("nameDataBase"));
    const json& names = doc["nameDataBase"];
    ASSERT_EQ(names.size(), 228u);
    std::set<std::string> distinct;
    int withSpace = 0, withAmpersand = 0, withDigit = 0;
    for (const json& entry : names) {
        ASSERT_TRUE(entry.is_string());
        const std::string name = entry.get<std::string>();
        EXPECT_TRUE(distinct.insert(name).second) << name << " twice";
        EXPECT_GE(name.size(), 4u) << name;
        EXPECT_LE(name.size(), 28u) << name;
        // The cast matters because the character functions are undefined for negative char values.
        // An empty name reads the terminating null here and fails as not upper case.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (char ch : name) {
            const auto u = static_cast<unsigned char>(ch);
            EXPECT_TRUE(std::isalnum(u) || ch == ' ' || ch == '&') << name;
        }
        // Each test adds 0 or 1, so these count names and not characters: two spaces in one name
        // still add 1.
        withSpace += name.find(' ') != std::string::npos;
        withAmpersand += name.find('&') != std::string::npos;
        withDigit += std::any_of(name.begin(), name.end(),
                                 [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    }
    EXPECT_EQ(withSpace, 1);
    EXPECT_EQ(withAmpersand, 1);
    EXPECT_GT(withDigit, 0);
    EXPECT_LT(withDigit, 20);
}

// Reads up to three dotted numbers into an array that compares part by part, so 1.10.0 ranks above
// 1.9.0, which a text comparison would get wrong. Parts that are absent stay 0: "1.4" gives {1, 4,
// 0}. Text after the third number is ignored.
std::array<int, 3> VersionParts(const std::string& text) {
    std::array<int, 3> parts{};
    char dot;
    std::istringstream in(text);
    in >> parts[0] >> dot >> parts[1] >> dot >> parts[2];
    return parts;
}

// Compares the offline configuration with a full table of expected values. A changed value, a
// changed type, a missing key and an extra key each fail.
TEST(ShippedRemoteConfig, EveryKeyWithItsTypeAndDefault) {
    const json config = Load("remote_config.json");
    // Key and in-code default; the keys the shipped game sets otherwise are checked below.
    const std::pair<const char*, json> defaults[] = {
        {"one_card_draw_option", true},
        {"game_update_mode_forced", false},
        {"enable_tutorial_mode", true},
        {"wand_powerup_enabled", true},
        {"shuffle_powerup_enabled", true},
        {"shuffle_powerup_mode", 2},
        {"wand_powerup_mode", 2},
        {"display_use_powerup", 3},
        {"enable_event", false},
        {"enable_dc_level", 4},
        {"enable_event_level", 5},
        {"wand_powerup_price", 100},
        {"shuffle_powerup_price", 150},
        {"LevelProgressionFormula",
         R"({"XPForLevel21Onwards":40,"XPForLevel11Onwards":30,"XPForLevel2Onwards":20,"XPForLevel1":10})"},
        {"respin_cost", 50},
        {"respin_reward_multiplier", 10},
        {"wheel_spin_rewards",
         R"({"Reward1":5,"Reward2":50,"Reward3":8,"Reward4":45,"Reward5":10,"Reward6":40,"Reward7":12,"Reward8":35,"Reward9":15,"Reward10":30,"Reward11":20,"Reward12":25})"},
        {"wheel_respin_method", 1},
        {"wheel_respin_rewards",
         R"({"Reward1":50,"Reward2":500,"Reward3":80,"Reward4":450,"Reward5":100,"Reward6":400,"Reward7":120,"Reward8":350,"Reward9":150,"Reward10":300,"Reward11":200,"Reward12":250})"},
        {"max_wheel_spins", 3},
        {"wheel_spin_cooldown_time", 1},
        {"wheel_spin_unlock_level", 2},
        {"daily_bonus_rewards",
         R"({"RewardDay1":10,"RewardDay2":12,"RewardDay3":15,"RewardDay4":18,"RewardDay5":20,"RewardDay6":25,"RewardDay7":30})"},
        {"daily_bonus_unlock_level", 1},
        {"default_load_scene", 1},
        {"interstitial_skip_first_x_sessions", 1},
        {"banner_skip_first_x_days", 0},
        {"banner_skip_first_x_decks", 0},
        {"banner_skip_first_x_sessions", 1},
        {"enable_upcoming_event_notification", 24},
        {"ftux_unskippable_decks", 5},
        {"powerup_activation_fallback_rewarded_ads", false},
        {"daily_bonus_tutorial_mode", 2},
        {"wheel_spin_tutorial_mode", 2},
        {"daily_challenge_tutorial_mode", 2},
        {"event_tutorial_mode", 2},
        {"wheel_respin_activation_fallback_ads", false},
        {"new_best_moves_reward", 5},
        {"new_best_score_reward", 5},
        {"new_best_time_reward", 5},
        {"successful_completion_of_deck_reward", 10},
    };
    // Pacing of the prompts a player meets: an interstitial at most at every
    // third chance (the facade counts two skipped chances first), none in the
    // first day or the first five deals; the review panel at the first win
    // and every tenth after, the store review every sixth start.
    const std::pair<const char*, int> tuned[] = {
        {"interstitial_every_x_new_games", 2}, {"interstitial_skip_first_x_days", 1},
        {"interstitial_skip_first_x_decks", 5}, {"custom_review_session", 10},
        {"native_review_session", 6},
    };
    ASSERT_TRUE(config.is_object());
    // The 2 stands for daily_challenge_ending and latest_android_version, which are checked
    // separately at the end. A new key must be added to one of the tables or to this count.
    EXPECT_EQ(config.size(), std::size(defaults) + std::size(tuned) + 2);
    for (const auto& [key, value] : tuned) {
        SCOPED_TRACE(key);
        // The contains check has to come first: looking up a missing key in a const document is
        // not allowed.
        ASSERT_TRUE(config.contains(key) && config[key].is_number_integer());
        EXPECT_EQ(config[key], value);
    }
    for (const auto& [key, value] : defaults) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(config.contains(key));
        if (value.is_string()) {  // JSON text: compare what it says, not its spacing
            ASSERT_TRUE(config[key].is_string());
            // Comparing parsed values also makes key order irrelevant. Text that isn't valid JSON
            // throws and fails the test.
            EXPECT_EQ(json::parse(config[key].get<std::string>()), json::parse(value.get<std::string>()));
        } else {
            EXPECT_EQ(config[key], value);
            EXPECT_EQ(config[key].is_boolean(), value.is_boolean());
            // JSON equality treats 2 and 2.0 as the same number, so the integer type needs its own
            // check.
            EXPECT_EQ(config[key].is_number_integer(), value.is_number_integer());
        }
    }

    // The daily challenges stay playable through the last day of the built-in list.
    ASSERT_TRUE(config.contains("daily_challenge_ending"));
    const std::string ending = config["daily_challenge_ending"].get<std::string>();
    // Fixes the width at eight characters; together with the digit check below, this makes
    // comparing text the same as comparing dates.
    ASSERT_EQ(ending.size(), 8u);
    EXPECT_TRUE(std::all_of(ending.begin(), ending.end(),
                            [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }));
    // 31 December 2028 is the last day of the daily list; a later ending passes too.
    EXPECT_GE(ending, "20281231");

    // No update panel for the build being played.
    ASSERT_TRUE(config.contains("latest_android_version"));
    // An equal version passes; only a configured version newer than this build fails.
    EXPECT_LE(VersionParts(config["latest_android_version"].get<std::string>()),
              VersionParts(QUENBROOK_VERSION));
}

}  // namespace
}  // namespace deckgen
