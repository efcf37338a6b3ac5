#pragma once
// The game's local reminders: daily bonus (id 21), daily challenge (11 at
// 15:30, 12 at 21:30), prize wheel (31) and event start (41), on four
// channels, through platform::LocalNotifications. Kept across scene loads;
// the first instance wins, a later one destroys its own object.
//
// The start routine (first frame, once per run) registers the channels,
// clears the shown reminders, waits 2 s and for the analytics service to be
// initialised (no facade counts as ready), then schedules each reminder
// whose feature is unlocked (CurrentLevel + 1 >= its unlock level).
//
// Callers after a feature is used:
//   PushNotificationController::instance->CheckSendDailyBonusNotif();     // bonus claimed
//   PushNotificationController::instance->CheckSendDailyChallengeNotif(); // daily challenge opened
//   PushNotificationController::instance->CheckSendBonusWheelNotif();     // wheel spun
//
// Times are local wall time (DateTime::Now); the scheduled ids are kept in
// GameData.NotificationIDs (never twice, never 41) and saved with "Setting".
// Text that can't be read (a time stamp of the wrong form, an id that is no
// number) is logged and skipped; nothing here throws into the game.
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "rules/state/DateTime.h"

class PushNotificationController : public engine::Component {
public:
    static inline PushNotificationController* instance = nullptr;
    static inline const char* kObjectName = "Push Notification Controller";
    // Creates the controller on its own object when there is none.
    static PushNotificationController& EnsureInstance();

    // The same, for hooks: nothing when there is no controller.
    static void RescheduleDailyBonus();
    static void RescheduleDailyChallenge();
    static void RescheduleWheel();

    std::string testNotifID;
    // The start routine has finished its scheduling.
    bool startDone = false;
    // Seconds between checks for due reminders while the game runs.
    float pollInterval = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CheckSendDailyBonusNotif();
    void CheckSendDailyChallengeNotif();
    void CheckSendBonusWheelNotif();
    void CheckSendEventLiveNotif();

    std::string SendNotif(const std::string& id, const std::string& title, const std::string& body,
                          const Quenbrook::Utilites::DateTime& fireTime, bool repeat,
                          std::chrono::seconds repeatInterval, const std::string& channelId);
    // Nothing for an empty (null) id.
    void CancelNotif(const std::string& id);

    // "dd/MM/yyyy HH:mm:ss tt" read by position; empty or unreadable: the earliest date.
    static Quenbrook::Utilites::DateTime Converter(const std::string& text);
    // "yyyyMMdd" read by position ("0000" is 2023); empty: "00000101";
    // unreadable: the earliest date.
    static Quenbrook::Utilites::DateTime EventDateConverter(const std::string& text);

    // Developer operations.
    void SendTestNotif(const std::string& title, const std::string& body, const std::string& hour,
                       const std::string& minute, const std::string& second,
                       const std::string& repeatAfterHour, const std::string& repeatAfterMinute,
                       const std::string& repeatAfterSecond);
    void CancelTestNotification();
    void GetScheduledNotifs();

    void RegisterChannels();
    // Clears the reminders shown on the desktop tray.
    void ClearShown();

private:
    enum class WheelCase { Now, UsedUp, Cooldown };
    void sendBonusWheelNotif(WheelCase which);
    engine::Routine StartRoutine();
    void AddId(const std::string& id);
    void CancelIfListed(const std::string& id);
    float sincePoll_ = 0;
};
