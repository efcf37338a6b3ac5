// Rich-text stripping and the flexible grid.
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "screens/text/FlexibleGridLayout.h"
#include "screens/text/RichTextUtils.h"

namespace {

using Quenbrook::Utilites::RichTextUtils;

struct StripCase {
    const char* input;
    const char* expected;
};

// Removal repeats until no known tag is left. In "<<b>b>1" taking out the inner "<b>" leaves
// "<b>1", and the next pass leaves "1". A value tag needs both its '=' and its '>' to be
// recognised.
TEST(RichTextUtils, RemoveRichTextStripsTheKnownTagsOnly) {
    const StripCase cases[] = {
        {"12", "12"},
        {"<b>word</b>", "word"},
        {"<size=60>+</size>12", "+12"},
        {"<color=#FFD700>500</color>", "500"},
        {"<b><i>3</i></b>", "3"},
        {"<sprite index=3>x<sprite name=\"coin\">", "x"},
        {"<line-height=80%>a</line-height><margin-left=4>b</margin-left>", "ab"},
        {"<u><s>7</s></u><sup>2</sup><uppercase>k</uppercase>", "72k"},
        // A value tag cut off before its '>' stays, and the call returns.
        {"5<color=red", "5<color=red"},
        {"<size=40>5</size><color=#ff", "5<color=#ff"},
        // Written without '=' it is not a value tag: only the closing tag goes.
        {"<color>x</color>", "<color>x"},
        // Unknown tags and other letter cases stay.
        {"<unknown>7</unknown>", "<unknown>7</unknown>"},
        {"<B>x</B>", "<B>x</B>"},
        // A removal that joins two halves into a new tag removes that too.
        {"<<b>b>1", "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(RichTextUtils::RemoveRichText(c.input), c.expected) << c.input;
}

// The value-tag form drops each opening tag up to its '>' together with the closing tag; with no
// '>' the text comes back unchanged. For plain tags the last argument picks the half to remove:
// true the opening tag, false the closing one.
TEST(RichTextUtils, SingleTagOperations) {
    EXPECT_EQ(RichTextUtils::RemoveRichTextDynamicTag("<link=a>go</link> <link=b>on", "link"), "go on");
    EXPECT_EQ(RichTextUtils::RemoveRichTextDynamicTag("<link=a go", "link"), "<link=a go");
    EXPECT_EQ(RichTextUtils::RemoveRichTextTag("<b>x</b>", "b", true), "x");
    EXPECT_EQ(RichTextUtils::RemoveRichTextTag("<b>x</b>", "b", false), "<b>x");
}

// The group is 600 by 600 and the children start far away at 1000, so a child that was placed can
// be told from one left alone.
class GridTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        canvas = engine::ui::UICanvas::CreateRoot("Canvas", 0);
        group = Element("Grid", canvas, {}, {600, 600});
    }
    // Adds one more layout component and more children on every call, so it should be called once
    // for each SetUp.
    FlexibleGridLayout& Grid(int children) {
        auto& g = group->AddComponent<FlexibleGridLayout>();
        for (int i = 0; i < children; ++i)
            Element("Child" + std::to_string(i), group, {1000, 1000}, {10, 10});
        return g;
    }
    // Left and top edge of a child measured from the group's left and top edges.
    engine::Vector2 Inset(int i) const {
        auto& rt = engine::ui::RectOf(group->transform().GetChild(i)->gameObject());
        const engine::Vector3 p = rt.localPosition();
        const engine::Vector2 size = rt.size();
        // The local position is that of the pivot, with y pointing up and the origin in the middle
        // of the group, hence the 300. For a 100 wide child with a centred pivot at x = -245, the
        // left inset is -245 - 50 + 300 = 5.
        return {p.x - rt.pivot().x * size.x + 300, 300 - (p.y + (1 - rt.pivot().y) * size.y)};
    }
    engine::GameObject* canvas = nullptr;
    engine::GameObject* group = nullptr;
};

TEST_F(GridTest, RowsAndColumnsFollowTheFitType) {
    using Fit = FlexibleGridLayout::FitType;
    // Zero stands for a count the layout must work out. The other count is rounded up so that all
    // children fit: 7 children in 2 columns need 4 rows, and 5 by width give 3 columns and 2 rows.
    struct Case {
        Fit fit;
        int rows, columns, children;
        int expectRows, expectColumns;
    };
    const Case cases[] = {
        {Fit::Uniform, 0, 0, 7, 3, 3},      {Fit::FixedColumns, 0, 2, 7, 4, 2},
        {Fit::FixedRows, 2, 0, 7, 2, 4},    {Fit::Width, 0, 0, 5, 2, 3},
        {Fit::Height, 0, 0, 5, 3, 2},       {Fit::Uniform, 0, 0, 1, 1, 1},
        {Fit::FixedColumns, 0, 3, 9, 3, 3},
    };
    for (const auto& c : cases) {
        // Every case gets a new scene, so children and components of the case before do not add to
        // this one.
        SetUp();
        auto& g = Grid(c.children);
        g.fitType = c.fit;
        g.rows = c.rows;
        g.columns = c.columns;
        g.SetLayout();
        EXPECT_EQ(g.rows, c.expectRows) << static_cast<int>(c.fit) << " n=" << c.children;
        EXPECT_EQ(g.columns, c.expectColumns) << static_cast<int>(c.fit) << " n=" << c.children;
        TearDown();
    }
}

TEST_F(GridTest, ChildrenFillTheRowsInOrder) {
    auto& g = Grid(7);
    g.cellSize = {100, 80};
    g.spacing = {10, 20};
    g.padding.left = 5;
    g.padding.top = 7;
    g.SetLayout();
    // 3 x 3: child 4 sits in the middle cell, child 6 alone in the last row.
    EXPECT_NEAR(Inset(4).x, 5 + 110, 1e-3);
    // Child 4 is in row 1, column 1: x is 5 + 1 * (100 + 10) = 115 and y is 7 + 1 * (80 + 20) =
    // 107. Child 6 starts row 2, so y is 7 + 2 * 100 = 207.
    EXPECT_NEAR(Inset(4).y, 7 + 100, 1e-3);
    EXPECT_NEAR(Inset(6).x, 5, 1e-3);
    EXPECT_NEAR(Inset(6).y, 7 + 200, 1e-3);
    EXPECT_EQ(engine::ui::RectOf(group->transform().GetChild(6)->gameObject()).size(),
              (engine::Vector2{100, 80}));
}

// Four children in two fixed rows give two columns, so a cell starts from 600 / 2 = 300 each way.
// It ends at 290 high and 288 wide.
TEST_F(GridTest, FittedCellsShareTheSpaceLessMarginsAndSpacing) {
    auto& g = Grid(4);
    g.fitType = FlexibleGridLayout::FitType::FixedRows;
    g.rows = 2;
    g.fitY = true;
    g.fitX = true;
    g.padding.top = 10;
    g.padding.bottom = 10;
    g.spacing = {12, 0};
    // Starts at a size that neither result matches, so both figures must come from the fitting.
    g.cellSize = {1, 1};
    g.SetLayout();
    EXPECT_NEAR(g.cellSize.y, 300 - 10, 1e-3);            // 10/2 + 10/2 for the margins
    EXPECT_NEAR(g.cellSize.x, 300 - 2 * 12 / 2.0, 1e-3);  // two columns
}

// Each case has no children or a zero in the count its fit type is fixed to. Either would put a
// zero under a division, so the layout must leave the cell size and the children untouched, even
// with fitting on.
TEST_F(GridTest, NothingToLayOutDividesByNothing) {
    using Fit = FlexibleGridLayout::FitType;
    for (auto [fit, rows, columns, children] :
         {std::tuple{Fit::Uniform, 0, 0, 0}, std::tuple{Fit::FixedColumns, 4, 0, 3},
          std::tuple{Fit::FixedRows, 0, 4, 3}, std::tuple{Fit::FixedColumns, 0, 2, 0}}) {
        SetUp();
        auto& g = Grid(children);
        g.fitType = fit;
        g.rows = rows;
        g.columns = columns;
        g.fitX = g.fitY = true;
        g.cellSize = {50, 60};
        g.SetLayout();
        EXPECT_EQ(g.cellSize, (engine::Vector2{50, 60}));
        for (int i = 0; i < children; ++i)
            EXPECT_EQ(group->transform().GetChild(i)->localPosition().x, 1000) << "child moved";
        TearDown();
    }
}

TEST_F(GridTest, HeightFollowsTheRowsWhenEnabled) {
    // The group is switched off while the component is added and its fields are set, so that
    // enabling it afterwards computes the height from the final values.
    group->SetActive(false);
    auto& g = Grid(5);
    g.updateHeightOn = true;
    g.rows = 3;
    g.cellSize = {100, 100};
    g.additionalHeight = 20;
    group->SetActive(true);
    // Three rows of 100 plus the additional 20 give 320. The width is not part of this and stays
    // at 600.
    EXPECT_NEAR(engine::ui::RectOf(*group).size().y, 320, 1e-3);
    EXPECT_NEAR(engine::ui::RectOf(*group).size().x, 600, 1e-3);
    Frames(5);  // the refresh one frame later schedules no further one
    EXPECT_TRUE(group->activeSelf());
    // A refresh that scheduled itself again would still be pending after five frames and would
    // repeat for as long as the group is active.
    EXPECT_FALSE(g.IsInvoking("RefreshHeight"));
}

}  // namespace
