// The playable window, the grid and its labels on a fixed "today".
#include "calendar_fixture.h"

namespace calendartest {
namespace {

TEST_F(CalendarTest, WindowOpensTwoMonthsBackThroughToday) {
    auto parts = Build();
    auto& c = *parts.calendar;
    c.CreateCurrentMonthYear(2026, 3);

    EXPECT_EQ(c.MonthLabel->text(), "March 2026");
    for (int d = 1; d <= 15; ++d) EXPECT_TRUE(IsOpen(c, d)) << d;
    for (int d = 16; d <= 31; ++d) EXPECT_FALSE(IsOpen(c, d)) << d;
    EXPECT_TRUE(Cell(c, 16)->button->interactable() == false);
    EXPECT_EQ(Cell(c, 31)->dateText->text(), "31");
    EXPECT_FALSE(c.next->interactable());
    EXPECT_TRUE(c.prev->interactable());

    c.OnPreviousMonth();
    EXPECT_EQ(c.MonthLabel->text(), "February 2026");
    EXPECT_TRUE(c.next->interactable());
    EXPECT_TRUE(c.prev->interactable());
    EXPECT_EQ(c.Days.size(), 28u);

    c.OnPreviousMonth();
    EXPECT_EQ(c.MonthLabel->text(), "January 2026");
    EXPECT_FALSE(c.prev->interactable());
    EXPECT_TRUE(c.next->interactable());
    EXPECT_EQ(c.Days.size(), 31u);

    EXPECT_EQ(CalenderController::GetUnlockedMonths(), 3);
    EXPECT_EQ(CalenderController::WindowStart(), DateTime::FromYmd(2026, 1, 1));
}

TEST_F(CalendarTest, WindowCrossesTheYearInJanuary) {
    SetToday(2026, 1, 20);
    auto parts = Build();
    auto& c = *parts.calendar;
    c.CreateCurrentMonthYear(2025, 11);
    EXPECT_FALSE(c.prev->interactable());
    EXPECT_EQ(c.Days.size(), 30u);
    c.onNextMonth();
    c.onNextMonth();
    EXPECT_EQ(c.MonthLabel->text(), "January 2026");
    EXPECT_EQ(c.Days.size(), 20u);
    EXPECT_EQ(CalenderController::GetUnlockedMonths(), 3);
}

TEST_F(CalendarTest, RemoteEndDateClosesLaterDays) {
    SetEnding("20260310");
    auto parts = Build();
    auto& c = *parts.calendar;
    c.CreateCurrentMonthYear(2026, 3);
    for (int d = 1; d <= 10; ++d) EXPECT_TRUE(IsOpen(c, d)) << d;
    for (int d = 11; d <= 15; ++d) EXPECT_FALSE(IsOpen(c, d)) << d;
}

TEST_F(CalendarTest, EmptyCellsBeforeAndAfterTheMonth) {
    struct Case {
        int year, month;
        int leading;   // empty cells before day 1
        int trailing;  // empty cells after the last day
    };
    const Case cases[] = {
        {2026, 1, 4, 7},  // ends on a Saturday: a whole row of empty cells
        {2026, 2, 0, 7},  // starts on Sunday, ends on Saturday
        {2026, 3, 0, 4},  // next month starts on a Wednesday
        {2025, 11, 6, 6},
    };
    auto parts = Build();
    auto& c = *parts.calendar;
    for (const auto& k : cases) {
        c.CreateCurrentMonthYear(k.year, k.month);
        int empty = 0;
        for (auto& h : c.dummyDays) empty += h->date.empty() ? 1 : 0;
        EXPECT_EQ(empty, k.leading + k.trailing) << k.year << "-" << k.month;
        // Leading cells come first in the columns left of day 1.
        for (int col = 0; col < 7; ++col) {
            auto cells = Column(c, col);
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.front()->date.empty(), col < k.leading) << k.month << " col " << col;
        }
        // The last row: empty from the next month's first weekday through Saturday.
        auto saturday = Column(c, 6);
        EXPECT_TRUE(saturday.back()->date.empty() == (k.trailing > 0)) << k.month;
        const int cells = static_cast<int>(c.Days.size() + c.dummyDays.size());
        EXPECT_EQ(cells % 7, 0) << k.month;
    }
}

TEST_F(CalendarTest, RebuildingAMonthReplacesItsCells) {
    auto parts = Build();
    auto& c = *parts.calendar;
    c.CreateCurrentMonthYear(2026, 3);
    c.CreateCurrentMonthYear(2026, 3);
    Run(0.05);  // the old cells go at the end of the frame
    int live = 0;
    for (int col = 0; col < 7; ++col) live += static_cast<int>(Column(c, col).size());
    EXPECT_EQ(live, 31 + 4);
}

TEST_F(CalendarTest, DateTexts) {
    const DateTime d = DateTime::FromYmd(2026, 3, 7);
    EXPECT_EQ(CalenderController::ConvertDatetoString(d), "20260307");
    EXPECT_EQ(CalenderController::ConvertStringtoDate("20260307"), d);
    for (const char* bad : {"", "2026037", "2026x307", "20261301", "20260230"})
        EXPECT_THROW(CalenderController::ConvertStringtoDate(bad), std::invalid_argument) << bad;
    EXPECT_TRUE(CalenderController::MatchDates(d, DateTime::FromYmd(2026, 3, 7, 18, 30)));
    EXPECT_FALSE(CalenderController::MatchDates(d, DateTime::FromYmd(2025, 3, 7)));
}

}  // namespace
}  // namespace calendartest
