// The game's reminders on a fixed clock: fire times, texts, channels and
// repeats of each reminder, the id list, the start routine's gates.
#include <algorithm>

#include "ServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/FirebaseManager.h"
#include "services/notifications/PushNotificationController.h"

namespace servicestest {
namespace {

using namespace std::chrono;
using platform::LocalNotifications;
using platform::NotificationStatus;
using Quenbrook::Managers::Analytics::FirebaseManager;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

// Sets saved-game fields and a simulated clock, has PushNotificationController schedule from them,
// then reads the outcome back from the LocalNotifications store. Most checks go through FireLocal
// for the fire time and Ids for the list of ids kept in GameData, so a reminder has to be right in
// both places. The store, preferences, clock and GameData are shared state that outlives a single
// call, and later steps of a test often build on what earlier ones left there. Settings such as
// remote values and the current time must be in place before the CheckSend call that reads them.
class ReminderTest : public ServicesTest {
protected:
    // Preferences and the clock are set up before the controller is created, so it starts from
    // known values. The last assertion relies on EnsureInstance leaving the notification store
    // open. Tests begin at 10:00 on 10 March 2027 with a zero offset, and the expected times in
    // the tables are worked out from that moment.
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        LocalNotifications::SetNotifierCommand("");
        SetLocalNow(2027, 3, 10, 10, 0, 0);
        controller = &PushNotificationController::EnsureInstance();
        ASSERT_TRUE(LocalNotifications::IsOpen());
    }
    // The notifier command is static state, so the value cleared in SetUp is put back here for
    // tests that run later in the same process.
    void TearDown() override {
        ServicesTest::TearDown();
        LocalNotifications::Close();
        LocalNotifications::SetNotifierCommand("notify-send");
        engine::PlayerPrefs::Close();
    }

    // Local wall time `offset` ahead of UTC.
    static void SetLocalNow(int y, int mo, int d, int h, int mi, int s, hours offset = hours(0)) {
        // The offset is written on each call, so a call that leaves it out also resets an earlier
        // one to zero.
        engine::Clock::SetLocalOffset(offset);
        // Local treats the wall time as if it were UTC, so the offset is subtracted to get the
        // real instant: 10:00 at an offset of 2 h becomes 08:00 UTC.
        engine::Clock::SetNow(
            system_clock::time_point(Local(y, mo, d, h, mi, s).ToSysSeconds().time_since_epoch()) - offset);
    }
    static DateTime Local(int y, int mo, int d, int h, int mi, int s) {
        return DateTime::FromYmd(y, mo, d, h, mi, s);
    }
    // Saved dates are compared as text, so this must yield the same format the controller writes,
    // as the LastSpinNotification checks show.
    static std::string Stamp(int y, int mo, int d, int h, int mi, int s) {
        return Local(y, mo, d, h, mi, s).ToString();
    }

    // The local wall time a scheduled id fires at; MinValue when not scheduled.
    static DateTime FireLocal(int id) {
        auto n = LocalNotifications::Get(id);
        if (!n) return DateTime::MinValue();
        // Adds back the offset that SetLocalNow takes off, so results compare directly with Local
        // values. Flooring to whole seconds drops any fraction that would break the equality.
        auto wall = n->fireTime + engine::Clock::LocalOffset();
        return DateTime::FromSysSeconds(floor<seconds>(wall));
    }
    // Returns a reference to the live list, so a test can also add an entry by hand.
    static std::vector<std::string>& Ids() { return GameData::Instance().NotificationIDs; }
    // Begins with the default of each known key and replaces just the ones named, so other
    // settings keep their normal values. An override whose key is not among RemoteKeys matches no
    // row and has no effect.
    static void Remote(const std::vector<std::pair<std::string, nlohmann::json>>& overrides) {
        std::vector<std::pair<std::string, nlohmann::json>> table;
        for (const auto& k : FirebaseManager::RemoteKeys()) table.emplace_back(k.key, k.defaultValue);
        for (auto& [key, value] : overrides)
            for (auto& row : table)
                if (row.first == key) row.second = value;
        platform::RemoteConfig::SetDefaults(table);
    }

