/*
 * Keeps the tests apart: each gets its own preference folder on disk, and the process-wide state
 * is reset both before and after its body. A test shapes that shared state first (today, end date,
 * won days, deals), then calls Build and asks the controller for a month. The cell helpers read
 * the result back, either from the controller's two lists of cells or from the object tree under a
 * weekday column.
 */
#pragma once
// A clean engine, game state, preference store and a fixed "now" per test,
// with helpers to lay out the daily-challenge calendar and read its cells.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/UICanvas.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "progression/CalendarPopup.h"
#include "progression/CalenderController.h"
#include "progression/RewardsController.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace calendartest {

using Quenbrook::Utilites::CalendarDates;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes running at the same time and the counter
        // separates tests within one process; remove_all clears what an earlier process with the
        // same id may have left.
        static std::atomic<int> n{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-calendar-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(root_);
        // A fatal failure here ends SetUp; gtest then skips the test body but still runs TearDown.
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        // Has to come before the lines below, because it also resets the clock and the remote
        // values they set.
        Reset();
        engine::Clock::SetLocalOffset(std::chrono::seconds(0));
        SetToday(2026, 3, 15);
        // Far beyond "today", so by default today is what limits the open days, not the end date.
        platform::RemoteConfig::SetDefaults({{"daily_challenge_ending", "20281231"}});
        canvas_ = engine::ui::UICanvas::CreateRoot("Canvas");
    }
    void TearDown() override {
        // Runs while the store is still open; the store is then closed before its folder is
        // deleted.
        Reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(root_, ec);
    }
    static void Reset() {
        engine::App::Reset();
        engine::Clock::Reset();
        platform::RemoteConfig::Reset();
        platform::Analytics::Reset();
        GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        CalenderController::OnPlayDailyChallenge = nullptr;
        CalenderController::CloseDailyChallenge = nullptr;
        CalenderController::DeckOpened = -1;
        RewardsController::totalDayCompleted = 0;
        RewardsController::totalDayOfMonth = 0;
        RewardsController::totalChallengesCompleted = 0;
    }

    // Noon, local time, of that day.
    static void SetToday(int y, int m, int d) {
        // No offset is subtracted, so this is local noon only while the local offset is zero, as
        // SetUp leaves it.
        engine::Clock::SetNow(DateTime::FromYmd(y, m, d, 12).ToSysSeconds());
    }
    static void SetEnding(const std::string& yyyymmdd) {
        platform::RemoteConfig::SetDefaults({{"daily_challenge_ending", yyyymmdd}});
    }
    static GameData& Data() { return GameData::Instance(); }
    static void Won(const std::vector<std::string>& days) {
        for (const auto& d : days) Data().CompleteChallenges.emplace_back(d, 0);
    }
    // A deal for every day of the range.
    static void Deals(DateTime from, DateTime to) {
        // Both ends count: 1 to 3 March gives "20260301", "20260302" and "20260303" with 0, 1 and
        // 2. A range that ends before it starts adds nothing.
        int i = 0;
        for (DateTime d = from; d <= to; d = d.AddDays(1))
            Data().DateLibrary.emplace_back(CalenderController::ConvertDatetoString(d), i++);
    }
    static void Run(double seconds) { engine::App::RunHeadlessFor(seconds); }

    CalendarPopup::Parts Build() { return CalendarPopup::Build(&canvas_->transform()); }

    // The cell of a day of the month on show (open or closed), or null.
    static DateObj* Cell(CalenderController& c, int day) {
        for (auto* list : {&c.Days, &c.dummyDays})
            for (auto& h : *list)
                if (h && h->date == std::to_string(day)) return h.get();
        return nullptr;
    }
    static bool IsOpen(CalenderController& c, int day) {
        for (auto& h : c.Days)
            if (h && h->date == std::to_string(day)) return true;
        return false;
    }
    // Cells of one weekday column in order (the template's copies only).
    static std::vector<DateObj*> Column(CalenderController& c, int weekday) {
        std::vector<DateObj*> out;
        auto& t = c.daysContent[static_cast<size_t>(weekday)]->transform();
        for (int i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject().activeSelf())
                if (auto* cell = t.GetChild(i)->gameObject().GetComponent<DateObj>()) out.push_back(cell);
        return out;
    }

    std::filesystem::path root_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace calendartest
