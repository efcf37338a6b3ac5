/*
 * Keeps the month on show, builds its day cells and decides which days may be played.
 * CreateCurrentMonthYear is the way in: it sets the month fields, lets CreateCalendar replace the
 * cells, then passes the month to the rewards controller. Start merely copies the month from the
 * selected date and draws nothing. A day is open from the window's start up to now or the window's
 * end, whichever comes first. The choice travels through the shared GameData: a click on a cell
 * writes selectedDate, and the play button sets the fields that request the deck.
 */
#include "progression/CalenderController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/RemoteConfig.h"
#include "progression/RewardsController.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "services/FirebaseManager.h"
#include "services/SceneLoader.h"

using Quenbrook::Managers::Analytics::FirebaseManager;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

namespace {

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// The key's in-code default, for scenes without the remote-configuration facade.
DateTime DefaultEnding() {
    for (const auto& k : FirebaseManager::RemoteKeys()) {
        if (k.key != "daily_challenge_ending") continue;
        // A default kept as a JSON number, such as 20230330, is turned into its digits by dump(),
        // so both forms reach the same parser.
        const std::string text =
            k.defaultValue.is_string() ? k.defaultValue.get<std::string>() : k.defaultValue.dump();
        try {
            return CalenderController::ConvertStringtoDate(text);
        } catch (const std::invalid_argument&) {
            break;
        }
    }
    return DateTime::FromYmd(2023, 3, 30);
}

// Numbers the months in one unbroken row so they compare across years: December 2022 is 24275 and
// January 2023 is 24276.
int MonthIndex(int year, int month) {
    return year * 12 + (month - 1);
}

}  // namespace

// The search by name covers calls made before Awake has run. Its result is not stored, and callers
// must expect null when nothing is found.
CalenderController* CalenderController::instance() {
    if (auto* live = _instance.get()) return live;
    if (auto* go = engine::GameObject::Find("CalenderController"))
        return go->GetComponent<CalenderController>();
    return nullptr;
}

void CalenderController::Awake() {
    _instance = this;
    Quenbrook::RulesContext::Current().calendarService = this;
}

void CalenderController::OnDestroy() {
    // Both tests for this object keep a controller that is going away from clearing the
    // registration of one that has replaced it. The service then falls back to DeckReports(), so
    // the context is not left pointing at a destroyed object.
    if (_instance.get() == this) _instance.reset();
    auto& ctx = Quenbrook::RulesContext::Current();
    if (ctx.calendarService == this) ctx.calendarService = &DeckReports();
}

// A stand-alone receiver that just records the opened deck index. As a function-local static it
// outlives every controller.
Quenbrook::Interfaces::ICalendarReports& CalenderController::DeckReports() {
    struct Reports : Quenbrook::Interfaces::ICalendarReports {
        void SetDeckOpened(int index) override { DeckOpened = index; }
    };
    static Reports reports;
    return reports;
}

void CalenderController::Start() {
    // The homepage starts again from today; in other scenes the date already selected in GameData
    // is kept.
    if (engine::SceneManager::IsActive("Homepage")) GameData::Instance().selectedDate = DateTime::Today();
    setMonthYear();
}

void CalenderController::setMonthYear() {
    const DateTime selected = GameData::Instance().selectedDate;
    currentMonth = selected.Month();
    currentYear = selected.Year();
}

// ---- window ---------------------------------------------------------------

DateTime CalenderController::WindowStart() {
    if (auto* fm = FirebaseManager::instance) return fm->GetStartingDCDate();
    const DateTime today = DateTime::Today();
    // Without the manager the window opens on the first of the month two months back: on 15 March
    // 2024 that is 1 January 2024.
    return DateTime::FromYmd(today.Year(), today.Month(), 1).AddMonths(-2);
}

DateTime CalenderController::WindowEnd() {
    const DateTime end = ConfiguredEnd();
    // An ending the remote did not set that lies before the window would close
    // every day: the deals of the deck lists then give the end.
    if (platform::RemoteConfig::GetValue("daily_challenge_ending").Source() == platform::ValueSource::Remote ||
        !(end < WindowStart()))
        return end;
    std::string last;
    // The dates are fixed-width yyyyMMdd text, so comparing them as strings puts them in date
    // order.
    for (const auto& day : GameData::Instance().DateLibrary)
        if (day.DateStr > last) last = day.DateStr;
    try {
        // The deck lists can move the end later but not earlier. If the last date doesn't parse,
        // the configured end stands.
        if (!last.empty()) return std::max(end, ConvertStringtoDate(last));
    } catch (const std::invalid_argument&) {
    }
    return end;
}