    PushNotificationController* controller = nullptr;
};

// With the clock at 10:00, an open bonus fires at 10:00 + 2 h = 12:00, while one claimed today
// waits until 23:59:59. The rows share id 21 and nothing is cancelled between them, so the second
// row passes only if the new time replaces the first.
TEST_F(ReminderTest, DailyBonusAtTwoHoursWhenOpenElseAtTheEndOfToday) {
    struct Row {
        std::string lastReward;
        DateTime fire;
    };
    const Row rows[] = {
        {Stamp(2027, 3, 10, 9, 0, 0), Local(2027, 3, 10, 23, 59, 59)},  // claimed today
        {Stamp(2027, 3, 9, 22, 0, 0), Local(2027, 3, 10, 12, 0, 0)},    // open since midnight
        {"", Local(2027, 3, 10, 12, 0, 0)},                             // never claimed
        {"garbage", Local(2027, 3, 10, 12, 0, 0)},                      // unreadable: long past
    };
    for (const Row& r : rows) {
        GameData::Instance().LastDailyReward = r.lastReward;
        controller->CheckSendDailyBonusNotif();
        EXPECT_EQ(FireLocal(21), r.fire) << "last reward \"" << r.lastReward << "\"";
    }
    auto n = LocalNotifications::Get(21);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->channelId, "channel_id1");
    EXPECT_EQ(n->title, "Daily Bonus");
    EXPECT_EQ(n->text, "Daily Bonus is available!");
    EXPECT_EQ(n->largeIcon, "icon_0");
    EXPECT_EQ(n->repeatInterval, hours(24));
    // Four schedule calls were made by now, one per row.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"21"})) << "rescheduling keeps one id";
}

TEST_F(ReminderTest, DailyChallengeAtHalfPastThreeAndHalfPastNine) {
    struct Row {
        int hour;  // now, on 10 March
        bool playedToday;
        int day11, day12;  // March day of each reminder
    };
    // At 16:00 the 15:30 slot has passed and moves to the 11th while 21:30 still fits today; at
    // 22:00 both have passed. At 10:00 both fit today, unless the challenge was already played,
    // which pushes both to the 11th.
    const Row rows[] = {{16, false, 11, 10}, {22, false, 11, 11}, {10, false, 10, 10}, {10, true, 11, 11}};
    for (const Row& r : rows) {
        SetLocalNow(2027, 3, 10, r.hour, 0, 0);
        // The calendar day decides, not the hours elapsed: 20:00 yesterday is just 14 hours before
        // 10:00, yet it counts as not played today.
        GameData::Instance().LastPlayedDailyChallenge =
            r.playedToday ? Stamp(2027, 3, 10, 8, 0, 0) : Stamp(2027, 3, 9, 20, 0, 0);
        controller->CheckSendDailyChallengeNotif();
        EXPECT_EQ(FireLocal(11), Local(2027, 3, r.day11, 15, 30, 0)) << "now " << r.hour;
        EXPECT_EQ(FireLocal(12), Local(2027, 3, r.day12, 21, 30, 0)) << "now " << r.hour;
    }
    for (int id : {11, 12}) {
        auto n = LocalNotifications::Get(id);
        EXPECT_EQ(n->channelId, "channel_id2");
        EXPECT_EQ(n->title, "Daily Challenge");
        EXPECT_EQ(n->text, "Daily Challenge is available!");
        EXPECT_EQ(n->repeatInterval, hours(24));
    }
    EXPECT_EQ(Ids(), (std::vector<std::string>{"11", "12"}));
}

TEST_F(ReminderTest, WheelByCooldownUseAndReadiness) {
    Remote({{"wheel_spin_cooldown_time", 3}, {"max_wheel_spins", 3}});
    auto& data = GameData::Instance();

    // One spin of three is used, so the cooldown alone sets the time: 09:00 + 3 h = 12:00.
    data.LastSpin = Stamp(2027, 3, 10, 9, 0, 0);
    data.SpinsUsed = 1;
    controller->CheckSendBonusWheelNotif();
    EXPECT_EQ(FireLocal(31), Local(2027, 3, 10, 12, 0, 0)) << "cooldown: LastSpin + 3 h";

    // The cooldown ended at 12:00 and it is now 13:00, so the end-of-day time can come only from
    // the used-up spins, 4 against a maximum of 3.
    data.SpinsUsed = 4;
    SetLocalNow(2027, 3, 10, 13, 0, 0);
    controller->CheckSendBonusWheelNotif();
    EXPECT_EQ(FireLocal(31), Local(2027, 3, 10, 23, 59, 59)) << "spins used up";

    data.SpinsUsed = 0;
    // An empty stamp means no ready reminder was set today, which lets the next call schedule one.
    // The stamp then records when it was scheduled, 13:00, and not when it fires, 14:00.
    data.LastSpinNotification.clear();
    controller->CheckSendBonusWheelNotif();
    EXPECT_EQ(FireLocal(31), Local(2027, 3, 10, 14, 0, 0)) << "ready: in an hour";
    EXPECT_EQ(data.LastSpinNotification, Stamp(2027, 3, 10, 13, 0, 0));

    // A fresh reminder would fire at 19:00. The stamp from 13:00 today blocks it, even though the
    // 14:00 fire time is already behind the clock.
    SetLocalNow(2027, 3, 10, 18, 0, 0);
    controller->CheckSendBonusWheelNotif();
    EXPECT_EQ(FireLocal(31), Local(2027, 3, 10, 14, 0, 0)) << "a ready reminder already set today stays";
    EXPECT_EQ(data.LastSpinNotification, Stamp(2027, 3, 10, 13, 0, 0));
    auto n = LocalNotifications::Get(31);
    EXPECT_EQ(n->channelId, "channel_id3");
    EXPECT_EQ(n->title, "Bonus Wheel");
    EXPECT_EQ(n->text, "Bonus Wheel Spin is available!");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"31"}));
}

