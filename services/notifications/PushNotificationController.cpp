/*
 * Plans local reminders from the saved play data and hands them to the platform's notification
 * service, which Update polls at intervals. Each CheckSend method reads time stamps from GameData,
 * works out a local fire time, removes its earlier reminder and goes through SendNotif, which
 * converts the time to UTC and schedules it. The id list in GameData is shared by these steps and
 * decides what gets cancelled, so AddId has to come after SendNotif. Awake opens the store before
 * the start routine registers the channels.
 */
#include "services/notifications/PushNotificationController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"
#include "platform/RemoteConfig.h"
#include "platform/notifications/LocalNotifications.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "services/FirebaseManager.h"

namespace {

using Quenbrook::Managers::PlayerPrefManager;
using Quenbrook::Managers::Analytics::FirebaseManager;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;
using std::chrono::hours;
using std::chrono::seconds;

constexpr const char* kChannel1 = "channel_id1";
constexpr const char* kChannel2 = "channel_id2";
constexpr const char* kChannel3 = "channel_id3";
constexpr const char* kChannel4 = "channel_id4";
constexpr const char* kIcon = "icon_0";
constexpr seconds kDaily = hours(24);

// A remote integer as the facade reads it, with its in-code default when no
// default was registered (no facade yet).
int RemoteInt(const char* key) {
    auto v = platform::RemoteConfig::GetValue(key);
    if (v.Source() == platform::ValueSource::Static) {
        for (const auto& k : FirebaseManager::RemoteKeys())
            if (k.key == key && k.defaultValue.is_number_integer()) return k.defaultValue.get<int>();
        // A key without an integer default reads as 0, so an unlock level of 0 is already reached
        // at CurrentLevel 0.
        return 0;
    }
    return platform::NarrowToInt32(v.LongValue());
}

bool AnalyticsReady() {
    return !FirebaseManager::instance || FirebaseManager::instance->firebaseInitialized;
}

// The whole text must be one number that fits an int: "07" gives 7, while "", "7 " and "+7" give
// nothing.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Date arithmetic that stays inside the representable years.
DateTime AddHoursClamped(const DateTime& t, double h) {
    try {
        return t.AddHours(h);
    } catch (const std::out_of_range&) {
        // The sign of `h` tells which end of the range was passed.
        return h < 0 ? DateTime::MinValue() : DateTime::MaxValue();
    }
}

DateTime At(const DateTime& day, int h, int m, int s) {
    return DateTime::FromYmd(day.Year(), day.Month(), day.Day(), h, m, s);
}

DateTime Tomorrow() {
    return AddHoursClamped(DateTime::Today(), 24);
}

// Local wall time to the service's UTC instant.
std::chrono::system_clock::time_point ToUtc(const DateTime& local) {
    // The wall time is first read as if it were UTC, then the offset is taken off: at two hours
    // ahead of UTC, 15:30 local becomes 13:30 UTC.
    return std::chrono::system_clock::time_point(local.ToSysSeconds().time_since_epoch()) -
           engine::Clock::LocalOffset();
}

platform::NotificationChannel Channel(const char* id, const char* name) {
    platform::NotificationChannel c;
    c.id = id;
    c.name = name;
    c.description = "Reminder notifications";
    c.importance = 4;
    c.canBypassDnd = true;
    c.canShowBadge = true;
    c.enableLights = true;
    c.enableVibration = true;
    c.lockScreenVisibility = 1;
    return c;
}

// The store of the current app root (a test or a new root reopens it there).
void EnsureStore() {
    // Without an app root there is no place for the file, so the store is left as it is.
    if (engine::AppFolders::Root().empty()) return;
    const auto file = engine::AppFolders::Root() / "notifications.sqlite3";
    // The path is compared too, so a changed root leads to a new Open while a repeated call on the
    // same root does nothing.
    if (platform::LocalNotifications::IsOpen() && platform::LocalNotifications::Path() == file) return;
    if (!platform::LocalNotifications::Open(file))
        spdlog::warn("Reminders: the notification store could not be opened; reminders are off");
}

}  // namespace