// Tries the manager, then a value held by the configuration service, then the in-code default. A
// value that doesn't parse is treated like a missing one. The default is worked out once and kept.
DateTime CalenderController::ConfiguredEnd() {
    if (auto* fm = FirebaseManager::instance) return fm->GetEndingDCDate();
    const auto value = platform::RemoteConfig::GetValue("daily_challenge_ending");
    if (value.Source() != platform::ValueSource::Static) {
        try {
            return ConvertStringtoDate(value.StringValue());
        } catch (const std::invalid_argument&) {
        }
    }
    static const DateTime fallback = DefaultEnding();
    return fallback;
}

bool CalenderController::IsOpenDay(DateTime day) {
    // The time of day is dropped, so today counts as open from midnight on, while tomorrow is
    // still later than Now().
    const DateTime d = day.Date();
    return WindowStart() <= d && d <= DateTime::Now() && d <= WindowEnd();
}

// ---- showing a month ------------------------------------------------------

void CalenderController::CreateCurrentMonthYear(int showYear, int showMonth) {
    // Also guards the index into kMonthNames. A bad month leaves the fields and the cells on show
    // untouched.
    if (showMonth < 1 || showMonth > 12) {
        spdlog::error("CreateCurrentMonthYear: month {} out of range", showMonth);
        return;
    }
    currentMonth = showMonth;
    currentYear = showYear;
    RewardsController::ResetTotalCompleted();
    // Has to be set before CreateCalendar, which takes the weekday of the first and the start of
    // the next month from it.
    iMonth = DateTime::FromYmd(showYear, showMonth, 1);
    month = kMonthNames[showMonth - 1];
    year = iMonth.ToString("yyyy");
    if (MonthLabel) MonthLabel->SetText(month + " " + year);
    CreateCalendar();
    if (auto* rewards = RewardsController::Instance())
        rewards->SetStage(showMonth, DateTime::DaysInMonth(showYear, showMonth));
}

void CalenderController::ClearCells() {
    // Every cell sits in one of these two lists, so going through both empties the whole grid.
    for (auto* list : {&Days, &dummyDays}) {
        for (auto& cell : *list) {
            if (!cell) continue;
            // Inactive at once so this frame's layout no longer counts it.
            cell->gameObject().SetActive(false);
            engine::Destroy(&cell->gameObject());
        }
        list->clear();
    }
}

engine::GameObject* CalenderController::AddCell(int column) {
    // Without a template or a column there is no cell; both callers check for null and skip the
    // day.
    if (!dateTemplate || !daysContent[column]) return nullptr;
    engine::GameObject* go = engine::Instantiate(*dateTemplate, &daysContent[column]->transform());
    go->SetName("Date");
    // The clone is taken from an inactive template and has to be switched on.
    go->SetActive(true);
    if (!go->GetComponent<DateObj>()) go->AddComponent<DateObj>();
    return go;
}

void CalenderController::CreateCalendar() {
    ClearCells();
    auto addEmpty = [this](int column) {
        if (auto* go = AddCell(column)) {
            auto* cell = go->GetComponent<DateObj>();
            cell->Init("", DateTime(), false);
            cell->ShowDate();
            dummyDays.emplace_back(cell);
        }
    };
    // Columns stack their cells top down, so an empty cell is what pushes a day into the second
    // row. A month starting on a Wednesday gets three, in columns 0 to 2.
    const int firstWeekday = iMonth.DayOfWeek();
    for (int c = 0; c < firstWeekday; ++c) addEmpty(c);
    const int days = DateTime::DaysInMonth(currentYear, currentMonth);
    for (int d = 1; d <= days; ++d) {
        const DateTime stamp = DateTime::FromYmd(currentYear, currentMonth, d);
        createDate(stamp.DayOfWeek(), d, stamp);
    }
    // From the next month's first weekday through Saturday: a month ending on
    // a Saturday gets a whole row of empty cells.
    for (int c = iMonth.AddMonths(1).DayOfWeek(); c <= 6; ++c) addEmpty(c);

    // Inside the window only (the tests compare months, so a month outside it
    // cannot lead further out).
    const DateTime today = DateTime::Today();
    const DateTime start = WindowStart();
    const int shown = MonthIndex(currentYear, currentMonth);
    // Paging forward stops at today's month and paging back at the month the window starts in. The
    // window's end plays no part here.
    if (next) next->SetInteractable(shown < MonthIndex(today.Year(), today.Month()));
    if (prev) prev->SetInteractable(shown > MonthIndex(start.Year(), start.Month()));
}

