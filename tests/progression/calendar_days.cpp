// Won days, the highlighted day and the play button, and the next playable day.
#include "calendar_fixture.h"
#include "engine/core/SceneManager.h"
#include "rules/context/RulesContext.h"

namespace calendartest {
namespace {

TEST_F(CalendarTest, WonDaysCarryACrownAndCountForTheMonth) {
    Won({"20260303", "20260310", "20260215", "20260320"});
    auto parts = Build();
    auto& c = *parts.calendar;
    c.CreateCurrentMonthYear(2026, 3);
    EXPECT_TRUE(Cell(c, 3)->isCompleted);
    EXPECT_TRUE(Cell(c, 3)->crownImg->activeSelf());
    EXPECT_TRUE(Cell(c, 10)->isCompleted);
    EXPECT_FALSE(Cell(c, 4)->isCompleted);
    EXPECT_FALSE(Cell(c, 4)->crownImg->activeSelf());
    // A won day that is no longer open is not marked (nor counted).
    EXPECT_FALSE(Cell(c, 20)->isCompleted);
    EXPECT_EQ(RewardsController::totalDayCompleted, 2);
    EXPECT_EQ(parts.rewards->totalDaysCompletedTxt->text(), "2/31");
    EXPECT_EQ(CalenderController::GetTotalCompletedMonthlyChallenges(DateTime::FromYmd(2026, 3, 1)), 3);

    c.OnPreviousMonth();
    EXPECT_EQ(RewardsController::totalDayCompleted, 1);
}

TEST_F(CalendarTest, HighlightAndPlayLabel) {
    auto parts = Build();
    auto& c = *parts.calendar;
    Data().selectedDate = DateTime::FromYmd(2026, 3, 15);
    c.CreateCurrentMonthYear(2026, 3);
    EXPECT_EQ(c.clickedDate.get(), Cell(c, 15));
    EXPECT_EQ(Cell(c, 15)->look(), DateObj::Look::Highlighted);
    EXPECT_EQ(Cell(c, 14)->look(), DateObj::Look::Past);
    EXPECT_EQ(Cell(c, 16)->look(), DateObj::Look::None);
    EXPECT_EQ(c.PlayBtn->text(), "Play");

    // A daily challenge of 12 March in progress: that day, "Redeal".
    Data().isDailyChallenge = true;
    Data().activeDate = DateTime::FromYmd(2026, 3, 12);
    Data().selectedDate = Data().activeDate;
    c.CreateCurrentMonthYear(2026, 3);
    EXPECT_EQ(c.clickedDate.get(), Cell(c, 12));
    EXPECT_EQ(Cell(c, 15)->look(), DateObj::Look::Past);
    EXPECT_EQ(c.PlayBtn->text(), "Redeal");

    // Won: "Replay", and the won day grows.
    Won({"20260312"});
    c.CreateCurrentMonthYear(2026, 3);
    EXPECT_EQ(c.PlayBtn->text(), "Replay");
    EXPECT_FLOAT_EQ(Cell(c, 12)->scale->transform().localScale().x, 1.2f);

    // A click on another day selects it and puts the old one back to plain.
    Cell(c, 5)->button->Press();
    EXPECT_EQ(Data().selectedDate, DateTime::FromYmd(2026, 3, 5));
    EXPECT_EQ(Cell(c, 12)->look(), DateObj::Look::Plain);
    EXPECT_FLOAT_EQ(Cell(c, 12)->scale->transform().localScale().x, 1.0f);
    EXPECT_EQ(Cell(c, 5)->look(), DateObj::Look::Highlighted);
    EXPECT_EQ(c.PlayBtn->text(), "Play");

    // Closed days take no click.
    Cell(c, 20)->button->Press();
    EXPECT_EQ(Data().selectedDate, DateTime::FromYmd(2026, 3, 5));
}

TEST_F(CalendarTest, HomeSceneFirstFrameSelectsTodayAndResetGoesBackToIt) {
    Data().selectedDate = DateTime::FromYmd(2026, 1, 9);
    auto parts = Build();
    Run(0.05);  // not the home scene: the stored day stands
    EXPECT_EQ(parts.calendar->currentMonth, 1);
    parts.calendar->CreateCurrentMonthYear(2026, 2);
    parts.calendar->ResetDates();
    EXPECT_EQ(parts.calendar->currentMonth, 3);
    EXPECT_EQ(parts.calendar->currentYear, 2026);

    engine::ObjectHandle<CalenderController> home;
    engine::SceneManager::RegisterScene("Homepage", [&](engine::Scene&) {
        auto* canvas = engine::ui::UICanvas::CreateRoot("Canvas");
        home = CalendarPopup::Build(&canvas->transform()).calendar;
    });
    engine::SceneManager::LoadScene("Homepage");
    Run(0.1);
    ASSERT_TRUE(home);
    EXPECT_EQ(Data().selectedDate, DateTime::FromYmd(2026, 3, 15));
    EXPECT_EQ(home->currentMonth, 3);
    EXPECT_EQ(CalenderController::instance(), home.get());
}

TEST_F(CalendarTest, PlayButtonSetsUpTheDailyChallenge) {
    auto parts = Build();
    std::vector<std::string> calls;
    CalenderController::OnPlayDailyChallenge = [&] { calls.push_back("table"); };
    CalenderController::CloseDailyChallenge = [&] { calls.push_back("close"); };
    parts.calendar->PlayBtn->gameObject().parent()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Data().DeckToLoad, "dc");
    EXPECT_TRUE(Data().resetDeck);
    EXPECT_TRUE(Data().isDailyChallenge);
    EXPECT_EQ(calls, (std::vector<std::string>{"table", "close"}));

