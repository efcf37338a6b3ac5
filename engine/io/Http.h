#pragma once
// HTTP GET over libcurl. Requests run on worker threads; the callback runs on
// the main thread through engine::MainThread (the frame loop drains it).
// Only http and https URLs (also across redirects) are fetched.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    // Whole transfer, connection included; zero: no limit.
    std::chrono::milliseconds totalTimeout{60000};
    // A larger body ends the request as DataProcessingError.
    std::size_t maxBytes = 64u << 20;
};

struct HttpResult {
    enum class Kind {
        Success,
        ConnectionError,      // no answer: unreachable, refused, DNS, TLS, time-out, bad URL
        ProtocolError,        // an answer with status >= 400
        DataProcessingError,  // an answer whose body could not be taken (too large, broken encoding)
    };
    Kind kind = Kind::ConnectionError;
    long status = 0;    // HTTP status; 0 without an answer
    std::string bytes;  // the body (raw bytes); also kept for ProtocolError
    std::string error;  // why it failed; empty on success
    std::string url;

    bool Ok() const { return kind == Kind::Success; }
};

const char* ToString(HttpResult::Kind kind);

// Percent-encodes one path segment (an event title, a file name): every byte
// but A-Z a-z 0-9 - . _ ~ becomes %XX, so "/" or "?" in it can't change the URL.
std::string UrlEncodeSegment(std::string_view segment);
// The address with any user name and password replaced by "***", for log lines.
std::string RedactedUrl(std::string_view url);

class Http {
public:
    using Callback = std::function<void(const HttpResult&)>;

    static void Get(const std::string& url, Callback callback, const HttpOptions& options = {});
    // Blocks the calling thread; for tools, tests and worker jobs.
    static HttpResult GetSync(const std::string& url, const HttpOptions& options = {});

    // Runs a job on an HTTP worker thread (e.g. fetch then decode off the
    // main thread); the job posts its own result.
    static void RunOnWorker(std::function<void()> job);

    // Every request made, in the order they finished (unreachable ones too).
    struct LogEntry {
        std::string url;
        HttpResult::Kind kind;
        long status;
    };
    static std::vector<LogEntry> RequestLog();
    static std::size_t RequestCount();
    static void ClearRequestLog();
    // Requests queued or running on the workers.
    static std::size_t InFlight();
    // Headless pacing (App::SetHeadlessPacer): while requests are in flight,
    // waits until they are done or `seconds` of real time have passed, so a
    // virtual clock never runs ahead of the network; returns at once when
    // nothing is in flight.
    static void WaitWhileInFlight(double seconds);
    // True once the workers are being stopped (at exit): long jobs give up.
    static bool Stopping();
};

}  // namespace engine
