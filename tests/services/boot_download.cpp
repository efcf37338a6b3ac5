// The deck-list download chain against a content host on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "boot_fixture.h"
#include "engine/core/GameObject.h"
#include "rules/context/IDeveloperMessages.h"
#include "rules/json/DataUtils.h"
#include "services/ServerDataHandler.h"
#include "tools/content-host/StaticServer.h"

namespace boottest {
namespace {

using Quenbrook::Utilites::GameData;
using Quenbrook::Utilites::ServerDataHandler;
using Quenbrook::Utilites::JSON::DataUtils;

// The three seed texts are not deck lines, so a file counts as replaced as soon as its text
// differs from its seed.
const std::string kOldRegular = "old regular\n";
const std::string kOldDaily = "old daily\n";
const std::string kOldTest = "old test\n";
// Comes with status 200 yet is not JSON, so only the body can tell the chain that this is no deck
// list.
const char* kHtml = "<!doctype html><html><body>Sign in to continue</body></html>";

// A server whose every answer is one status, optionally after a long stall.
class ScriptedServer {
public:
    // Returns only once the server is running, so a test can use BaseUrl() right away. The handler
    // runs on the server's own threads and captures this, so the object must outlive every
    // request.
    ScriptedServer(int status, bool stall) {
        server_.Get(".*", [this, status, stall](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            // A stalled answer lasts up to 500 x 10 ms = 5 s, far beyond the 300 ms total time-out
            // its test sets. Polling release_ lets the destructor cut the wait short.
            for (int i = 0; stall && !release_ && i < 500; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = status;
            res.set_content("{\"decks\": []}", "application/json");
        });
        // Binding happens before the thread starts, so port_ is written before another thread
        // exists and is fixed for BaseUrl().
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until stop() is called, hence a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: release_ ends a stalled handler, stop() makes the listen call return, and
    // only then can join() finish. Destroying a thread that is still joinable would terminate the
    // process.
    ~ScriptedServer() {
        release_ = true;
        server_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int hits() const { return hits_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    // Atomic because handler threads count while the test thread reads.
    std::atomic<int> hits_{0};
    std::atomic<bool> release_{false};
};

// Keeps developer messages in order of arrival, so a test can compare the whole list with the one
// it expects.
class RecordedMessages : public Quenbrook::Interfaces::IDeveloperMessages {
public:
    void ShowDeveloperModeMessage(const std::string& m) override { messages.push_back(m); }
    std::vector<std::string> messages;
};

// Puts seeded deck files and a ServerDataHandler on top of the clean boot state. A test fills the
// host folder, starts a server on it, runs the chain, then compares the requests made and the
// files changed.
class DownloadTest : public BootTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates root_ and the app folders that the writes
        // below go to.
        BootTest::SetUp();
        std::filesystem::create_directories(root_ / "host" / "quenbrook");
        WriteData(DataUtils::kRegularFile, kOldRegular);
        WriteData(DataUtils::kDailyFile, kOldDaily);
        WriteData(DataUtils::kTestFile, kOldTest);
        // The component belongs to its GameObject; the fixture keeps a bare pointer for the length
        // of one test.
        handler_ = &engine::GameObject::Create("Server Data Handler")->AddComponent<ServerDataHandler>();
        // httpOptions is static and outlives the test, so its old value is kept here and put back
        // in TearDown.
        savedOptions_ = ServerDataHandler::httpOptions;
        ServerDataHandler::httpOptions.connectTimeout = std::chrono::milliseconds(2000);
        // Less than the 5 s PumpUntil waits by default, so a single unanswered request ends as a
        // failed request before the pump gives up.
        ServerDataHandler::httpOptions.totalTimeout = std::chrono::milliseconds(3000);
    }
    void TearDown() override {
        ServerDataHandler::httpOptions = savedOptions_;
        BootTest::TearDown();
    }
    void Host(const std::string& file, const std::string& text) {
        ASSERT_TRUE(engine::files::WriteAll(root_ / "host" / "quenbrook" / file, text));
    }
    // Runs the chain GetData starts to its end.
    void RunChain(const std::string& webHost) {
        Quenbrook::Services::Options options;
        options.webHost = webHost;
        // The host has to be configured before GetData, as the reset in SetUp left default options
        // behind.
        Quenbrook::Services::Configure(options);
        handler_->GetData();
        // The count is checked between frames, so a follow-up request must already be counted when
        // the frame that finished the previous one ends; otherwise the wait would stop in
        // mid-chain. If no request was started, this returns without stepping a frame.
        ASSERT_TRUE(PumpUntil([&] { return handler_->RequestsRunning() == 0; }));
    }
    // "GET /quenbrook/config.json 200 123" -> "/quenbrook/config.json 200"
    static std::vector<std::string> Paths(const contenthost::StaticServer& server) {
        std::vector<std::string> out;
        for (const auto& line : server.Requests()) {
            auto first = line.find(' ');
            auto last = line.rfind(' ');
            // Cuts between the first and the last space, dropping method and size. In the example
            // the spaces are at 3 and 30, so 26 characters from index 4 are kept.
            out.push_back(line.substr(first + 1, last - first - 1));
        }
        return out;
    }
    // ReadData gives an optional, and an empty one is unequal to a string, so a deleted file
    // counts as changed too.
    static bool Changed(const std::string& file, const std::string& old) { return ReadData(file) != old; }

    ServerDataHandler* handler_ = nullptr;
    engine::HttpOptions savedOptions_;
};

TEST_F(DownloadTest, ChainAgainstTheContentHost) {
    // Skipping 10 decks serves the decks at index 10 and 11, apart from the first three that the
    // fixture installs as built-in ones.
    const std::string good = ShippedDecks("g_config", 2, 10);
    const std::string goodDaily = ShippedDecks("dc_config", 2, 40);
    struct Row {
        const char* name;
        std::optional<std::string> regular, daily;  // nothing: not on the host (404)
        std::vector<std::string> requests;
        // Whether each file must differ from its seed once the chain has ended.
        bool regularChanged, dailyChanged;
    };
    const std::string reg = "/quenbrook/config.json", dc = "/quenbrook/dc_config.json";
    // The daily list is requested only after the regular answer proved to be a deck list. With
    // "{}" the status is 200 but "decks" is absent, so the log ends after one request although
    // dc_config.json is on the host.
    const std::vector<Row> rows = {
        {"both lists", good, goodDaily, {reg + " 200", dc + " 200"}, true, true},
        {"regular 404", std::nullopt, goodDaily, {reg + " 404"}, false, false},
        {"daily 404", good, std::nullopt, {reg + " 200", dc + " 404"}, true, false},
        {"regular is an HTML page", kHtml, goodDaily, {reg + " 200"}, false, false},
        {"regular is {}", "{}", goodDaily, {reg + " 200"}, false, false},
        // An empty list is a list: nothing to write, and the chain goes on.
        {"regular has no decks", R"({"decks": []})", goodDaily, {reg + " 200", dc + " 200"}, false, true},
        {"daily is an HTML page", good, kHtml, {reg + " 200", dc + " 200"}, true, false},
        {"daily has no decks", good, R"({"decks": []})", {reg + " 200", dc + " 200"}, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The folder is rebuilt for each row; a file left from the row before would answer 200
        // where a 404 is expected.
        std::filesystem::remove_all(root_ / "host" / "quenbrook");
        std::filesystem::create_directories(root_ / "host" / "quenbrook");
        if (r.regular) Host("config.json", *r.regular);
        if (r.daily) Host("dc_config.json", *r.daily);
        // Seeds are written again because an earlier row may have replaced them. The test deck is
        // not, since no row may touch it.
        WriteData(DataUtils::kRegularFile, kOldRegular);
        WriteData(DataUtils::kDailyFile, kOldDaily);

        // A new server per row starts with an empty request list. Port 0 asks for a free port, so
        // BaseUrl() is read only after Start.
        contenthost::StaticServer server(root_ / "host");
        ASSERT_TRUE(server.Start(0));
        // The trailing slash checks the joining of address and path: the expected requests still
        // have a single slash. Other tests pass the address without it.
        RunChain(server.BaseUrl() + "/");
        EXPECT_EQ(Paths(server), r.requests);
        EXPECT_EQ(Changed(DataUtils::kRegularFile, kOldRegular), r.regularChanged);
        EXPECT_EQ(Changed(DataUtils::kDailyFile, kOldDaily), r.dailyChanged);
        EXPECT_FALSE(Changed(DataUtils::kTestFile, kOldTest)) << "no test deck outside developer test mode";
    }
    // A rewritten file holds the host's decks as deck lines.
    auto regular = ReadData(DataUtils::kRegularFile);
    ASSERT_TRUE(regular);
    // The file comes from the last row, whose regular list had two decks: one line per deck gives
    // two line ends.
    EXPECT_EQ(std::count(regular->begin(), regular->end(), '\n'), 2);
}

// No log line of the chain shows the password of the web host's address,
// whatever the host answers.
TEST_F(DownloadTest, LogLinesNeverShowTheHostsPassword) {
    // The sink keeps the last 512 lines in memory and locks internally, so lines from worker
    // threads can be caught as well.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("download-test", sink));
    contenthost::StaticServer server(root_ / "host");
    ASSERT_TRUE(server.Start(0));
    // Cuts the 7 characters of the scheme off the base address and puts user and password between
    // scheme and host.
    const std::string address = "http://player:s3cret@" + server.BaseUrl().substr(std::string("http://").size());
    // These two bodies and the 404 below fail in different ways, so the log lines of several
    // failure paths are covered.
    for (const char* body : {kHtml, "{}"}) {
        Host("config.json", body);
        RunChain(address);
    }
    std::filesystem::remove(root_ / "host" / "quenbrook" / "config.json");
    RunChain(address);  // 404
    // Put back before the ASSERT below, which would leave the test early on failure.
    spdlog::set_default_logger(previous);
    const auto lines = sink->last_formatted();
    ASSERT_FALSE(lines.empty());
    bool shown = false;
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        // Without this check the test would also pass if the address were not logged at all. The
        // match stops before the port, which differs per run.
        shown = shown || line.find("http://***@127.0.0.1") != std::string::npos;
    }
    EXPECT_TRUE(shown) << "the address is still named, without its credentials";
}

// Serves data/host of the source tree instead of a temporary folder, so the sample files
// themselves must have the names and shape the chain expects.
TEST_F(DownloadTest, ShippedSampleHostServesBothLists) {
    contenthost::StaticServer server(std::filesystem::path(QUENBROOK_SOURCE_DIR) / "data" / "host");
    ASSERT_TRUE(server.Start(0));
    RunChain(server.BaseUrl());
    EXPECT_EQ(Paths(server),
              (std::vector<std::string>{"/quenbrook/config.json 200", "/quenbrook/dc_config.json 200"}));
    EXPECT_TRUE(Changed(DataUtils::kRegularFile, kOldRegular));
    EXPECT_TRUE(Changed(DataUtils::kDailyFile, kOldDaily));
}

TEST_F(DownloadTest, ServerErrorsAndNoAnswerStopTheChain) {
    struct Row {
        const char* name;
        int status;
        bool stall;
        engine::HttpResult::Kind kind;
    };
    // A 500 is an answer with a bad status, hence ProtocolError; a time-out brings no answer to
    // judge and counts as ConnectionError.
    const Row rows[] = {
        {"HTTP 500", 500, false, engine::HttpResult::Kind::ProtocolError},
        {"time-out", 200, true, engine::HttpResult::Kind::ConnectionError},
    };
    // Far below the 5 s stall, so the client gives up first. TearDown restores the old value.
    ServerDataHandler::httpOptions.totalTimeout = std::chrono::milliseconds(300);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared per row so that the size check below counts this row's request alone.
        engine::Http::ClearRequestLog();
        ScriptedServer server(r.status, r.stall);
        RunChain(server.BaseUrl());
        // The handler counts before it stalls, so a request that timed out is included.
        EXPECT_EQ(server.hits(), 1) << "no daily request after a failed regular list";
        auto log = engine::Http::RequestLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, r.kind);
        EXPECT_FALSE(Changed(DataUtils::kRegularFile, kOldRegular));
        EXPECT_FALSE(Changed(DataUtils::kDailyFile, kOldDaily));
    }
}

TEST_F(DownloadTest, RefusedConnectionAndOfflineKeepTheFiles) {
    // Holds the address of a server that is gone when the block ends, so connecting to its port is
    // refused.
    std::string refused;
    {
        contenthost::StaticServer gone(root_ / "host");
        ASSERT_TRUE(gone.Start(0));
        refused = gone.BaseUrl();
    }
    RunChain(refused);
    auto log = engine::Http::RequestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, engine::HttpResult::Kind::ConnectionError);
    EXPECT_NE(log[0].url.find("/quenbrook/config.json"), std::string::npos);