    // It is the rules core's calendar: the daily deal source reports its line.
    Quenbrook::RulesContext::Current().calendar().SetDeckOpened(4);
    EXPECT_EQ(CalenderController::DeckOpened, 4);
    // Still recorded once the calendar is gone (the table scene has none).
    engine::DestroyImmediate(parts.root);
    Quenbrook::RulesContext::Current().calendar().SetDeckOpened(6);
    EXPECT_EQ(CalenderController::DeckOpened, 6);
}

TEST_F(CalendarTest, NextPlayableDay) {
    Deals(DateTime::FromYmd(2026, 1, 1), DateTime::FromYmd(2026, 3, 31));
    Data().DateLibrary.erase(std::remove_if(Data().DateLibrary.begin(), Data().DateLibrary.end(),
                                            [](const CalendarDates& d) { return d.DateStr == "20260220"; }),
                             Data().DateLibrary.end());
    Won({"20260310", "20260311", "20260312", "20260101", "20260102"});
    auto parts = Build();
    auto& c = *parts.calendar;
    struct Case {
        DateTime from;
        bool forward;
        std::string expected;
    };
    const Case cases[] = {
        {DateTime::FromYmd(2026, 3, 12), false, "20260309"},  // steps back over a run of won days
        {DateTime::FromYmd(2026, 3, 10), true, "20260313"},   // and forward
        {DateTime::FromYmd(2026, 3, 5), true, "20260305"},    // not won: itself
        {DateTime::FromYmd(2026, 1, 2), false, ""},           // back past the window start
        {DateTime::FromYmd(2025, 12, 31), false, ""},
        {DateTime::FromYmd(2026, 3, 16), true, ""},   // after today
        {DateTime::FromYmd(2026, 3, 16), false, ""},  // after today, backward too: not open
        {DateTime::FromYmd(2026, 2, 20), true, ""},   // open but without a deal
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.SelectedNextDate(k.from, k.forward), k.expected)
            << k.from.ToString("yyyy-MM-dd") << (k.forward ? " forward" : " back");

    // With a remote end date, no day after it is offered.
    SetEnding("20260313");
    EXPECT_EQ(c.SelectedNextDate(DateTime::FromYmd(2026, 3, 14), false), "");
    EXPECT_EQ(c.SelectedNextDate(DateTime::FromYmd(2026, 3, 10), true), "20260313");

    // Every open day won: nothing left in either direction.
    SetEnding("20281231");
    Data().CompleteChallenges.clear();
    for (const auto& d : Data().DateLibrary)
        if (d.DateStr <= "20260315") Data().CompleteChallenges.push_back(d);
    Won({"20260220"});
    EXPECT_EQ(c.SelectedNextDate(DateTime::FromYmd(2026, 3, 15), false), "");
    EXPECT_EQ(c.SelectedNextDate(DateTime::FromYmd(2026, 1, 1), true), "");
}

}  // namespace
}  // namespace calendartest
