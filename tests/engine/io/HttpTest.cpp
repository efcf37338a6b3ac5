/*
 * Runs the HTTP client against a local server to fix which kind of result each outcome gives and
 * on which thread it arrives. The fixture serves a few routes from a background thread and counts
 * the hits, while /slow holds its answer until a test or TearDown releases it. An asynchronous
 * request ends in two steps, a worker posting the callback and MainThread::RunPending running it,
 * so the tests pump that queue themselves. Reachability, the request log and the queue outlive a
 * single test, which is why they are reset, cleared or drained.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/io/Http.h"
#include "engine/io/Network.h"

using engine::Http;
using engine::HttpOptions;
using engine::HttpResult;
using Kind = engine::HttpResult::Kind;
using namespace std::chrono_literals;

namespace {

// The length 11 keeps the embedded null and the byte 0xff, which is not valid UTF-8, so a body
// handled as a C string would not compare equal.
const std::string kBody("deck\0bytes\xff", 11);

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drains callbacks left from earlier, because GetThroughMainThread expects RunPending to
        // report exactly one.
        engine::MainThread::RunPending();
        server_.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(kBody, "application/octet-stream");
        });
        server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 404;
            res.set_content("No deck found", "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(std::string(5000, 'b'), "text/plain");
        });
        server_.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_redirect("/ok");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            std::unique_lock lock(slowMutex_);
            // Waits for releaseSlow_, but at most five seconds, so the handler cannot hang for
            // good. The predicate also covers a release that comes before the wait begins, and
            // spurious wakeups.
            slowCv_.wait_for(lock, 5s, [this] { return releaseSlow_; });
            res.set_content("late", "text/plain");
        });
        // Binding here makes the port known before the thread starts; listen_after_bind then
        // blocks, so it needs a thread of its own.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);  // stop() is lost before this
    }

    // Releases /slow first, since stopping and joining would otherwise have to wait for a handler
    // that is still holding its answer.
    void TearDown() override {
        {
            std::lock_guard lock(slowMutex_);
            releaseSlow_ = true;
        }
        slowCv_.notify_all();
        server_.stop();
        thread_.join();
        // A test may have set this to None, which would make requests in the next test fail
        // unsent.
        engine::Network::SetReachability(engine::Reachability::LocalNetwork);
        engine::MainThread::RunPending();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Starts a request and checks that its callback runs only inside
    // MainThread::RunPending, once the worker has handed it over.
    HttpResult GetThroughMainThread(const std::string& url, const HttpOptions& options = {}) {
        std::optional<HttpResult> got;
        std::thread::id ranOn;
        Http::Get(
            url,
            [&](const HttpResult& r) {
                got = r;
                ranOn = std::this_thread::get_id();
            },
            options);
        auto deadline = std::chrono::steady_clock::now() + 10s;
        // Polls HasPending without pumping, so at this point the callback should be queued but not
        // yet run. A worker that called it directly would already have filled got.
        while (!engine::MainThread::HasPending() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        EXPECT_FALSE(got.has_value()) << "completion arrived outside RunPending";
        // Exactly one callback per request is expected, also when the request fails or times out.
        EXPECT_EQ(engine::MainThread::RunPending(), 1);
        EXPECT_TRUE(got.has_value());
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        // EXPECT macros do not leave the function, so a default result is returned if the callback
        // never ran.
        return got.value_or(HttpResult{});
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because handlers count on server threads while a test reads the value on its own.
    std::atomic<int> hits_{0};
    std::mutex slowMutex_;
    std::condition_variable slowCv_;
    // Guarded by slowMutex_. Once true it stays true for the rest of the test, so later /slow
    // requests are answered at once.
    bool releaseSlow_ = false;
};

// Binds to port 0 so that the system picks a free port, reads the number back with getsockname and
// closes the socket. The socket never listens, so a connection to that port is expected to be
// refused.
int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

TEST_F(HttpTest, SuccessDeliversTheRawBytes) {
    auto r = GetThroughMainThread(Url("/ok"));
    EXPECT_EQ(r.kind, Kind::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.bytes, kBody);
    EXPECT_TRUE(r.error.empty());

    auto moved = GetThroughMainThread(Url("/moved"));
    EXPECT_EQ(moved.kind, Kind::Success) << "redirects are followed";
    EXPECT_EQ(moved.bytes, kBody);
}

TEST_F(HttpTest, StatusFrom400IsAProtocolError) {
    auto r = GetThroughMainThread(Url("/missing"));
    EXPECT_EQ(r.kind, Kind::ProtocolError);
    EXPECT_EQ(r.status, 404);
    // The body of an error answer is kept, so a caller can still read it.
    EXPECT_EQ(r.bytes, "No deck found");
}

TEST_F(HttpTest, RefusedConnectionIsAConnectionError) {
    auto r = GetThroughMainThread("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/ok");
    EXPECT_EQ(r.kind, Kind::ConnectionError);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpTest, TimeOutIsAConnectionError) {
    HttpOptions quick;
    quick.totalTimeout = 200ms;
    auto start = std::chrono::steady_clock::now();
    auto r = GetThroughMainThread(Url("/slow"), quick);
    EXPECT_EQ(r.kind, Kind::ConnectionError);
    // On its own /slow would answer after five seconds, so ending in under four shows that the 200
    // ms limit cut the request short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_TRUE(r.bytes.empty());
}

TEST_F(HttpTest, BodyOverTheCapIsADataProcessingError) {
    HttpOptions small;
    // The 5000-byte body is refused at a cap of 1000 and accepted at 5000. When it is refused, no
    // part of it is kept.
    small.maxBytes = 1000;
    auto r = GetThroughMainThread(Url("/big"), small);
    EXPECT_EQ(r.kind, Kind::DataProcessingError);
    EXPECT_TRUE(r.bytes.empty());
    small.maxBytes = 5000;
    EXPECT_EQ(Http::GetSync(Url("/big"), small).kind, Kind::Success) << "exactly the cap fits";
}

TEST_F(HttpTest, NoReachabilityFailsWithoutTouchingTheNetwork) {
    // The log is shared with other tests, so it is cleared for the count of one below to hold.
    Http::ClearRequestLog();
    engine::Network::SetReachability(engine::Reachability::None);
    auto r = GetThroughMainThread(Url("/ok"));
    EXPECT_EQ(r.kind, Kind::ConnectionError);
    EXPECT_EQ(hits_.load(), 0);
    // A request refused for lack of reachability is still logged, although the server saw no hit.
    ASSERT_EQ(Http::RequestCount(), 1u);
    EXPECT_EQ(Http::RequestLog()[0].url, Url("/ok"));

    engine::Network::SetReachability(engine::Reachability::Carrier);
    EXPECT_EQ(Http::GetSync(Url("/ok")).kind, Kind::Success);
    EXPECT_EQ(hits_.load(), 1);
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "no scheme", ""}) {
        SCOPED_TRACE(url);
        auto r = Http::GetSync(url);
        EXPECT_EQ(r.kind, Kind::ConnectionError);
        EXPECT_TRUE(r.bytes.empty());
    }
    // The scheme is matched without regard to case.
    EXPECT_EQ(Http::GetSync("HTTP://127.0.0.1:" + std::to_string(port_) + "/ok").kind, Kind::Success);
}

TEST_F(HttpTest, ParallelRequestsAllComeBack) {
    // Needs no lock, because the callbacks that change it run inside RunPending on this same
    // thread.
    int done = 0;
    for (int i = 0; i < 12; ++i) {
        // Odd values of i ask for /ok and even ones for /missing, six of each, so successes and
        // errors are mixed; r.url tells the callback which one it received.
        Http::Get(Url(i % 2 ? "/ok" : "/missing"), [&](const HttpResult& r) {
            EXPECT_EQ(r.kind, r.url.ends_with("/ok") ? Kind::Success : Kind::ProtocolError);
            ++done;
        });
    }
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while ((done < 12 || Http::InFlight() > 0) && std::chrono::steady_clock::now() < deadline) {
        engine::MainThread::RunPending();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(done, 12);
    EXPECT_EQ(Http::InFlight(), 0u);
}

// Headless pacing: a wait is bounded while the host holds the answer, and
// ends as soon as the request has landed (its callback is then posted).
TEST_F(HttpTest, WaitWhileInFlightEndsWhenTheAnswerLands) {
    std::optional<HttpResult> got;
    Http::Get(Url("/slow"), [&](const HttpResult& r) { got = r; });
    // 20 ms is far less than the five seconds /slow may hold its answer, so this wait runs out
    // with the request still open.
    Http::WaitWhileInFlight(0.02);
    EXPECT_EQ(Http::InFlight(), 1u) << "the host still holds the answer";
    {
        std::lock_guard lock(slowMutex_);
        releaseSlow_ = true;
    }
    slowCv_.notify_all();
    Http::WaitWhileInFlight(10);
    EXPECT_EQ(Http::InFlight(), 0u);
    // Waiting does not pump the queue, so got is filled only by this call.
    EXPECT_EQ(engine::MainThread::RunPending(), 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, "late");
}

TEST(UrlEncodeSegment, KeepsTitlesInsideTheirSegment) {
    // Characters that would end the segment or start a query or fragment are percent-encoded, and
    // so is the percent sign itself. Text outside ASCII is encoded byte by byte: c3 a9 becomes
    // %C3%A9.
    const std::pair<std::string, std::string> cases[] = {
        {"WinterFest", "WinterFest"},
        {"Winter Fest", "Winter%20Fest"},
        {"a/../b?c#d", "a%2F..%2Fb%3Fc%23d"},
        {"100%", "100%25"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"-._~", "-._~"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(engine::UrlEncodeSegment(in), out) << in;
}
