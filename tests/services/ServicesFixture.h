/*
 * Gives each test its own temporary folder tree and resets the process-wide state of engine,
 * platform and rules before and after it. Tests advance the engine by hand: RunUntil steps frames
 * while waiting for background work, Frames steps a fixed number. LoopbackServer answers from its
 * own thread, so its flags are atomic and its destructor joins the thread before closing sockets.
 * LogCapture swaps the default logger for its lifetime, so it must be created before the code
 * whose output is wanted.
 */
#pragma once
// A clean engine, services and app root per test, a frame pump that waits for
// worker answers, a loopback HTTP server and a log capture.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Dependencies.h"
#include "platform/RemoteConfig.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace servicestest {

// A one-answer-fits-all HTTP server on 127.0.0.1 (port 0). With `hang` it
// accepts and never answers, for time-outs.
class LoopbackServer {
public:
    LoopbackServer(int status, std::string body, bool hang = false)
        : status_(status), body_(std::move(body)), hang_(hang) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so tests running side by side do not collide.
        // The number picked is read back with getsockname below.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is listening and the port is known. A client may connect
        // even before the thread runs, as the kernel queues the connection.
        thread_ = std::thread([this] { Serve(); });
    }
    // Stop and join come first: after that no other thread touches the held connections or the
    // listening socket, and both can be closed without a lock.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        for (int c : held_) ::close(c);
        ::close(fd_);
    }
    std::string Url(const std::string& path = "/remote_config.json") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Counts accepted connections, including those left unanswered or closed before a full request
    // arrived.
    int requests() const { return requests_; }

    // An address on which nothing listens.
    static std::string RefusedUrl() {
        // Binding reserves a free port just long enough to learn its number. The socket closes
        // without having listened, so a connection is refused as long as nobody else takes that
        // port.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/remote_config.json";
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // Waits 20 ms at most, so that the stop flag is noticed soon even when no client
            // comes.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++requests_;
            std::string request;
            char buf[4096];
            // A request can arrive in pieces, so reading goes on to the blank line that ends the
            // headers. A body would not be waited for. A second of silence or a closed connection
            // also ends the loop.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 1000) <= 0) break;
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            if (hang_) {
                // Kept open on purpose: closing it would give the client an immediate error
                // instead of a time-out.
                held_.push_back(c);
                continue;
            }
            // The length is the body's size in bytes, and the connection closes after one answer,
            // so each request needs a new one.
            std::string answer =
                "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: application/json\r\n" +
                "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int status_;
    std::string body_;
    bool hang_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    // Filled by the server thread and read by the destructor only after the join, hence no lock.
    std::vector<int> held_;
    std::thread thread_;
};

// Everything the default logger writes while it lives.
class LogCapture {
public:
    // The sink writes into out_ by reference, so out_ must outlive its use as the default logger's
    // target; the destructor restores the old logger before the members go.
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        // Lets the lowest level through, so a test can look for debug lines too.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

// The app is reset first and the main-thread work still queued is run next, so late callbacks land
// before the services are cleared and not in the following test. A new service with static state
// needs its reset here.
inline void ResetAll() {
    engine::App::Reset();
    engine::MainThread::RunPending();
    platform::RemoteConfig::Reset();
    platform::Analytics::Reset();
    platform::CrashReporter::Reset();
    platform::Attribution::Reset();
    platform::Dependencies::SetResultForTests(std::nullopt);
    Quenbrook::Utilites::GameData::ResetForTests();
    Quenbrook::RulesContext::Reset();
    Quenbrook::Managers::PlayerPrefManager::ResetFirstRunSources();
    engine::Clock::Reset();
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running at once, the counter separates tests
        // within one: the first two folders end in "-0" and "-1".
        static std::atomic<int> n{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-services-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // A process id can be reused, so a folder left by an aborted run may already have this
        // name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources");
        engine::AppFolders::Init(root_ / "app");
        engine::AppFolders::SetResources(root_ / "resources");
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        std::error_code ec;
        // The error_code overload does not throw, so a file that cannot be deleted does not fail a
        // test that has passed.
        std::filesystem::remove_all(root_, ec);
    }

    void ShipRemoteConfig(const std::string& json) {
        // Without this call the resources folder is empty and a fetch from the shipped file fails.
        // The fatal check leaves only this helper, not the calling test.
        ASSERT_TRUE(engine::files::WriteAll(root_ / "resources" / "remote_config.json", json));
    }
    std::filesystem::path AppRoot() const { return engine::AppFolders::Root(); }

    // Steps frames (with a short real pause, so worker answers arrive) until
    // `done` holds; false after 5 s of real time.
    static bool RunUntil(const std::function<bool()>& done) {
        // Real time, not engine::Clock, which tests set to fixed dates.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            engine::App::Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps without pausing, so use it for work that needs frames only; answers from a worker
    // thread need RunUntil.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::App::Step(1.0 / 60.0);
    }

    std::filesystem::path root_;
};

}  // namespace servicestest
