/*
 * Checks the arithmetic behind layout, scrolling and text input on plain values, with no scene or
 * renderer. The grid and input cases are tables run through one loop, each row naming itself in
 * the failure message, while the linear layout and scroll tests step through worked numbers. Grid
 * and linear boxes are measured from the container's top-left corner with y growing downwards,
 * whereas scroll spans are a lower edge and a length with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputFilter.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/ScrollMath.h"

using namespace engine::ui;

TEST(GridLayout, PlacesCellsByCornerAxisAndConstraint) {
    struct Case {
        const char* name;
        GridParams params;
        int children;
        int columns, rows;
        std::vector<std::pair<float, float>> cells;  // top-left corners
    };
    GridParams base;
    base.cellWidth = 100;
    base.cellHeight = 50;
    base.spacingX = 10;
    base.spacingY = 5;
    // Applies a change to a fresh copy of base, so one case's settings cannot leak into the next.
    auto with = [&](auto f) {
        GridParams p = base;
        f(p);
        return p;
    };
    // At a width of 340 three cells fit, 3 * 100 + 2 * 10 = 320, while a fourth would need 430.
    // The lower right start fills the same 3 x 2 block backwards, so its first cell is at (220,
    // 55) and its fourth starts the row above at (220, 0).
    Case cases[] = {
        {"flexible fits three per row", base, 4, 3, 2, {{0, 0}, {110, 0}, {220, 0}, {0, 55}}},
        {"zero children", base, 0, 0, 0, {}},
        {"fixed two columns",
         with([](GridParams& p) { p.constraint = GridConstraint::FixedColumnCount; }),
         3,
         2,
         2,
         {{0, 0}, {110, 0}, {0, 55}}},
        {"constraint count zero counts as one",
         with([](GridParams& p) {
             p.constraint = GridConstraint::FixedColumnCount;
             // A count of zero is raised to one column, so two children stack at y = 0 and y = 50
             // + 5 = 55.
             p.constraintCount = 0;
         }),
         2,
         1,
         2,
         {{0, 0}, {0, 55}}},
        {"fixed rows, vertical axis",
         with([](GridParams& p) {
             p.constraint = GridConstraint::FixedRowCount;
             p.constraintCount = 2;
             // Filling down first puts children one and two in the first column and the third at
             // the top of the second, at x = 100 + 10.
             p.startAxis = GridAxis::Vertical;
         }),
         3,
         2,
         2,
         {{0, 0}, {0, 55}, {110, 0}}},
        {"lower right start",
         with([](GridParams& p) { p.startCorner = Corner::LowerRight; }),
         4,
         3,
         2,
         {{220, 55}, {110, 55}, {0, 55}, {220, 0}}},
        {"padding and centred block",
         with([](GridParams& p) {
             // Padding is left, right, top, bottom. The cell is centred in what remains: 20 + (300
             // - 100) / 2 = 120 across and 10 + (180 - 50) / 2 = 75 down.
             p.padding = {20, 20, 10, 10};
             p.childAlignment = TextAnchor::MiddleCenter;
             p.constraint = GridConstraint::FixedColumnCount;
             p.constraintCount = 1;
         }),
         1,
         1,
         1,
         {{120, 75}}},
        {"zero cell and spacing",
         with([](GridParams& p) {
             // With no cell width and no gap, the number of columns that fit cannot be found by
             // division; the expected answer is a single column with all children at the origin.
             p.cellWidth = p.cellHeight = 0;
             p.spacingX = p.spacingY = 0;
         }),
         3,
         1,
         3,
         {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        GridResult r = LayoutGrid(c.params, 340, 200, c.children);
        EXPECT_EQ(r.columns, c.columns) << c.name;
        EXPECT_EQ(r.rows, c.rows) << c.name;
        // Has to be an ASSERT, as the loop below indexes r.cells by the expected count.
        ASSERT_EQ(r.cells.size(), c.cells.size()) << c.name;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_FLOAT_EQ(r.cells[i].x, c.cells[i].first) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(r.cells[i].y, c.cells[i].second) << c.name << " cell " << i;
        }
    }
    // Starting from -1 shows that the call really writes zeros when there are no children.
    float w = -1, h = -1;
    GridPreferredSize(base, 340, 0, w, h);
    EXPECT_FLOAT_EQ(w, 0);
    EXPECT_FLOAT_EQ(h, 0);
}

TEST(LinearLayout, SpacingAlignmentExpandAndNegativeSpacing) {
    LinearChild a, b;
    a.currentSize[0] = 100;
    a.currentSize[1] = 40;
    b.currentSize[0] = 50;
    b.currentSize[1] = 80;
    LinearParams p;
    p.axis = 1;  // vertical
    p.spacing = 10;
    p.padding = {5, 5, 20, 0};
    p.childAlignment = TextAnchor::UpperCenter;
    // Sizes are not controlled here, so the children keep their currentSize. The first starts at
    // the top padding of 20 and the second at 20 + 40 + 10 = 70; across, 200 less 5 on either side
    // leaves the 190 used for centring.
    auto boxes = LayoutLinear(p, 200, 400, {a, b});
    EXPECT_FLOAT_EQ(boxes[0].y, 20);
    EXPECT_FLOAT_EQ(boxes[1].y, 70);
    EXPECT_FLOAT_EQ(boxes[0].x, 5 + (190 - 100) / 2.0f);
    EXPECT_FLOAT_EQ(LinearPreferredSize(p, 1, {a, b}), 20 + 40 + 10 + 80);

    // A negative spacing pulls the second child up over the first.
    p.spacing = -100;
    boxes = LayoutLinear(p, 200, 400, {a, b});
    EXPECT_FLOAT_EQ(boxes[1].y, 20 + 40 - 100);

    // Controlled and expanded sizes share the rest of the space.
    LinearParams h;
    // Controlled children start from their preferred sizes, 100 + 50 = 150 of 250. The spare 100
    // is split evenly, giving widths of 150 and 100.
    h.controlSize[0] = h.controlSize[1] = true;
    h.forceExpand[0] = h.forceExpand[1] = true;
    a.preferredSize[0] = 100;
    b.preferredSize[0] = 50;
    boxes = LayoutLinear(h, 250, 60, {a, b});
    EXPECT_FLOAT_EQ(boxes[0].width, 150);
    EXPECT_FLOAT_EQ(boxes[1].x, 150);
    EXPECT_FLOAT_EQ(boxes[1].width, 100);
    EXPECT_FLOAT_EQ(boxes[1].height, 60);
    EXPECT_TRUE(LayoutLinear(h, 250, 60, {}).empty());
}

TEST(ScrollMath, NormalizedPositionRoundTripAndEdges) {
    scroll::Span view{0, 400};
    // Content 1000 tall whose lower edge is 600 below the view: at the top.
    EXPECT_FLOAT_EQ(scroll::Normalized(view, {-600, 1000}), 1);
    // The position is the hidden length below the view divided by the total hidden length, here
    // 1000 - 400 = 600. A lower edge at 0 hides nothing below, giving 0, and one at -300 gives 300
    // / 600 = 0.5.
    EXPECT_FLOAT_EQ(scroll::Normalized(view, {0, 1000}), 0);
    EXPECT_FLOAT_EQ(scroll::Normalized(view, {-300, 1000}), 0.5f);
    for (float v : {0.0f, 0.25f, 1.0f}) {
        scroll::Span content{-123, 1000};
        // The offset is relative to where the content is now. For 0.25 the lower edge must reach
        // -150, so starting from -123 the offset is -27.
        content.min += scroll::OffsetForNormalized(view, content, v);
        EXPECT_NEAR(scroll::Normalized(view, content), v, 1e-5) << v;
    }
    // Out-of-range values clamp; a content smaller than the view has no hidden part.
    scroll::Span content{0, 1000};
    content.min += scroll::OffsetForNormalized(view, content, 7);
    EXPECT_FLOAT_EQ(content.min, -600);
    // With nothing to scroll the answer is one of the two ends: 0 when the content starts above
    // the view's lower edge, 1 when it starts below.
    EXPECT_FLOAT_EQ(scroll::Normalized(view, {100, 200}), 0);
    EXPECT_FLOAT_EQ(scroll::Normalized(view, {-10, 200}), 1);
    // ClampOffset returns the move that closes a gap. Content from 50 leaves 50 open at the bottom
    // and moves down; content from -700 ends at 300, 100 short of the top, and moves up.
    EXPECT_FLOAT_EQ(scroll::ClampOffset(view, {50, 1000}, true), -50);
    EXPECT_FLOAT_EQ(scroll::ClampOffset(view, {-700, 1000}, true), 100);
    EXPECT_FLOAT_EQ(scroll::ClampOffset(view, {0, 100}, true), 300);  // small content pinned to the top
    // Speed is multiplied by the rate raised to the elapsed time, so 1000 becomes 135 after one
    // second. A speed as small as 0.5 drops straight to 0, which lets the movement come to a stop.
    EXPECT_FLOAT_EQ(scroll::Decelerate(0.5f, 0.135f, 1), 0);
    EXPECT_NEAR(scroll::Decelerate(1000, 0.135f, 1), 135, 1e-3);
}

TEST(InputFilter, LimitContentTypesAndAllowedCharacters) {
    struct Case {
        const char* name;
        InputRules rules;
        const char* start;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit, which is why most cases can leave it out.
    auto rules = [](ContentType t, int limit = 0, std::string allowed = {}) {
        InputRules r;
        r.contentType = t;
        r.characterLimit = limit;
        r.allowedCharacters = std::move(allowed);
        return r;
    };
    // Characters are judged one by one against the text so far, and a refused one is skipped
    // without ending the input: "-12-3x4" loses its second minus and the x but keeps the digits
    // after them.
    Case cases[] = {
        {"limit", rules(ContentType::Standard, 5), "", "Quenbrook", "Quenb"},
        {"limit counts code points", rules(ContentType::Standard, 3), "", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"limit already reached", rules(ContentType::Standard, 2), "ab", "c", "ab"},
        {"control characters", rules(ContentType::Standard), "",
         "a\tb\x7f"
         "c\n",
         "abc"},
        {"integer", rules(ContentType::IntegerNumber), "", "-12-3x4", "-1234"},
        {"decimal", rules(ContentType::DecimalNumber), "", "1.2.3", "1.23"},
        {"alphanumeric", rules(ContentType::Alphanumeric), "", "a b_1!", "ab1"},
        {"name", rules(ContentType::Name), "", " Ann  Lee--x", "Ann Lee-x"},
        {"email", rules(ContentType::EmailAddress), "", "a@b@c.d e", "a@bc.de"},
        {"allowed set", rules(ContentType::Standard, 0, "0123456789ABCDEF"), "", "c0FFee", "0FF"},
        {"cut-off sequence dropped", rules(ContentType::Standard), "", "ok\xC3", "ok"},
    };
    for (const auto& c : cases) {
        std::string text = c.start;
        AppendFiltered(c.rules, text, c.typed);
        EXPECT_EQ(text, c.expected) << c.name;
    }
    InputRules upper;
    // The hook's result replaces the typed character, and an empty result drops it, so "axb"
    // becomes "AB".
    upper.onValidateInput = [](std::string_view, std::string_view ch) {
        return ch == "x" ? std::string() : std::string(1, static_cast<char>(std::toupper(ch[0])));
    };
    std::string text;
    AppendFiltered(upper, text, "axb");
    EXPECT_EQ(text, "AB");
    text = "a\xC3\xA9";
    // Removes both bytes of the two-byte character; taking just one would leave a broken sequence
    // behind.
    EXPECT_TRUE(DeleteLastChar(text));
    EXPECT_EQ(text, "a");
    text.clear();
    EXPECT_FALSE(DeleteLastChar(text));
    // The literal is split because a hex escape takes in every hex digit that follows, and b, c
    // and d would count as such.
    text =
        "\xC3\xA9"
        "bcd";
    // The limit counts characters, so two of them keep three bytes here.
    ApplyLimit(text, 2);
    EXPECT_EQ(text,
              "\xC3\xA9"
              "b");
}