PushNotificationController& PushNotificationController::EnsureInstance() {
    if (instance) return *instance;
    return engine::GameObject::Create(kObjectName)->AddComponent<PushNotificationController>();
}

void PushNotificationController::RescheduleDailyBonus() {
    if (instance) instance->CheckSendDailyBonusNotif();
}

void PushNotificationController::RescheduleDailyChallenge() {
    if (instance) instance->CheckSendDailyChallengeNotif();
}

void PushNotificationController::RescheduleWheel() {
    if (instance) instance->CheckSendBonusWheelNotif();
}

void PushNotificationController::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        // Leaving here keeps a duplicate from taking over `instance` or touching the store.
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    EnsureStore();
}

void PushNotificationController::OnDestroy() {
    // A duplicate being destroyed also comes through here and must not clear the first instance's
    // pointer.
    if (instance == this) instance = nullptr;
}

void PushNotificationController::Start() {
    // A duplicate that is still waiting to be destroyed must not run the start routine a second
    // time.
    if (instance != this) return;
    StartCoroutine(StartRoutine());
}

void PushNotificationController::Update() {
    if (instance != this) return;
    // Unscaled time keeps the polling going when the game's time scale is zero.
    sincePoll_ += engine::Time::unscaledDeltaTime;
    if (sincePoll_ < pollInterval) {
        // Asks for a wake-up after the rest of the interval: with 0.4 s gathered of 1 s, that is
        // 0.6 s.
        engine::App::WakeIn(pollInterval - sincePoll_);
        return;
    }
    // Starting again from zero drops any excess, so a long frame leads to one poll and not
    // several.
    sincePoll_ = 0;
    platform::LocalNotifications::Poll();
}

void PushNotificationController::RegisterChannels() {
    platform::LocalNotifications::RegisterChannel(Channel(kChannel1, "Notifications Channel"));
    platform::LocalNotifications::RegisterChannel(Channel(kChannel2, "Notifications Channel2"));
    platform::LocalNotifications::RegisterChannel(Channel(kChannel3, "Notifications Channel3"));
    platform::LocalNotifications::RegisterChannel(Channel(kChannel4, "Notifications Channel2"));
}

void PushNotificationController::ClearShown() {
    platform::LocalNotifications::ClearShown();
}

engine::Routine PushNotificationController::StartRoutine() {
    RegisterChannels();
    ClearShown();
    co_await engine::WaitForSeconds{2.0f};
    while (!AnalyticsReady()) co_await engine::WaitForFrame{};
    // With CurrentLevel 9 an unlock level of 10 passes and 11 does not.
    const int next = GameData::Instance().CurrentLevel + 1;
    if (next >= RemoteInt("enable_dc_level")) CheckSendDailyChallengeNotif();
    if (next >= RemoteInt("daily_bonus_unlock_level")) CheckSendDailyBonusNotif();
    if (next >= RemoteInt("wheel_spin_unlock_level")) CheckSendBonusWheelNotif();
    if (next >= RemoteInt("enable_event_level")) CheckSendEventLiveNotif();
    // Update goes on polling during the waits above, so reminders may have been shown since the
    // first clearing.
    ClearShown();
    startDone = true;
}

// --- the four reminders -------------------------------------------------------

void PushNotificationController::CheckSendDailyBonusNotif() {
    // An empty stamp converts to the earliest date, so a bonus that was never claimed counts as
    // open.
    const bool open = Converter(GameData::Instance().LastDailyReward).Date() < DateTime::Today();
    CancelIfListed("21");
    // An open bonus is announced two hours from now, a claimed one at the last second of today; at
    // 14:00 that means 16:00 or 23:59:59. Both then repeat every 24 hours.
    const DateTime fire = open ? AddHoursClamped(DateTime::Now(), 2) : At(DateTime::Today(), 23, 59, 59);
    SendNotif("21", "Daily Bonus", "Daily Bonus is available!", fire, true, kDaily, kChannel1);
    // Must follow SendNotif, which takes an already listed id off the list when it cancels the old
    // reminder.
    AddId("21");
}

