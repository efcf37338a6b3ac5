// The local-notification stand-in: ids, replace, cancel and status kept in
// its store across a reopen, delivery of due notifications, and the desktop
// notifier run without a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/notifications/ProcessLauncher.h"

namespace {

using namespace std::chrono;
using platform::LocalNotification;
using platform::LocalNotifications;
using platform::NotificationStatus;

// Fire times and the times given to Poll are offsets from this one instant, so results do not
// depend on the real clock.
const system_clock::time_point kT0 = system_clock::time_point(seconds(1'800'000'000));

// LocalNotifications, UrlOpener and ProcessLauncher are used through static calls, so their state
// outlives a test. SetUp therefore opens a new store and replaces the notifier command and the
// in-game hook, and TearDown puts common values back.
class NotifTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        // The process id keeps test programs running side by side apart, and the counter keeps the
        // tests of one process apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("quenbrook-notif-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // Process ids are reused, so a directory left by an earlier run could carry the same name
        // and bring its old notifications into this test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(LocalNotifications::Open(Store()));
        LocalNotifications::SetNotifierCommand("");
        LocalNotifications::SetInGameHook({});
    }
    void TearDown() override {
        // Spawned scripts write into dir_, so they get up to two seconds to finish before the
        // directory goes.
        platform::ProcessLauncher::WaitAll(milliseconds(2000));
        LocalNotifications::Close();
        LocalNotifications::SetNotifierCommand("notify-send");
        LocalNotifications::SetInGameHook({});
        platform::UrlOpener::Reset();
        std::error_code ec;
        // The error_code overload does not throw on a file error, so a failed clean-up cannot
        // break the test.
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path Store() const { return dir_ / "notifications.sqlite3"; }

    // Title and text are built from the id, so a test can tell from the shown text which
    // notification it was: id 21 gives "Title 21". Without `repeat` the notification fires once.
    static LocalNotification Make(int id, system_clock::time_point at, std::optional<seconds> repeat = {}) {
        LocalNotification n;
        n.id = id;
        n.channelId = "channel_id1";
        n.title = "Title " + std::to_string(id);
        n.text = "Body " + std::to_string(id);
        n.largeIcon = "icon_0";
        n.fireTime = at;
        n.repeatInterval = repeat;
        return n;
    }

    // A fake notifier: writes each argument on its own line to `out`.
    std::filesystem::path FakeCommand(const std::filesystem::path& out) {
        // The space in the name matters: a launcher that split the command at blanks would not
        // find the script.
        auto script = dir_ / "fake notifier";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run. The quoted "$@" keeps an argument with blanks
        // on one line.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << out.string() << "'\n";
        ::chmod(script.c_str(), 0755);
        return script;
    }
    // A file that does not exist gives an empty list, so a command that never ran shows up as a
    // failed comparison.
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    std::filesystem::path dir_;
};

TEST_F(NotifTest, IdsCancelAndStatusSurviveAReopen) {
    platform::NotificationChannel channel;
    channel.id = "channel_id2";
    channel.name = "Notifications Channel2";
    channel.description = "Reminder notifications";
    ASSERT_TRUE(LocalNotifications::RegisterChannel(channel));
    ASSERT_TRUE(LocalNotifications::Schedule(Make(11, kT0 + hours(1), hours(24))));
    ASSERT_TRUE(LocalNotifications::Schedule(Make(12, kT0 + hours(2))));
    ASSERT_TRUE(LocalNotifications::Schedule(Make(21, kT0 + hours(3))));
    // The same id twice: the second replaces the first.
    auto again = Make(12, kT0 + hours(5));
    // Title and time both change, so the checks below can tell a full replacement from a partial
    // update or an ignored second call.
    again.title = "Replaced";
    ASSERT_TRUE(LocalNotifications::Schedule(again));
    LocalNotifications::Cancel(21);

    // Closing and opening again makes the later answers come from the file and not from memory.
    LocalNotifications::Close();
    // A closed store answers Unavailable, which differs from the Unknown that an open store gives
    // for an id it does not hold.
    EXPECT_EQ(LocalNotifications::Status(11), NotificationStatus::Unavailable);
    ASSERT_TRUE(LocalNotifications::Open(Store()));

    EXPECT_EQ(LocalNotifications::Status(11), NotificationStatus::Scheduled);
    EXPECT_EQ(LocalNotifications::Status(12), NotificationStatus::Scheduled);
    EXPECT_EQ(LocalNotifications::Status(21), NotificationStatus::Unknown);
    EXPECT_EQ(LocalNotifications::Status(99), NotificationStatus::Unknown);
    auto n11 = LocalNotifications::Get(11);
    ASSERT_TRUE(n11);
    EXPECT_EQ(n11->fireTime, kT0 + hours(1));
    EXPECT_EQ(n11->repeatInterval, hours(24));
    EXPECT_EQ(n11->largeIcon, "icon_0");
    auto n12 = LocalNotifications::Get(12);
    ASSERT_TRUE(n12);
    EXPECT_EQ(n12->title, "Replaced");
    EXPECT_EQ(n12->fireTime, kT0 + hours(5));
    EXPECT_FALSE(n12->repeatInterval);
    // Four Schedule calls used three ids; one was replaced and one cancelled, which leaves 11 and
    // 12.
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 2u);
    auto ch = LocalNotifications::GetChannel("channel_id2");
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->name, "Notifications Channel2");
    // The test sets neither of these two values, so 4 and 1 are what a channel gets when the
    // caller leaves them alone.
    EXPECT_EQ(ch->importance, 4);
    EXPECT_EQ(ch->lockScreenVisibility, 1);
}