TEST_F(ReminderTest, EventStartOnlyWhenAheadThisYear) {
    struct Row {
        int month, day;  // now, in 2027
        std::string start;
        std::optional<DateTime> fire;
    };
    // Row order matters: the second and third rows leave id 41 scheduled, so the fourth passes
    // only if a call with an unusable date also removes the earlier reminder.
    const Row rows[] = {
        {3, 15, "20270301", std::nullopt},
        {2, 20, "20270301", Local(2027, 3, 1, 0, 0, 0)},
        {2, 20, "00000301", Local(2027, 3, 1, 0, 0, 0)},  // only month and day are used
        {2, 20, "20270229", std::nullopt},                // no 29 February this year
        {2, 20, "2027", std::nullopt},
        {2, 20, "", std::nullopt},  // "00000101": 1 January, past
    };
    for (const Row& r : rows) {
        SetLocalNow(2027, r.month, r.day, 10, 0, 0);
        GameData::Instance().closestEventStartDate = r.start;
        controller->CheckSendEventLiveNotif();
        if (r.fire) {
            EXPECT_EQ(FireLocal(41), *r.fire) << r.start;
            auto n = LocalNotifications::Get(41);
            EXPECT_EQ(n->channelId, "channel_id4");
            EXPECT_EQ(n->title, "Event Live");
            EXPECT_EQ(n->text, "An event has started! Don't miss the chance to play!");
            EXPECT_FALSE(n->repeatInterval);
        } else {
            EXPECT_EQ(LocalNotifications::Status(41), NotificationStatus::Unknown) << r.start;
        }
    }
    EXPECT_TRUE(Ids().empty()) << "41 is never listed";
    // The clock stands in 2027 here, yet the converter gives 2023 for a zero year. Its result
    // therefore can't serve as the fire date as it stands; the scheduled times above fall in the
    // clock's year.
    EXPECT_EQ(PushNotificationController::EventDateConverter("00000712"), Local(2023, 7, 12, 0, 0, 0));
}

TEST_F(ReminderTest, FireTimesAreLocalWallTime) {
    SetLocalNow(2027, 3, 10, 10, 0, 0, hours(2));
    GameData::Instance().LastDailyReward = Stamp(2027, 3, 10, 9, 0, 0);
    controller->CheckSendDailyBonusNotif();
    auto n = LocalNotifications::Get(21);
    ASSERT_TRUE(n);
    // The end of the local day, 23:59:59 at an offset of 2 h, is 21:59:59 UTC. The raw fireTime is
    // compared because FireLocal would add the offset back and hide a mistake in it.
    const auto utc =
        system_clock::time_point(Local(2027, 3, 10, 21, 59, 59).ToSysSeconds().time_since_epoch());
    EXPECT_EQ(n->fireTime, utc);
}

TEST_F(ReminderTest, IdsStatusAndCancelSurviveAReopen) {
    controller->CheckSendDailyBonusNotif();
    controller->CheckSendDailyChallengeNotif();
    // The repeated call must not list 11 and 12 twice. The empty id cancelled below must leave the
    // list as it is.
    controller->CheckSendDailyChallengeNotif();
    controller->CancelNotif("12");
    controller->CancelNotif("");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"21", "11"}));

    // Closing and reopening the file makes the statuses come from disk, so both the scheduling and
    // the cancellation of 12 must have been stored.
    LocalNotifications::Close();
    ASSERT_TRUE(LocalNotifications::Open(engine::AppFolders::Root() / "notifications.sqlite3"));
    EXPECT_EQ(LocalNotifications::Status(21), NotificationStatus::Scheduled);
    EXPECT_EQ(LocalNotifications::Status(11), NotificationStatus::Scheduled);
    EXPECT_EQ(LocalNotifications::Status(12), NotificationStatus::Unknown);

    LogCapture log;
    // An id that is not a number has to be reported as unknown and must not stop the listing.
    Ids().push_back("x1");
    controller->GetScheduledNotifs();
    EXPECT_NE(log.text().find("notification : 21 is scheduled"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("notification : x1 is unknown"), std::string::npos);
}