void PushNotificationController::CheckSendDailyChallengeNotif() {
    const bool playedToday =
        !(Converter(GameData::Instance().LastPlayedDailyChallenge).Date() < DateTime::Today());
    const DateTime now = DateTime::Now();
    const DateTime today = DateTime::Today();
    // Today's slot is used only if the challenge is unplayed and the slot is still ahead. At 16:00
    // with nothing played, 15:30 moves to tomorrow and 21:30 stays today; once played, both move
    // to tomorrow.
    auto pick = [&](int h, int m) {
        const DateTime todayAt = At(today, h, m, 0);
        return !playedToday && todayAt > now ? todayAt : At(Tomorrow(), h, m, 0);
    };
    const DateTime first = pick(15, 30);
    const DateTime second = pick(21, 30);
    CancelIfListed("11");
    CancelIfListed("12");
    SendNotif("11", "Daily Challenge", "Daily Challenge is available!", first, true, kDaily, kChannel2);
    AddId("11");
    SendNotif("12", "Daily Challenge", "Daily Challenge is available!", second, true, kDaily, kChannel2);
    AddId("12");
}

void PushNotificationController::CheckSendBonusWheelNotif() {
    auto& data = GameData::Instance();
    const int cooldown = RemoteInt("wheel_spin_cooldown_time");
    const int max = RemoteInt("max_wheel_spins");
    // A missing LastSpin converts to the earliest date, so a player who has never spun is past the
    // cooldown.
    const DateTime readyAt = AddHoursClamped(Converter(data.LastSpin), cooldown);
    if (readyAt < DateTime::Now() && data.SpinsUsed <= max) {
        if (data.LastSpinNotification.empty()) data.LastSpinNotification = DateTime::MinValue().ToString();
        // The stamp is set when a "Now" reminder is planned. A second call on the same day
        // therefore leaves the pending one alone instead of pushing it back another hour.
        if (Converter(data.LastSpinNotification).Date() == DateTime::Today()) return;
        sendBonusWheelNotif(WheelCase::Now);
        return;
    }
    // The spin limit is tested first: when the spins are used up and the cooldown is also running,
    // the reminder goes to the end of today and not to the end of the cooldown.
    sendBonusWheelNotif(data.SpinsUsed > max ? WheelCase::UsedUp : WheelCase::Cooldown);
}

void PushNotificationController::sendBonusWheelNotif(WheelCase which) {
    auto& data = GameData::Instance();
    CancelIfListed("31");
    DateTime fire;
    switch (which) {
        case WheelCase::Now:
            fire = AddHoursClamped(DateTime::Now(), 1);
            // Read back through Converter by CheckSendBonusWheelNotif, so the text must keep the
            // layout Converter expects.
            data.LastSpinNotification = DateTime::Now().ToString();
            break;
        case WheelCase::UsedUp:
            fire = At(DateTime::Today(), 23, 59, 59);
            break;
        case WheelCase::Cooldown:
            // The same sum as `readyAt` in the caller: a spin at 10:00 with a cooldown of 4 fires
            // at 14:00.
            fire = AddHoursClamped(Converter(data.LastSpin), RemoteInt("wheel_spin_cooldown_time"));
            break;
    }
    SendNotif("31", "Bonus Wheel", "Bonus Wheel Spin is available!", fire, true, kDaily, kChannel3);
    AddId("31");
    // SendNotif saves before the id is listed, so this later save is the one that includes the id.
    PlayerPrefManager::Set();
}