TEST_F(NotifTest, DueNotificationsAreShownOnceAndRepeatsMoveOn) {
    std::vector<std::string> inGame;
    LocalNotifications::SetInGameHook(
        [&](const std::string& title, const std::string& text) { inGame.push_back(title + ": " + text); });
    LocalNotifications::Schedule(Make(41, kT0));
    LocalNotifications::Schedule(Make(21, kT0 - hours(50), hours(24)));  // two repeats missed
    LocalNotifications::Schedule(Make(31, kT0 + minutes(1)));

    auto shown = LocalNotifications::Poll(kT0);
    ASSERT_EQ(shown.size(), 2u);
    // 41 was scheduled first but 21 is shown first; it has the earlier fire time. The missed
    // repeats are not made up: 21 appears once.
    EXPECT_EQ(inGame, (std::vector<std::string>{"Title 21: Body 21", "Title 41: Body 41"}));
    EXPECT_EQ(LocalNotifications::Status(41), NotificationStatus::Delivered);
    EXPECT_EQ(LocalNotifications::Status(21), NotificationStatus::Scheduled);
    // Steps of 24 h from -50 h give -26 h, -2 h and then +22 h, the first one after now.
    EXPECT_EQ(LocalNotifications::Get(21)->fireTime, kT0 + hours(22)) << "next repeat after now";
    // At 30 s nothing is due: 41 was delivered, 21 waits for +22 h and 31 for +60 s.
    EXPECT_TRUE(LocalNotifications::Poll(kT0 + seconds(30)).empty()) << "nothing shown twice";
    EXPECT_EQ(LocalNotifications::Shown().size(), 2u);

    LocalNotifications::ClearShown();
    EXPECT_TRUE(LocalNotifications::Shown().empty());
    // Clearing forgets the delivered one-shot, while the repeating notification keeps its
    // schedule.
    EXPECT_EQ(LocalNotifications::Status(41), NotificationStatus::Unknown);
    EXPECT_EQ(LocalNotifications::Status(21), NotificationStatus::Scheduled);
}