void CalenderController::createDate(int index, int day, DateTime dateStamp) {
    engine::GameObject* go = AddCell(index);
    if (!go) return;
    auto* cell = go->GetComponent<DateObj>();
    cell->Init(std::to_string(day), dateStamp, false);
    cell->ShowDate();
    // A closed day still shows its number but keeps its button off. It goes into dummyDays so that
    // ClearCells can remove it.
    if (!IsOpenDay(dateStamp)) {
        dummyDays.emplace_back(cell);
        return;
    }
    if (cell->button) {
        cell->button->SetInteractable(true);
        engine::ObjectHandle<CalenderController> self(this);
        engine::ObjectHandle<DateObj> target(cell);
        // The previous highlight is removed first, because ActivateToday overwrites clickedDate
        // and the old cell could no longer be reached through it.
        cell->button->onClick.AddListener([self, target] {
            if (!self || !target) return;
            GameData::Instance().selectedDate = target->dateStamp;
            if (auto* old = self->clickedDate.get()) old->DeActivateDate();
            self->ActivateToday(*target);
        });
    }
    const std::string text = ConvertDatetoString(dateStamp);
    // Won days are marked before setCurrentDate, since ActivateToday reads isCompleted to choose
    // the play button's caption.
    for (const auto& won : GameData::Instance().CompleteChallenges)
        if (won.DateStr == text) cell->UpdateCompleteDate();
    Days.emplace_back(cell);
    setCurrentDate(*cell);
}

void CalenderController::setCurrentDate(DateObj& cell) {
    const auto& g = GameData::Instance();
    const DateTime d = cell.dateStamp;
    const DateTime end = WindowEnd();
    // While a daily challenge is being played the highlight follows its activeDate, otherwise the
    // selectedDate. Days past the window's end are not highlighted.
    const bool highlighted =
        d <= end && (g.isDailyChallenge ? MatchDates(d, g.activeDate) : MatchDates(d, g.selectedDate));
    if (highlighted) {
        ActivateToday(cell);
    } else if (WindowStart() <= d && d < DateTime::Now() && d <= end) {
        // Today gets this look too when another day is highlighted, as its midnight stamp lies
        // before Now().
        cell.ActivatePastDate();
    }
}

// Highlights whichever day is picked, not just today. For the caption a won day comes first and
// gives "Replay" even if it is being played; the day in play gives "Redeal" and any other "Play".
void CalenderController::ActivateToday(DateObj& cell) {
    clickedDate = &cell;
    cell.ActivateToday();
    if (!PlayBtn) return;
    const auto& g = GameData::Instance();
    if (cell.isCompleted)
        PlayBtn->SetText("Replay");
    else if (g.isDailyChallenge && MatchDates(cell.dateStamp, g.activeDate))
        PlayBtn->SetText("Redeal");
    else
        PlayBtn->SetText("Play");
}

// ---- buttons --------------------------------------------------------------

void CalenderController::onNextMonth() {
    // Wraps at the turn of the year: December 2023 is followed by January 2024.
    if (++currentMonth > 12) {
        currentMonth = 1;
        ++currentYear;
    }
    CreateCurrentMonthYear(currentYear, currentMonth);
}

void CalenderController::OnPreviousMonth() {
    if (--currentMonth < 1) {
        currentMonth = 12;
        --currentYear;
    }
    CreateCurrentMonthYear(currentYear, currentMonth);
}