void PushNotificationController::CheckSendEventLiveNotif() {
    // Cancelled by number because 41 is never put on the id list, where CancelIfListed would look
    // for it. It also happens before the date checks, so an event date that has gone or become
    // unreadable removes the old reminder.
    platform::LocalNotifications::Cancel(41);
    const DateTime start = EventDateConverter(GameData::Instance().closestEventStartDate);
    if (start == DateTime::MinValue()) return;
    // Only the month and day of the event count; the year is replaced by the current one. 29
    // February gives no date in an ordinary year, and so no reminder.
    const auto fire = DateTime::TryFromYmd(DateTime::Today().Year(), start.Month(), start.Day());
    // The fire time is midnight at the start of the event day, so an event starting today gets no
    // reminder. Nor does an empty start date: it reads as 1 January, and that midnight is never
    // later than now in the current year.
    if (!fire || !(*fire > DateTime::Now())) return;
    SendNotif("41", "Event Live", "An event has started! Don't miss the chance to play!", *fire, false,
              seconds(0), kChannel4);
}

// --- scheduling ----------------------------------------------------------------

std::string PushNotificationController::SendNotif(const std::string& id, const std::string& title,
                                                  const std::string& body, const DateTime& fireTime,
                                                  bool repeat, seconds repeatInterval,
                                                  const std::string& channelId) {
    PlayerPrefManager::Set();
    auto number = Number(id);
    if (!number) {
        spdlog::warn("Reminders: id \"{}\" is not a number; not scheduled", id);
        // The id is returned on success and failure alike, so the result does not tell whether
        // anything was scheduled.
        return id;
    }
    platform::LocalNotification n;
    n.id = *number;
    n.channelId = channelId;
    n.title = title;
    n.text = body;
    n.largeIcon = kIcon;
    n.fireTime = ToUtc(fireTime);
    // Without a positive interval the field stays unset and the reminder is a single one, as for
    // the event start.
    if (repeat && repeatInterval.count() > 0) n.repeatInterval = repeatInterval;
    const auto& ids = GameData::Instance().NotificationIDs;
    // Replaces a reminder that is still listed under this id. CancelNotif removes the id from the
    // list as well, which is why callers add it again afterwards.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) CancelNotif(id);
    if (!platform::LocalNotifications::Schedule(n)) spdlog::warn("Reminders: {} could not be scheduled", id);
    return id;
}

void PushNotificationController::CancelNotif(const std::string& id) {
    if (id.empty()) return;
    // An id that is not a number has nothing to cancel in the service, but it is still erased from
    // the list below.
    if (auto number = Number(id)) platform::LocalNotifications::Cancel(*number);
    auto& ids = GameData::Instance().NotificationIDs;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    PlayerPrefManager::Set();
}

void PushNotificationController::AddId(const std::string& id) {
    if (id == "41") return;
    auto& ids = GameData::Instance().NotificationIDs;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void PushNotificationController::CancelIfListed(const std::string& id) {
    const auto& ids = GameData::Instance().NotificationIDs;
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) CancelNotif(id);
}

// --- date readers ----------------------------------------------------------------

DateTime PushNotificationController::Converter(const std::string& text) {
    if (text.empty()) return DateTime::MinValue();
    std::string_view t(text);
    // Fields sit at fixed places: "05/03/2024 14:07:09" is 5 March, with the hour at position 11.
    // The separators are not checked and anything after 19 characters is ignored, so an AM or PM
    // mark has no effect and the hour must be in 24-hour form.
    if (t.size() >= 19) {
        auto day = Number(t.substr(0, 2)), month = Number(t.substr(3, 2)), year = Number(t.substr(6, 4));
        auto hour = Number(t.substr(11, 2)), minute = Number(t.substr(14, 2)),
             second = Number(t.substr(17, 2));
        if (day && month && year && hour && minute && second)
            if (auto d = DateTime::TryFromYmd(*year, *month, *day, *hour, *minute, *second)) return *d;
    }
    spdlog::warn("Reminders: unreadable time stamp \"{}\"; taken as long past", text);
    // The earliest date makes the daily features look unused today and the wheel's cooldown look
    // finished, so a damaged stamp does not block a reminder.
    return DateTime::MinValue();
}