TEST_F(ReminderTest, DueRemindersAreShownWhileTheGameRuns) {
    std::vector<std::string> shown;
    LocalNotifications::SetInGameHook(
        [&](const std::string& t, const std::string& b) { shown.push_back(t + "|" + b); });
    GameData::Instance().LastDailyReward.clear();
    controller->CheckSendDailyBonusNotif();  // 12:00 today
    controller->pollInterval = 0.1f;         // well before the start routine's 2 s
    // These frames poll while it is still before 12:00, showing that polling alone delivers
    // nothing early.
    Frames(20);
    EXPECT_TRUE(shown.empty());
    LogCapture log;
    // Jumps from 10:00 to the 12:00 fire time. The following frames poll repeatedly, yet one
    // message is expected, because delivery moves the reminder on by its 24 h repeat.
    engine::Clock::Advance(hours(2));
    Frames(20);
    EXPECT_EQ(shown, (std::vector<std::string>{"Daily Bonus|Daily Bonus is available!"}));
    EXPECT_NE(log.text().find("Reminder shown: id 21"), std::string::npos) << log.text();
    EXPECT_EQ(FireLocal(21), Local(2027, 3, 11, 12, 0, 0)) << "repeats the next day";
}

TEST_F(ReminderTest, StartRoutineWaitsForAnalyticsAndUnlockLevels) {
    Remote({{"daily_bonus_unlock_level", 1},
            {"enable_dc_level", 4},
            {"wheel_spin_unlock_level", 2},
            {"enable_event_level", 5}});
    auto* go = engine::GameObject::Create("Firebase");
    auto& fm = go->AddComponent<FirebaseManager>();
    fm.SetEnabled(false);  // no start-up chain: the test raises the flag
    // Applied again once the FirebaseManager exists, so these levels are the last ones written
    // before the start routine reads them.
    Remote({{"daily_bonus_unlock_level", 1},
            {"enable_dc_level", 4},
            {"wheel_spin_unlock_level", 2},
            {"enable_event_level", 5}});
    GameData::Instance().CurrentLevel = 0;
    // 1 December lies ahead of the clock, so the date would allow an event reminder and its
    // absence at the end is due to the unlock level.
    GameData::Instance().closestEventStartDate = "20271201";

    // Three seconds outlast the start routine's 2 s wait, so what still holds it back is the
    // analytics flag. The channels are already registered by then, as the checks below show.
    engine::App::RunHeadlessFor(3.0);
    EXPECT_FALSE(controller->startDone);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty()) << "nothing before analytics is initialised";
    ASSERT_TRUE(LocalNotifications::GetChannel("channel_id4"));
    EXPECT_EQ(LocalNotifications::GetChannel("channel_id4")->name, "Notifications Channel2");
    EXPECT_EQ(LocalNotifications::GetChannel("channel_id1")->description, "Reminder notifications");

    fm.firebaseInitialized = true;
    Frames(2);
    EXPECT_TRUE(controller->startDone);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"21"})) << "level 0 + 1 reaches only the daily bonus";
    EXPECT_EQ(LocalNotifications::Status(41), NotificationStatus::Unknown);
}

TEST_F(ReminderTest, DeveloperTestReminder) {
    LogCapture log;
    controller->CancelTestNotification();
    EXPECT_NE(log.text().find("Test Notification wasn't scheduled"), std::string::npos);
    // The text arguments are hour, minute, second, then the repeat's hours, minutes and seconds.
    // One unreadable value, here the hour, drops the whole request.
    controller->SendTestNotif("T", "B", "ten", "0", "0", "0", "0", "30");
    EXPECT_EQ(LocalNotifications::Status(0), NotificationStatus::Unknown) << "unreadable numbers: nothing";
    controller->SendTestNotif("T", "B", "18", "5", "0", "1", "0", "30");
    EXPECT_EQ(FireLocal(0), Local(2027, 3, 10, 18, 5, 0));
    // One hour, no minutes and 30 seconds: 3600 + 0 + 30 = 3630.
    EXPECT_EQ(LocalNotifications::Get(0)->repeatInterval, seconds(3630));
    EXPECT_EQ(controller->testNotifID, "0");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"0"}));
    controller->CancelTestNotification();
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(LocalNotifications::Status(0), NotificationStatus::Unknown);
}

}  // namespace
}  // namespace servicestest
