#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A compact description of runs: text, then |b for bold, |s<size>, |#rrggbb.
std::string Describe(const std::vector<TextRun>& runs) {
    // No runs gives an empty string, while one run with empty text would give ''. The empty row in
    // the table below therefore demands that no run is made at all.
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty()) out += " / ";
        out += "'" + r.text + "'";
        if (r.style.bold) out += "|b";
        // Only departures from size 32, white and not bold are written. The 'plain' row holds only
        // while a default TextStyle has these values.
        if (r.style.size != 32) out += "|s" + std::to_string(static_cast<int>(r.style.size));
        // Adding 0.5 before the cast rounds to the nearest byte: 0.647 gives 165.485, cut to 165,
        // printed a5. The buffer holds two digits and the terminator, so components must lie in 0
        // to 1.
        auto hex = [](float v) {
            char buf[3];
            std::snprintf(buf, sizeof buf, "%02x", static_cast<int>(v * 255 + 0.5f));
            return std::string(buf);
        };
        // Alpha is not described, which is why the row with #00ff0080 expects just #00ff00.
        if (r.style.color.r != 1 || r.style.color.g != 1 || r.style.color.b != 1)
            out += "|#" + hex(r.style.color.r) + hex(r.style.color.g) + hex(r.style.color.b);
    }
    return out;
}

}  // namespace

// Literal tags must also merge with the text around them: '1 < 2 > 0' is expected as one run, not
// as pieces split at the angle brackets.
TEST(RichText, ParsesTheSubsetAndKeepsWhatItDoesNotUnderstand) {
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"plain", "'plain'"},
        {"", ""},
        {"a<b>bold</b>c", "'a' / 'bold'|b / 'c'"},
        {"<color=#ff0000>red</color> rest", "'red'|#ff0000 / ' rest'"},
        {"<color=#00ff0080>x</color>", "'x'|#00ff00"},
        {"<color=blue>b</color>", "'b'|#0000ff"},
        {"<color=\"red\">q</color>", "'q'|#ff0000"},
        {"<size=60>+</size>12", "'+'|s60 / '12'"},
        // Nesting restores the outer style tag by tag.
        {"<color=red>r<b>rb</b>r</color>", "'r'|#ff0000 / 'rb'|b|#ff0000 / 'r'|#ff0000"},
        {"<size=40>a<size=50>b</size>c</size>", "'a'|s40 / 'b'|s50 / 'c'|s40"},
        // Unclosed tags style the rest of the text.
        {"Come back in <color=blue>12:30", "'Come back in ' / '12:30'|#0000ff"},
        {"<b>never closed", "'never closed'|b"},
        // Malformed, unknown or unmatched tags stay literal.
        {"cut <color=#ff0000", "'cut <color=#ff0000'"},
        {"<color=nocolor>x</color>", "'<color=nocolor>x</color>'"},
        {"<color>x", "'<color>x'"},
        {"a</b>c", "'a</b>c'"},
        {"<u>under</u>", "'<u>under</u>'"},
        {"1 < 2 > 0", "'1 < 2 > 0'"},
        {"<size=abc>x", "'<size=abc>x'"},
        {"<size=-3>x", "'<size=-3>x'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.input, TextStyle{})), c.expected) << c.input;
    }
    // With the last argument false even a well-formed tag stays in the text.
    EXPECT_EQ(Describe(ParseRichText("<b>x</b>", TextStyle{}, false)), "'<b>x</b>'");
    EXPECT_EQ(PlainText("Wheel <color=blue>12</color><b>!</b>"), "Wheel 12!");
}

// Five digits and non-hex letters are refused, the three-digit short form is accepted, and names
// match regardless of case.
TEST(RichText, ColourValues) {
    EXPECT_FALSE(ParseColor("#12345"));
    EXPECT_FALSE(ParseColor("#gg0000"));
    EXPECT_FALSE(ParseColor(""));
    auto c = ParseColor("#f00");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->r, 1);
    EXPECT_FLOAT_EQ(c->g, 0);
    auto named = ParseColor("Orange");
    ASSERT_TRUE(named);
    // 0.647 is 165 / 255 rounded, hence the tolerance.
    EXPECT_NEAR(named->g, 0.647f, 1e-3);
}

namespace {

// 10 units per code point, height = size.
Vector2 FixedMeasure(std::string_view text, const TextStyle& style) {
    // The advance scales with size / 32: "12" at size 64 is 10 * 2 * 2 = 40 wide.
    return {10.0f * static_cast<float>(Utf8Count(text)) * style.size / 32.0f, style.size};
}

// A line without text still adds an empty entry, so blank lines count in the comparison.
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines) {
        std::string s;
        for (const auto& run : line.runs) s += run.text;
        out.push_back(s);
    }
    return out;
}

}  // namespace

// "one two" is 7 * 10 = 70 wide, so it fits at exactly 70 and breaks at 69. A width of 0 turns
// wrapping off, yet newlines still split and a trailing space is still dropped.
TEST(TextLayout, WrapsAtSpacesSplitsLongWordsAndHonoursNewlines) {
    TextStyle base;
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"x ", 0, {"x"}},
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        auto r = LayoutRuns(ParseRichText(c.text, base), base, c.maxWidth, 1, FixedMeasure);
        EXPECT_EQ(Lines(r), c.lines) << c.text << " @" << c.maxWidth;
        for (const auto& line : r.lines)
            if (c.maxWidth > 0) {
                EXPECT_LE(line.width, c.maxWidth) << c.text;
            }
    }
}

// "+" takes 10, "12" at double size 40 and " coins" 60, so the runs start at 0, 10 and 50 and the
// total is 110. The space before "coins" counts because it is inside the line.
TEST(TextLayout, StyledRunsShareALineAndTheTallestSetsItsHeight) {
    TextStyle base;
    auto r = LayoutRuns(ParseRichText("+<size=64>12</size> coins", base), base, 0, 1.5f, FixedMeasure);
    // The size checks are asserts because the indexing below would run out of bounds otherwise.
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& line = r.lines[0];
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_FLOAT_EQ(line.runs[1].x, 10);
    EXPECT_FLOAT_EQ(line.runs[1].width, 40);
    EXPECT_FLOAT_EQ(line.runs[2].x, 50);
    EXPECT_FLOAT_EQ(line.height, 64 * 1.5f);
    EXPECT_FLOAT_EQ(r.width, 110);
}