TEST_F(NotifTest, NotifierRunsWithAnArgumentListNeverAShell) {
    const auto out = dir_ / "args.txt";
    LocalNotifications::SetNotifierCommand(FakeCommand(out).string());
    auto n = Make(11, kT0);
    n.title = "-h";  // would be an option
    n.text = "Spin $(touch pwned); rm -rf x `id` \"quoted\"";
    LocalNotifications::Schedule(n);
    LocalNotifications::Poll(kT0);
    // The script runs as its own process, so its output file can be read only after it has ended.
    ASSERT_TRUE(platform::ProcessLauncher::WaitAll(milliseconds(3000)));
    // The "--" ends the options, so a title of "-h" is taken as plain text. The body arrives as
    // one argument with its quotes and backticks unchanged.
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"--app-name=Quenbrook", "--", "-h",
                                                    "Spin $(touch pwned); rm -rf x `id` \"quoted\""}));
    // A shell would have run the touch in its working directory, so both likely places are
    // checked.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(NotifTest, MissingNotifierIsQuiet) {
    LocalNotifications::SetNotifierCommand((dir_ / "no-such-notifier").string());
    LocalNotifications::Schedule(Make(12, kT0));
    // The notification still counts as shown when its command cannot be started. The first command
    // is a full path, the second a bare name to be looked up in PATH.
    EXPECT_EQ(LocalNotifications::Poll(kT0).size(), 1u);
    LocalNotifications::SetNotifierCommand("quenbrook-no-such-notifier-in-path");
    LocalNotifications::Schedule(Make(13, kT0));
    EXPECT_EQ(LocalNotifications::Poll(kT0).size(), 1u);
    EXPECT_FALSE(platform::ProcessLauncher::Spawn("quenbrook-no-such-notifier-in-path", {}));
}

TEST_F(NotifTest, UnusableStoreFileIsMovedAside) {
    LocalNotifications::Close();
    // Truncating replaces the database made by SetUp with plain text, and it is done after Close
    // so that the store is not open meanwhile.
    std::ofstream(Store(), std::ios::trunc) << "this is not a database, just some text that is long enough";
    ASSERT_TRUE(LocalNotifications::Open(Store()));
    // Scheduling shows that the new store can be written, not just opened.
    EXPECT_TRUE(LocalNotifications::Schedule(Make(11, kT0)));
    EXPECT_TRUE(std::filesystem::exists(Store().string() + ".corrupt"));
}

TEST_F(NotifTest, UrlOpenerTakesOnlyHttpsAndMail) {
    struct Row {
        const char* url;
        bool allowed;
    };
    // The refused rows cover another scheme, a missing host or mail address, a blank or line break
    // inside, and a leading dash that a command could read as an option. The upper-case row shows
    // that letter case does not matter.
    const Row rows[] = {
        {"https://store.example.com/store/apps/details?id=x", true},
        {"mailto:a@b.example?subject=Hi%20there", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"mailto:", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Row& r : rows) EXPECT_EQ(platform::UrlOpener::IsAllowed(r.url), r.allowed) << r.url;

    const auto out = dir_ / "opened.txt";
    platform::UrlOpener::SetMode(platform::UrlOpener::Mode::Launch);
    platform::UrlOpener::SetCommand(FakeCommand(out).string());
    EXPECT_FALSE(platform::UrlOpener::Open("javascript:alert(1)"));
    EXPECT_TRUE(platform::UrlOpener::Open("https://example.com/?q=$(id)&x=`id`"));
    ASSERT_TRUE(platform::ProcessLauncher::WaitAll(milliseconds(3000)));
    // The query reaches the opener as a single argument, with $(id) and the backticks not
    // expanded.
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"https://example.com/?q=$(id)&x=`id`"}));
    platform::UrlOpener::SetCommand((dir_ / "missing-opener").string());
    // The address is allowed, so the false comes from the opener that cannot be started.
    EXPECT_FALSE(platform::UrlOpener::Open("https://example.com/"));
    EXPECT_EQ(platform::UrlOpener::Opened().size(), 2u);
}

}  // namespace
