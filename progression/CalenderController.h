#pragma once
// The daily-challenge calendar: one month at a time as a grid of day cells in
// seven weekday columns (0 Sunday .. 6 Saturday), the highlighted day, the
// play button's label, the month buttons kept inside the playable window, and
// the date helpers the daily deal source, the win sequence and the HUD use.
//
// Playable window: from the first day of the month two months before today
// (00:00) to the remote end date "daily_challenge_ending"; a day D (at 00:00)
// is open when start <= D <= now and D <= end, so today is open.
//
// Scene set-up fills the references (CalendarPopupBuilder does it for the
// drawn popup). It also serves the rules core as its ICalendarReports.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/DateObj.h"
#include "rules/context/ICalendarReports.h"
#include "rules/state/DateTime.h"

class CalenderController : public engine::Component, public Quenbrook::Interfaces::ICalendarReports {
public:
    using DateTime = Quenbrook::Utilites::DateTime;

    // The registered live instance, else the component of the object named
    // "CalenderController"; null when the scene has none.
    static CalenderController* instance();

    std::array<engine::ObjectHandle<engine::GameObject>, 7> daysContent{};
    std::vector<engine::ObjectHandle<DateObj>> Days;
    std::vector<engine::ObjectHandle<DateObj>> dummyDays;
    // The day-cell template (a DateObj with a Button, not interactable).
    engine::ObjectHandle<engine::GameObject> dateTemplate;

    int currentMonth = 1;
    int currentYear = 1;
    DateTime iMonth;
    std::string month;  // full month name
    std::string year;   // "yyyy"
    engine::ObjectHandle<engine::ui::Text> MonthLabel;

    engine::ObjectHandle<DateObj> clickedDate;
    engine::ObjectHandle<engine::ui::Text> PlayBtn;
    engine::ObjectHandle<engine::ui::Button> next, prev;

    // Deal index of the selected day, set by the daily deal source and stored
    // with a won day. Kept for the process: the table scene's win sequence
    // reads it whether or not a calendar lives there.
    static inline int DeckOpened = -1;

    // What the play button does after OnDCLoadDeck: the scene change to the
    // table. Unset: the scene's SceneLoader goes to the table
    // (GoBackToGamePlay), when there is one.
    static inline std::function<void()> OnPlayDailyChallenge;
    // PopUpManager.CloseDailyChallenge, run by the play button last. Unset: skipped.
    static inline std::function<void()> CloseDailyChallenge;

    void Awake() override;
    void Start() override;  // "Homepage": selectedDate := today; then setMonthYear
    void OnDestroy() override;

    void SetDeckOpened(int index) override { DeckOpened = index; }
    // A process-wide reporter that records DeckOpened, for scenes without a
    // calendar (the table scene's set-up registers it; a calendar going away
    // leaves it registered).
    static Quenbrook::Interfaces::ICalendarReports& DeckReports();

    void setMonthYear();
    void CreateCurrentMonthYear(int year, int month);
    void onNextMonth();
    void OnPreviousMonth();
    void ResetDates();
    // The play button: marks a daily challenge to load; the scene change is the caller's.
    void OnDCLoadDeck();
    // The play button's click: OnDCLoadDeck, then OnPlayDailyChallenge.
    void OnPlayPressed();

    // The next playable day not yet won from `date` ("yyyyMMdd"), or empty text.
    std::string SelectedNextDate(DateTime date, bool forward) const;

    static int GetTotalCompletedMonthlyChallenges(DateTime date);
    static int GetUnlockedMonths();
    static std::string ConvertDatetoString(DateTime date);
    // Characters 0-3, 4-5, 6-7 as year, month, day at midnight. Throws
    // std::invalid_argument for text that is not such a date.
    static DateTime ConvertStringtoDate(std::string_view text);
    static bool CheckAlreadyComplete(DateTime date);
    static bool CheckDateChalengeExists(DateTime date);
    static bool MatchDates(DateTime a, DateTime b);

    // The window (remote values through FirebaseManager, or the same rules
    // over the in-code default when it is not up).
    static DateTime WindowStart();
    static DateTime WindowEnd();
    static bool IsOpenDay(DateTime day);

    // The controller's highlight (cell click, setCurrentDate).
    void ActivateToday(DateObj& cell);

private:
    void CreateCalendar();
    void createDate(int index, int day, DateTime dateStamp);
    void setCurrentDate(DateObj& cell);
    engine::GameObject* AddCell(int column);
    void ClearCells();
    // The ending as configured (remote value or in-code default).
    static DateTime ConfiguredEnd();

    static inline engine::ObjectHandle<CalenderController> _instance;
};