DateTime PushNotificationController::EventDateConverter(const std::string& text) {
    std::string_view t = text.empty() ? std::string_view("00000101") : std::string_view(text);
    if (t.size() >= 8) {
        // Year 0 cannot be held in a date, so "0000" needs a real year; the event reminder uses
        // only the month and day.
        auto year = t.substr(0, 4) == "0000" ? std::optional<int>(2023) : Number(t.substr(0, 4));
        auto month = Number(t.substr(4, 2)), day = Number(t.substr(6, 2));
        if (year && month && day)
            if (auto d = DateTime::TryFromYmd(*year, *month, *day)) return *d;
    }
    spdlog::warn("Reminders: unreadable event start date \"{}\"", text);
    return DateTime::MinValue();
}

// --- developer operations -----------------------------------------------------------

void PushNotificationController::SendTestNotif(const std::string& title, const std::string& body,
                                               const std::string& hour, const std::string& minute,
                                               const std::string& second, const std::string& repeatAfterHour,
                                               const std::string& repeatAfterMinute,
                                               const std::string& repeatAfterSecond) {
    auto h = Number(hour), m = Number(minute), s = Number(second);
    auto rh = Number(repeatAfterHour), rm = Number(repeatAfterMinute), rs = Number(repeatAfterSecond);
    // All six fields are required; an empty one is refused and not taken as 0.
    if (!h || !m || !s || !rh || !rm || !rs) {
        spdlog::warn("Test Notification: the time and interval must be numbers");
        return;
    }
    const DateTime today = DateTime::Today();
    // Fields outside the clock's range, such as hour 25, give no value here.
    auto fire = DateTime::TryFromYmd(today.Year(), today.Month(), today.Day(), *h, *m, *s);
    if (!fire) {
        spdlog::warn("Test Notification: {}:{}:{} is not a time of day", *h, *m, *s);
        return;
    }
    CancelIfListed("0");
    // The parts add up to seconds: 1 h, 30 min and 5 s make 5405 s. A total of 0 reaches SendNotif
    // as no repeat.
    const seconds every = hours(*rh) + std::chrono::minutes(*rm) + seconds(*rs);
    SendNotif("0", title, body, *fire, true, every, kChannel1);
    testNotifID = "0";
    AddId("0");
}

void PushNotificationController::CancelTestNotification() {
    const auto& ids = GameData::Instance().NotificationIDs;
    // The saved list is asked and not testNotifID, so a test reminder can also be cancelled when
    // that field is empty.
    if (std::find(ids.begin(), ids.end(), "0") != ids.end())
        CancelNotif("0");
    else
        spdlog::info("Test Notification wasn't scheduled");
}

void PushNotificationController::GetScheduledNotifs() {
    // Covers listed ids only, so the event reminder (41) does not appear in this report.
    for (const auto& id : GameData::Instance().NotificationIDs) {
        auto number = Number(id);
        const auto status =
            number ? platform::LocalNotifications::Status(*number) : platform::NotificationStatus::Unknown;
        switch (status) {
            case platform::NotificationStatus::Unknown:
                spdlog::info("notification : {} is unknown", id);
                break;
            case platform::NotificationStatus::Scheduled:
                spdlog::info("notification : {} is scheduled", id);
                break;
            case platform::NotificationStatus::Delivered:
                spdlog::info("notification : {} is delivered", id);
                break;
            case platform::NotificationStatus::Unavailable:
                spdlog::info("notification : {} is Unavailable", id);
                break;
            default:
                spdlog::info("unknown : {}", id);
                break;
        }
    }
}