    engine::Http::ClearRequestLog();
    RunChain("");
    // RunChain returns at once when nothing was started; the extra frames give a late request the
    // chance to show up in the count.
    Frames(3);
    EXPECT_EQ(engine::Http::RequestCount(), 0u) << "no web host: offline, no request";
    EXPECT_FALSE(Changed(DataUtils::kRegularFile, kOldRegular));
    EXPECT_FALSE(Changed(DataUtils::kDailyFile, kOldDaily));
}

TEST_F(DownloadTest, DeveloperTestDeckFollowsTheDailyList) {
    RecordedMessages messages;
    // The context keeps a bare pointer to a local object, which is why the last line of the test
    // clears it.
    Quenbrook::RulesContext::Current().developerService = &messages;
    Host("config.json", ShippedDecks("g_config", 2, 10));
    Host("dc_config.json", ShippedDecks("dc_config", 2, 40));
    Host("test.json", ShippedDecks("g_config", 1, 20));
    contenthost::StaticServer server(root_ / "host");
    ASSERT_TRUE(server.Start(0));
    auto& data = GameData::Instance();
    data.developerMode = true;
    data.isDeckTestOn = true;

    // A complete address rather than a path below the web host, so it can be built only after the
    // server has its port.
    data.testDeckLink = server.BaseUrl() + "/quenbrook/test.json";
    RunChain(server.BaseUrl());
    EXPECT_EQ(Paths(server).size(), 3u);
    EXPECT_TRUE(handler_->TestGetRetrieved);
    EXPECT_TRUE(Changed(DataUtils::kTestFile, kOldTest));
    EXPECT_TRUE(messages.messages.empty());

    // A link that answers 404: the message, the flag, and the old test deck stays.
    WriteData(DataUtils::kTestFile, kOldTest);
    data.testDeckLink = server.BaseUrl() + "/quenbrook/missing.json";
    // Runs the test-deck step alone, without the two lists before it.
    handler_->GetTestDeckData();
    // The flag was true from the successful run. The call clears it, so the wait below cannot end
    // on the old value; it turns true again on failure too, so it means finished, not succeeded.
    EXPECT_FALSE(handler_->TestGetRetrieved);
    ASSERT_TRUE(PumpUntil([&] { return handler_->TestGetRetrieved; }));
    EXPECT_EQ(messages.messages, std::vector<std::string>{"No deck found"});
    EXPECT_FALSE(Changed(DataUtils::kTestFile, kOldTest));
    Quenbrook::RulesContext::Current().developerService = nullptr;
}

}  // namespace
}  // namespace boottest
