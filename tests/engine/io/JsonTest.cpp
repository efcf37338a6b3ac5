/*
 * Pins down how the JSON helpers treat bad input: broken text gives an empty result and a value of
 * the wrong type gives the caller's default, in neither case an exception. Ordered parsing keeps
 * members in the order of the text, which shows in dumps and decides between names that differ
 * only in case.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

namespace json = engine::json;
using nlohmann::ordered_json;

TEST(Json, ParseErrorsAreEmptyResultsNotExceptions) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(json::Parse(bad, "test"));
        EXPECT_FALSE(json::ParseOrdered(bad));
    }
    auto ok = json::Parse(R"( {"decks": [ {"Hints": 3} ]} )");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["decks"][0]["Hints"], 3);
}

TEST(Json, OrderedParseKeepsMemberOrderAndDumpIsCompact) {
    auto j = json::ParseOrdered(R"({ "z": 1, "a": [true, null], "m": "t" })");
    ASSERT_TRUE(j);
    EXPECT_EQ(json::Dump(*j), R"({"z":1,"a":[true,null],"m":"t"})");
    // By default the library's own dump throws on a string that is not valid UTF-8, so Dump has to
    // deal with that case itself.
    nlohmann::json broken = std::string("bad \xff utf8");
    EXPECT_NO_THROW(json::Dump(broken));
}

TEST(Json, GetOrNeverThrowsOnAWrongType) {
    auto j = *json::Parse(R"({"i": 7, "neg": -2, "f": 2.5, "whole": 4.0, "s": "7", "b": true,
                              "null": null, "arr": [1], "big": 5000000000, "obj": {"x": 1}})");
    // The type of the default selects the type asked for: an int default wants a whole number in
    // range, while a double default also takes integers.
    EXPECT_EQ(json::GetOr(j, "i", 0), 7);
    EXPECT_EQ(json::GetOr(j, "whole", 0), 4);
    EXPECT_EQ(json::GetOr(j, "f", -1), -1) << "a fraction is no integer";
    EXPECT_EQ(json::GetOr(j, "s", -1), -1) << "no text-to-number guessing";
    EXPECT_EQ(json::GetOr(j, "big", -1), -1) << "out of int range";
    // 5000000000 is too large for a 32-bit int but fits in 64 bits, so the wider type can read the
    // same member.
    EXPECT_EQ(json::GetOr<std::int64_t>(j, "big", -1), 5000000000);
    // A negative number is not wrapped round into a huge unsigned one.
    EXPECT_EQ(json::GetOr<unsigned>(j, "neg", 9u), 9u);
    EXPECT_EQ(json::GetOr(j, "b", -1), -1);
    EXPECT_EQ(json::GetOr(j, "null", -1), -1);
    EXPECT_EQ(json::GetOr(j, "missing", -1), -1);
    EXPECT_DOUBLE_EQ(json::GetOr(j, "i", 0.0), 7.0);
    EXPECT_DOUBLE_EQ(json::GetOr(j, "f", 0.0), 2.5);
    EXPECT_DOUBLE_EQ(json::GetOr(j, "s", 0.5), 0.5);
    EXPECT_EQ(json::GetOr(j, "s", "d"), "7");
    EXPECT_EQ(json::GetOr(j, "i", "d"), "d");
    EXPECT_TRUE(json::GetOr(j, "b", false));
    EXPECT_FALSE(json::GetOr(j, "i", false)) << "no number-to-bool guessing";
    EXPECT_EQ(json::GetOr(j, "arr", std::vector<int>{}), std::vector<int>{1});
    // The values of an object are not taken as a list.
    EXPECT_EQ(json::GetOr(j, "obj", std::vector<int>{9}), std::vector<int>{9});
    // Not an object at all.
    EXPECT_EQ(json::GetOr(nlohmann::json::array(), "i", 3), 3);
    EXPECT_EQ(json::GetOr(nlohmann::json(), "i", 3), 3);
}

TEST(Json, MembersMatchedWithoutRegardToCase) {
    auto j = *json::ParseOrdered(R"({"level": 1, "Rewards": [5, 10], "LEVEL": 2})");
    EXPECT_EQ(json::GetOrIgnoreCase(j, "LEVEL", 0), 2) << "an exact match wins";
    EXPECT_EQ(json::GetOrIgnoreCase(j, "Level", 0), 1) << "else the first in order";
    const ordered_json* rewards = json::FindIgnoreCase(j, "rewards");
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->size(), 2u);
    // Find stays case-sensitive, and the next check shows that part of a name is no match.
    EXPECT_EQ(json::Find(j, "rewards"), nullptr);
    EXPECT_EQ(json::FindIgnoreCase(j, "reward"), nullptr);
    EXPECT_EQ(json::GetOrIgnoreCase(j, "missing", "x"), "x");
}
