#pragma once
// Stand-in for the device's local-notification service: channels and
// notifications with explicit numeric ids, kept durably in a SQLite file of
// the app root ("notifications.sqlite3" beside the preference store).
//
// Times are UTC instants. Scheduling an id that is already scheduled
// replaces it. While the app runs, Poll() shows every notification that has
// come due: a one-shot one becomes "delivered", a repeating one moves to its
// next time after now (missed repeats are shown once, not once per repeat).
// Every shown notification is logged, sent to the in-game hook when one is
// set, and to the desktop notifier command when one is installed.
//
// Main thread only. Without an open store every call is a quiet no-op and a
// status reads Unavailable.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 4;  // high
    bool canBypassDnd = true;
    bool canShowBadge = true;
    bool enableLights = true;
    bool enableVibration = true;
    int lockScreenVisibility = 1;  // public
};

struct LocalNotification {
    using TimePoint = std::chrono::system_clock::time_point;
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string largeIcon;
    TimePoint fireTime{};
    // Repeats after this interval when set (and positive).
    std::optional<std::chrono::seconds> repeatInterval;
};

// Same values as the service's status query.
enum class NotificationStatus { Unknown = 0, Scheduled = 1, Delivered = 2, Unavailable = 3 };

class LocalNotifications {
public:
    using TimePoint = LocalNotification::TimePoint;

    // Opens (creating) the store; a file that is not a usable database is
    // moved aside (".corrupt") and a new one started.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    // The open store's file; empty when closed.
    static std::filesystem::path Path();

    static bool RegisterChannel(const NotificationChannel& channel);
    static std::optional<NotificationChannel> GetChannel(const std::string& id);

    // False when the store is closed or the notification is unusable (no
    // channel id, a repeat interval that is not positive is dropped).
    static bool Schedule(const LocalNotification& n);
    static void Cancel(int id);
    static void CancelAll();
    static NotificationStatus Status(int id);
    static std::optional<LocalNotification> Get(int id);
    static std::vector<LocalNotification> Scheduled();

    // Shown notifications (the notification tray).
    static std::vector<LocalNotification> Shown();
    // Clears the tray; delivered one-shot notifications are forgotten.
    static void ClearShown();

    // Shows what is due at `now` (default: engine::Clock::UtcNow()); returns it.
    static std::vector<LocalNotification> Poll(std::optional<TimePoint> now = std::nullopt);

    // The in-game message for a shown notification (the app binds it).
    using InGameHook = std::function<void(const std::string& title, const std::string& text)>;
    static void SetInGameHook(InGameHook hook);
    // The desktop notifier: a program name looked up in PATH or a path;
    // empty turns it off. Default "notify-send". Run with an argument list.
    static void SetNotifierCommand(std::string command);
    static std::string NotifierCommand();
};

const char* ToString(NotificationStatus status);

}  // namespace platform
