/*
 * Keeps reminders in a SQLite file and shows the ones that have come due. Schedule writes a row in
 * the scheduled state; Poll picks the rows whose time has come, moves repeating ones forward,
 * marks the others delivered, and passes each to Show. Show records it in the shown table, then
 * calls the in-game hook and the desktop notifier. The methods share one static Store with no
 * lock, and the ones that use the database do nothing useful until Open has succeeded.
 */
#include "platform/notifications/LocalNotifications.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <system_error>

#include "engine/core/Clock.h"
#include "platform/notifications/ProcessLauncher.h"

namespace platform {

namespace {

using std::chrono::seconds;
using std::chrono::system_clock;

// These numbers are saved in the state column, and several queries spell them out as 1 and 2.
// Changing a value means changing that SQL as well, and existing files would still hold the old
// numbers.
enum State { kScheduled = 1, kDelivered = 2 };

// Close clears only the handle and the path, so the hook and the notifier command carry over when
// another store is opened.
struct Store {
    sqlite3* db = nullptr;
    std::filesystem::path path;
    LocalNotifications::InGameHook inGame;
    std::string notifier = "notify-send";
};

Store& S() {
    static Store s;
    return s;
}

// The cast drops fractions of a second. A fire time of 10.9 s is stored as 10, and since Poll cuts
// its own time the same way, the reminder is already due at 10.2 s.
std::int64_t ToSecs(system_clock::time_point t) {
    return std::chrono::duration_cast<seconds>(t.time_since_epoch()).count();
}

system_clock::time_point FromSecs(std::int64_t s) {
    return system_clock::time_point(seconds(s));
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    spdlog::error("Notification store: {}", err ? err : "error");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null.
    sqlite3_free(err);
    return false;
}

// A prepared statement that finalizes itself.
class Stmt {
public:
    // After a failed prepare st_ stays null. Bind, Step and Run check for that, so a chained call
    // runs through and ends in false. Int and Text do not check, so read columns only after Step
    // has returned true.
    Stmt(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) {
            spdlog::error("Notification store: {}", sqlite3_errmsg(db));
            st_ = nullptr;
        }
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    explicit operator bool() const { return st_ != nullptr; }
    Stmt& Bind(int i, std::int64_t v) {
        if (st_) sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Stmt& Bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the
        // call.
        if (st_) sqlite3_bind_text(st_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Step() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
    bool Run() {
        if (!st_) return false;
        int rc = sqlite3_step(st_);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    std::int64_t Int(int col) const { return sqlite3_column_int64(st_, col); }
    std::string Text(int col) const {
        // The pointer is null for an SQL NULL, which becomes an empty string. Otherwise the text
        // is copied, because SQLite's buffer lasts only until the statement moves on or is
        // finalized.
        const unsigned char* t = sqlite3_column_text(st_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// IF NOT EXISTS lets this run on each open. Column order matters: RegisterChannel and Schedule
// insert without naming columns, and GetChannel reads SELECT * by position. The shown table has
// its own seq key because a repeating reminder can appear there several times under one id.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY, name TEXT, description TEXT,"
    " importance INTEGER, bypass_dnd INTEGER, badge INTEGER, lights INTEGER, vibration INTEGER,"
    " visibility INTEGER);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, channel TEXT, title TEXT,"
    " body TEXT, icon TEXT, fire INTEGER, repeat INTEGER, state INTEGER);"
    "CREATE TABLE IF NOT EXISTS shown (seq INTEGER PRIMARY KEY AUTOINCREMENT, id INTEGER, channel TEXT,"
    " title TEXT, body TEXT, icon TEXT, fire INTEGER);";

// The order must match the column numbers 0 to 6 in ReadRow.
constexpr const char* kColumns = "id, channel, title, body, icon, fire, repeat";

LocalNotification ReadRow(const Stmt& st) {
    LocalNotification n;
    n.id = static_cast<int>(st.Int(0));
    n.channelId = st.Text(1);
    n.title = st.Text(2);
    n.text = st.Text(3);
    n.largeIcon = st.Text(4);
    n.fireTime = FromSecs(st.Int(5));
    // A stored 0 means no repeat and leaves the optional empty, so an interval that is present is
    // at least 1 and Poll can divide by it.
    if (std::int64_t r = st.Int(6); r > 0) n.repeatInterval = seconds(r);
    return n;
}

sqlite3* OpenDb(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // SQLite reads the file lazily, so a file that is not a database usually passes sqlite3_open
    // and fails at these statements instead.
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=FULL;") ||
        !Exec(db, kSchema)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void ShowOnDesktop(const LocalNotification& n) {
    const std::string& command = S().notifier;
    if (command.empty()) return;
    // "--" ends the options: a title that starts with "-" stays a title.
    std::vector<std::string> args{"--app-name=Quenbrook", "--", n.title, n.text};
    if (!ProcessLauncher::Spawn(command, args))
        spdlog::debug("Reminder {}: no desktop notifier ({})", n.id, command);
}

void Show(const LocalNotification& n) {
    spdlog::info("Reminder shown: id {} on {}: \"{}\" - \"{}\"", n.id, n.channelId, n.title, n.text);
    // n still carries the time this occurrence was due, even though Poll has already moved a
    // repeating row to its next time.
    Stmt(S().db, "INSERT INTO shown (id, channel, title, body, icon, fire) VALUES (?, ?, ?, ?, ?, ?);")
        .Bind(1, n.id)
        .Bind(2, n.channelId)
        .Bind(3, n.title)
        .Bind(4, n.text)
        .Bind(5, n.largeIcon)
        .Bind(6, ToSecs(n.fireTime))
        .Run();
    if (S().inGame) {
        // An exception derived from std::exception ends here, so the desktop notice still goes out
        // and Poll still reaches its COMMIT.
        try {
            S().inGame(n.title, n.text);
        } catch (const std::exception& e) {
            spdlog::error("Reminder {}: in-game message failed: {}", n.id, e.what());
        }
    }
    ShowOnDesktop(n);
}

}  // namespace

bool LocalNotifications::Open(const std::filesystem::path& file) {
    // The previous store is closed first, so if this open fails no store is left open, not even
    // the old one.
    Close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = OpenDb(file);
    // Only an existing file is moved aside, so "notifications.sqlite3" becomes
    // "notifications.sqlite3.corrupt". When the file could not be created at all there is nothing
    // to move and no second try.
    if (!db && std::filesystem::exists(file, ec)) {
        auto aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        spdlog::warn("Notification store {} was unusable; moved aside, starting a new one", file.string());
        db = OpenDb(file);
    }
    S().db = db;
    if (db) S().path = file;
    return db != nullptr;
}

void LocalNotifications::Close() {
    if (S().db) sqlite3_close(S().db);
    S().db = nullptr;
    S().path.clear();
}

bool LocalNotifications::IsOpen() {
    return S().db != nullptr;
}

std::filesystem::path LocalNotifications::Path() {
    return S().path;
}

bool LocalNotifications::RegisterChannel(const NotificationChannel& c) {
    if (!S().db || c.id.empty()) return false;
    // The id is the primary key, so registering a channel again overwrites all its settings.
    return Stmt(S().db, "INSERT OR REPLACE INTO channels VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);")
        .Bind(1, c.id)
        .Bind(2, c.name)
        .Bind(3, c.description)
        .Bind(4, c.importance)
        .Bind(5, c.canBypassDnd)
        .Bind(6, c.canShowBadge)
        .Bind(7, c.enableLights)
        .Bind(8, c.enableVibration)
        .Bind(9, c.lockScreenVisibility)
        .Run();
}

std::optional<NotificationChannel> LocalNotifications::GetChannel(const std::string& id) {
    if (!S().db) return std::nullopt;
    Stmt st(S().db, "SELECT * FROM channels WHERE id = ?;");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    NotificationChannel c;
    c.id = st.Text(0);
    c.name = st.Text(1);
    c.description = st.Text(2);
    c.importance = static_cast<int>(st.Int(3));
    c.canBypassDnd = st.Int(4) != 0;
    c.canShowBadge = st.Int(5) != 0;
    c.enableLights = st.Int(6) != 0;
    c.enableVibration = st.Int(7) != 0;
    c.lockScreenVisibility = static_cast<int>(st.Int(8));
    return c;
}

bool LocalNotifications::Schedule(const LocalNotification& n) {
    if (!S().db || n.channelId.empty()) return false;
    // A missing channel only causes a warning; the reminder is stored all the same.
    if (!GetChannel(n.channelId))
        spdlog::warn("Reminder {} scheduled on channel {} that was never registered", n.id, n.channelId);
    // 0 is the stored form of "no repeat", so a negative interval turns the reminder into a
    // one-shot one.
    std::int64_t repeat = n.repeatInterval ? n.repeatInterval->count() : 0;
    if (repeat < 0) repeat = 0;
    // Replacing the whole row also resets its state, so scheduling an id that was already
    // delivered makes it pending again.
    return Stmt(S().db, "INSERT OR REPLACE INTO notifications VALUES (?, ?, ?, ?, ?, ?, ?, ?);")
        .Bind(1, n.id)
        .Bind(2, n.channelId)
        .Bind(3, n.title)
        .Bind(4, n.text)
        .Bind(5, n.largeIcon)
        .Bind(6, ToSecs(n.fireTime))
        .Bind(7, repeat)
        .Bind(8, kScheduled)
        .Run();
}

void LocalNotifications::Cancel(int id) {
    if (!S().db) return;
    Stmt(S().db, "DELETE FROM notifications WHERE id = ?;").Bind(1, id).Run();
    // Takes every shown entry of this id out of the tray too, not just the pending row.
    Stmt(S().db, "DELETE FROM shown WHERE id = ?;").Bind(1, id).Run();
}

void LocalNotifications::CancelAll() {
    if (!S().db) return;
    Exec(S().db, "DELETE FROM notifications; DELETE FROM shown;");
}

NotificationStatus LocalNotifications::Status(int id) {
    if (!S().db) return NotificationStatus::Unavailable;
    Stmt st(S().db, "SELECT state FROM notifications WHERE id = ?;");
    st.Bind(1, id);
    if (!st.Step()) return NotificationStatus::Unknown;
    // A repeating reminder reads Scheduled even after it was shown, because Poll only moves its
    // fire time and leaves the state alone.
    return st.Int(0) == kDelivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

std::optional<LocalNotification> LocalNotifications::Get(int id) {
    if (!S().db) return std::nullopt;
    Stmt st(S().db, (std::string("SELECT ") + kColumns + " FROM notifications WHERE id = ?;").c_str());
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    return ReadRow(st);
}

std::vector<LocalNotification> LocalNotifications::Scheduled() {
    std::vector<LocalNotification> out;
    if (!S().db) return out;
    Stmt st(S().db,
            (std::string("SELECT ") + kColumns + " FROM notifications WHERE state = 1 ORDER BY fire, id;")
                .c_str());
    while (st.Step()) out.push_back(ReadRow(st));
    return out;
}

std::vector<LocalNotification> LocalNotifications::Shown() {
    std::vector<LocalNotification> out;
    if (!S().db) return out;
    // The literal 0 fills the repeat column that ReadRow expects, so tray entries come back
    // without an interval. Sorting by seq gives the order in which they were shown.
    Stmt st(S().db, "SELECT id, channel, title, body, icon, fire, 0 FROM shown ORDER BY seq;");
    while (st.Step()) out.push_back(ReadRow(st));
    return out;
}

void LocalNotifications::ClearShown() {
    if (!S().db) return;
    // Repeating reminders keep state 1, so they lose their tray entries here but stay scheduled.
    Exec(S().db, "DELETE FROM shown; DELETE FROM notifications WHERE state = 2;");
}

std::vector<LocalNotification> LocalNotifications::Poll(std::optional<TimePoint> now) {
    std::vector<LocalNotification> due;
    if (!S().db) return due;
    const std::int64_t t = ToSecs(now.value_or(engine::Clock::UtcNow()));
    {
        // The due rows are copied out and the statement is finalized at the end of this block,
        // before the loop below starts to change the same table.
        Stmt st(S().db, (std::string("SELECT ") + kColumns +
                         " FROM notifications WHERE state = 1 AND fire <= ? ORDER BY fire, id;")
                            .c_str());
        st.Bind(1, t);
        while (st.Step()) due.push_back(ReadRow(st));
    }
    if (due.empty()) return due;
    // One transaction covers the whole batch. If the process ends before COMMIT, the changes are
    // rolled back and the same reminders are due again at the next Poll. The in-game hook runs
    // inside it, so whatever the hook writes through this store is part of the same commit.
    Exec(S().db, "BEGIN;");
    for (const auto& n : due) {
        if (n.repeatInterval) {
            const std::int64_t every = n.repeatInterval->count();
            const std::int64_t fire = ToSecs(n.fireTime);
            // Steps over the missed repeats to the first time strictly after t. With fire 100,
            // every 60 and t 250, (150 / 60 + 1) * 60 is 180, so next is 280. With t equal to fire
            // it is 160.
            const std::int64_t next = fire + ((t - fire) / every + 1) * every;
            Stmt(S().db, "UPDATE notifications SET fire = ? WHERE id = ?;").Bind(1, next).Bind(2, n.id).Run();
        } else {
            // The row is kept so that Status can report Delivered until it is cancelled, cleared
            // or scheduled again.
            Stmt(S().db, "UPDATE notifications SET state = 2 WHERE id = ?;").Bind(1, n.id).Run();
        }
        Show(n);
    }
    Exec(S().db, "COMMIT;");
    return due;
}

void LocalNotifications::SetInGameHook(InGameHook hook) {
    S().inGame = std::move(hook);
}

void LocalNotifications::SetNotifierCommand(std::string command) {
    S().notifier = std::move(command);
}

std::string LocalNotifications::NotifierCommand() {
    return S().notifier;
}

const char* ToString(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unknown:
            return "Unknown";
        case NotificationStatus::Scheduled:
            return "Scheduled";
        case NotificationStatus::Delivered:
            return "Delivered";
        case NotificationStatus::Unavailable:
            return "Unavailable";
    }
    // Reached only when the value is none of the listed enumerators, for example after a cast from
    // an integer.
    return "Unknown";
}

}  // namespace platform