// Changes just the two fields; the cells on show stay until CreateCurrentMonthYear is called.
void CalenderController::ResetDates() {
    const DateTime today = DateTime::Today();
    currentMonth = today.Month();
    currentYear = today.Year();
}

void CalenderController::OnDCLoadDeck() {
    auto& g = GameData::Instance();
    g.DeckToLoad = "dc";
    g.resetDeck = true;
    g.isDailyChallenge = true;
}

void CalenderController::OnPlayPressed() {
    // The request is written to GameData before the handler or the scene loader runs, so it is in
    // place when they start the game. A handler, if set, takes the place of the loader, and the
    // popup's close callback comes last either way.
    OnDCLoadDeck();
    if (OnPlayDailyChallenge)
        OnPlayDailyChallenge();
    else if (auto* loader = engine::GameObject::FindObjectOfType<SceneLoader>())
        loader->GoBackToGamePlay();
    if (CloseDailyChallenge) CloseDailyChallenge();
}

// ---- date helpers ---------------------------------------------------------

std::string CalenderController::SelectedNextDate(DateTime date, bool forward) const {
    const DateTime start = WindowStart();
    const DateTime end = WindowEnd();
    const DateTime now = DateTime::Now();
    // Starts at the given day itself and steps over won days. With 5 and 6 March 2024 won, going
    // forward from the 5th gives "20240307" if that day is open and has a deck. The bounds are
    // tested before the won days are skipped, so the walk ends even when every day is won.
    for (DateTime d = date.Date();; d = d.AddDays(forward ? 1 : -1)) {
        if (!forward && d < start) return {};
        if (forward && (d > now || d > end)) return {};
        if (CheckAlreadyComplete(d)) continue;
        // Only a day the calendar would let the player pick.
        if (!IsOpenDay(d)) return {};
        // The search stops at the first day not yet won; if that day has no deck the answer is
        // empty, and later days are not tried.
        return CheckDateChalengeExists(d) ? ConvertDatetoString(d) : std::string();
    }
}

int CalenderController::GetTotalCompletedMonthlyChallenges(DateTime date) {
    // The prefix picks out the month: "202403" matches "20240301" to "20240331". An entry listed
    // twice counts twice.
    const std::string prefix = date.ToString("yyyyMM");
    int n = 0;
    for (const auto& won : GameData::Instance().CompleteChallenges)
        if (won.DateStr.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

int CalenderController::GetUnlockedMonths() {
    const DateTime today = DateTime::Today();
    const DateTime start = WindowStart();
    // Counts both end months: from November 2023 to January 2024 is 12 + 1 - 11 + 1 = 3. A window
    // starting after this month gives zero or less.
    return (today.Year() - start.Year()) * 12 + today.Month() - start.Month() + 1;
}

std::string CalenderController::ConvertDatetoString(DateTime date) {
    return date.ToString("yyyy") + date.ToString("MM") + date.ToString("dd");
}

// Reads the first eight characters and ignores what follows. Short text, a non-digit or a date
// that TryFromYmd turns down all end in std::invalid_argument, so callers have one exception to
// catch.
DateTime CalenderController::ConvertStringtoDate(std::string_view text) {
    auto number = [&](size_t from, size_t count) {
        int v = 0;
        for (size_t i = from; i < from + count; ++i) {
            // isdigit needs the cast, since a negative char value would be undefined behaviour.
            if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
                throw std::invalid_argument("not a yyyyMMdd date: " + std::string(text));
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), m = number(4, 2), d = number(6, 2);
    if (auto date = DateTime::TryFromYmd(y, m, d)) return *date;
    throw std::invalid_argument("not a yyyyMMdd date: " + std::string(text));
}

bool CalenderController::CheckAlreadyComplete(DateTime date) {
    const std::string text = ConvertDatetoString(date);
    for (const auto& won : GameData::Instance().CompleteChallenges)
        if (won.DateStr == text) return true;
    return false;
}

bool CalenderController::CheckDateChalengeExists(DateTime date) {
    const std::string text = ConvertDatetoString(date);
    for (const auto& day : GameData::Instance().DateLibrary)
        if (day.DateStr == text) return true;
    return false;
}

bool CalenderController::MatchDates(DateTime a, DateTime b) {
    // Compares the calendar day alone, so two stamps with different times on the same day match.
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}
