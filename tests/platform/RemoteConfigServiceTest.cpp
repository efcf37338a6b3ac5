/*
 * Checks how remote values are fetched, activated, stored and converted, using a local file as the
 * source. A fetch only sets values aside; activation makes them visible, and until then the
 * in-code defaults answer. Callbacks arrive through the main-thread queue, so a test has to pump
 * that queue before it can expect an answer. The service is static and is reset around each test,
 * with its files in a folder of the test's own. The last part checks how credentials in addresses
 * are masked for display.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/MainThread.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "platform/RemoteConfig.h"

namespace {

using nlohmann::json;
using platform::RemoteConfig;
using platform::TaskStatus;

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("quenbrook-platform-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        RemoteConfig::Reset();
    }
    void TearDown() override {
        // The reset comes before the drain, so callbacks still queued run against a cleared
        // service. The folder goes last because the source and active files lie in it.
        RemoteConfig::Reset();
        engine::MainThread::RunPending();
        std::filesystem::remove_all(dir_);
    }
    // Writes the source at once but changes nothing in the service; the result still has to go
    // through Configure. The active file sits in the same folder, so stored values cannot leak
    // into another test.
    platform::RemoteConfigSettings FileSource(const std::string& body) {
        engine::files::WriteAll(dir_ / "source.json", body);
        platform::RemoteConfigSettings s;
        s.file = dir_ / "source.json";
        s.activeFile = dir_ / "active.json";
        return s;
    }
    // Pumps the main-thread queue until `done` or 5 s.
    static bool Pump(const std::function<bool()>& done) {
        // At most 5000 rounds of roughly 1 ms each. The second check skips the sleep once the
        // answer is in, and the final one makes an answer from the last round count.
        for (int i = 0; i < 5000 && !done(); ++i) {
            engine::MainThread::RunPending();
            if (!done()) usleep(1000);
        }
        return done();
    }
    std::filesystem::path dir_;
};

// A value that does not convert as a whole falls back to the default: 3.0 reads as 3, but 3.5 and
// "12abc" give 7. Null counts as absent for all three types. The largest unsigned 64-bit number
// wraps to -1 as a long, while its text keeps all the digits.
TEST_F(RemoteConfigServiceTest, ValuesConvertLikeServiceTextAndFallBackToTheDefault) {
    const struct {
        json remote;
        std::int64_t asLong;
        bool asBool;
        std::string asText;
    } cases[] = {
        // Default of every key below: long 7, bool true, text "dflt".
        {json(42), 42, true, "42"},        {json("-12"), -12, true, "-12"},
        {json(3.0), 3, true, "3.0"},       {json(3.5), 7, true, "3.5"},
        {json(false), 7, false, "false"},  {json("TRUE"), 7, true, "TRUE"},
        {json("12abc"), 7, true, "12abc"}, {json::object({{"a", 1}}), 7, true, R"({"a":1})"},
        {json(nullptr), 7, true, "dflt"},  {json(18446744073709551615u), -1, true, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        const std::string dump = c.remote.dump();
        platform::ConfigValue lng("k", c.remote, json(7));
        platform::ConfigValue bln("k", c.remote, json(true));
        platform::ConfigValue txt("k", c.remote, json("dflt"));
        EXPECT_EQ(lng.LongValue(), c.asLong) << dump;
        EXPECT_EQ(bln.BooleanValue(), c.asBool) << dump;
        EXPECT_EQ(txt.StringValue(), c.asText) << dump;
    }
    // With neither a remote value nor a default, a long reads as 0.
    EXPECT_EQ(platform::ConfigValue("k", std::nullopt, std::nullopt).LongValue(), 0);
    EXPECT_EQ(platform::ConfigValue("k", std::nullopt, json(20230330)).StringValue(), "20230330");
}

TEST_F(RemoteConfigServiceTest, FetchedValuesServeOnlyOnceActivated) {
    RemoteConfig::Configure(FileSource(R"({"x": 5})"));
    RemoteConfig::SetDefaults({{"x", 1}});
    int answers = 0;
    RemoteConfig::FetchAsync(std::chrono::seconds(0), [&](const platform::FetchTask& t) {
        EXPECT_TRUE(t.IsCompleted());
        ++answers;
    });
    // Pending means that no fetch has finished yet, so it holds both before the first fetch and
    // during it.
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, platform::LastFetchStatus::Pending);
    RemoteConfig::FetchAsync(std::chrono::seconds(0),
                             [&](const platform::FetchTask&) { ++answers; });  // joins
    // The second call starts no fetch of its own, yet its callback is answered too, hence two
    // answers.
    ASSERT_TRUE(Pump([&] { return answers == 2; }));
    // The fetched 5 is waiting for activation, so the default still answers.
    EXPECT_EQ(RemoteConfig::GetValue("x").LongValue(), 1);
    std::optional<bool> activated;
    RemoteConfig::ActivateAsync([&](bool a) { activated = a; });
    EXPECT_FALSE(activated.has_value());  // answers later, on the main thread
    // The values switch inside the call; only the callback waits for the queue. Code that reads
    // right after activating already sees 5.
    EXPECT_EQ(RemoteConfig::GetValue("x").LongValue(), 5);
    ASSERT_TRUE(Pump([&] { return activated.has_value(); }));
    EXPECT_TRUE(*activated);
    RemoteConfig::ActivateAsync([&](bool a) { activated = a; });
    // The variable still holds true from the first activation, so the wait ends only when the
    // second one answers false.
    ASSERT_TRUE(Pump([&] { return !*activated; }));  // nothing new

    // A young enough fetch is served from the cache without reading the source.
    engine::files::WriteAll(dir_ / "source.json", R"({"x": 6})");
    bool done = false;
    // The last fetch is moments old and well within the hour, so the 6 now in the file is not read
    // and the value stays 5 after activation.
    RemoteConfig::FetchAsync(std::chrono::hours(1),
                             [&](const platform::FetchTask& t) { done = t.IsCompleted(); });
    ASSERT_TRUE(Pump([&] { return done; }));
    RemoteConfig::ActivateAsync({});
    EXPECT_EQ(RemoteConfig::GetValue("x").LongValue(), 5);
}

TEST_F(RemoteConfigServiceTest, ACanceledFetchDropsItsLateAnswer) {
    RemoteConfig::Configure(FileSource(R"({"x": 5})"));
    std::optional<TaskStatus> status;
    RemoteConfig::FetchAsync(std::chrono::seconds(0),
                             [&](const platform::FetchTask& t) { status = t.status; });
    // Canceled before the queue is pumped, so the callback cannot have run yet. It is still
    // answered once, with the canceled status.
    RemoteConfig::CancelFetch();
    ASSERT_TRUE(Pump([&] { return status.has_value(); }));
    EXPECT_EQ(*status, TaskStatus::Canceled);
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, platform::LastFetchStatus::Pending);  // none finished
    for (int i = 0; i < 50; ++i) {  // give the file read time to answer
        usleep(1000);
        engine::MainThread::RunPending();
    }
    RemoteConfig::ActivateAsync({});
    // Static means neither a remote value nor a default exists. Had the late answer been kept, the
    // activation above would have made x a remote value.
    EXPECT_EQ(RemoteConfig::GetValue("x").Source(), platform::ValueSource::Static);
}

TEST_F(RemoteConfigServiceTest, AnUnreadableStoredFileIsIgnored) {
    auto settings = FileSource("{}");
    // The values here are a list where an object is needed, so the file is passed over and the
    // default 1 answers.
    engine::files::WriteAll(settings.activeFile, R"({"values": [1, 2]})");
    RemoteConfig::Configure(settings);
    RemoteConfig::SetDefaults({{"x", 1}});
    EXPECT_EQ(RemoteConfig::GetValue("x").LongValue(), 1);
    engine::files::WriteAll(settings.activeFile, R"({"fetch_time": 5, "values": {"x": 9}})");
    // Configuring again reads the stored file directly: 9 replaces the default without a fetch or
    // an activation.
    RemoteConfig::Configure(settings);
    EXPECT_EQ(RemoteConfig::GetValue("x").LongValue(), 9);
}

}  // namespace

namespace {

// Only what stands before an @ in the host part is masked, whether a user and password or a single
// token. An @ in the path or the query stays, as does text that is not an address.
TEST(RedactedUrlTest, HidesCredentialsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://user:pw@host.example/rc.json", "https://***@host.example/rc.json"},
        {"http://token@127.0.0.1:80", "http://***@127.0.0.1:80"},
        {"http://127.0.0.1:8080/path@odd?x=a@b", "http://127.0.0.1:8080/path@odd?x=a@b"},
        {"not a url", "not a url"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(platform::RedactedUrl(in), out) << in;
}

}  // namespace
