/*
 * Runs HTTP GETs and other jobs on a small pool of threads that starts with the first job. Get
 * counts the request as in flight, a worker performs it through GetSync, the result is posted to
 * the main thread, and then the count drops. GetSync can also be called directly and blocks its
 * caller; both ways end in the same request log. Shared state is the job queue, the in-flight
 * counter and the log, the queue and the log each behind a mutex. At exit the pool's stopping flag
 * aborts running transfers through the progress callback.
 */
#include "engine/io/Http.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/io/Json.h"
#include "engine/io/Network.h"

namespace engine {
namespace {

constexpr int kWorkers = 4;

// Worker threads for requests. Destroyed at exit: running transfers are
// aborted through the progress callback and queued ones dropped.
class Pool {
public:
    // The flag is set under the mutex so that a worker about to wait can't miss it. The joins then
    // wait for running jobs, so a long job has to poll Stopping to end early.
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }

    // Once stopping, the job is dropped without being run.
    void Submit(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        if (threads_.empty()) {
            for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Run(); });
        }
        jobs_.push_back(std::move(job));
        cv_.notify_one();
    }

    // Read without the mutex, from inside running transfers too, hence the atomic flag.
    bool Stopping() const { return stopping_.load(); }

private:
    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                // The lock covers only taking the job; holding it while the job runs would keep
                // the other workers and Submit waiting.
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::atomic<bool> stopping_{false};
};

// Built on first use, without threads until the first Submit, and destroyed at exit.
Pool& Workers() {
    static Pool pool;
    return pool;
}

// Raised before a job is submitted and lowered by Landed, so it covers queued and running jobs
// alike.
std::atomic<std::size_t> inFlight{0};
std::mutex idleMutex;
std::condition_variable idle;

void Landed() {
    {
        // Lowered under the waiter's mutex; otherwise the count could reach zero between the
        // waiter's test and its sleep, and the wake-up would be lost.
        std::lock_guard lock(idleMutex);
        --inFlight;
    }
    idle.notify_all();
}
std::mutex logMutex;
std::vector<Http::LogEntry> requestLog;

void Record(const HttpResult& r) {
    std::lock_guard lock(logMutex);
    requestLog.push_back({r.url, r.kind, r.status});
}

bool SchemeAllowed(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    auto scheme = url.substr(0, colon);
    return json::EqualsIgnoreCase(scheme, "http") || json::EqualsIgnoreCase(scheme, "https");
}

struct Sink {
    std::string* out;
    std::size_t max;
    bool tooBig = false;
};

// Receives the body in chunks. With max 10 and 8 bytes held, a chunk of 2 is taken but one of 3 is
// refused, and tooBig tells this apart from other write errors.
size_t WriteBody(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t len = size * n;
    if (sink->out->size() + len > sink->max) {
        sink->tooBig = true;
        return 0;  // aborts the transfer
    }
    sink->out->append(data, len);
    return len;
}

// A nonzero return makes libcurl abort the transfer; it also calls this while no data arrives, so
// a stalled request ends too.
int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Workers().Stopping() ? 1 : 0;
}

// Global setup has to finish before a handle is made; call_once makes other threads wait for it.
void InitCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const char* ToString(HttpResult::Kind kind) {
    switch (kind) {
        case HttpResult::Kind::Success:
            return "Success";
        case HttpResult::Kind::ConnectionError:
            return "ConnectionError";
        case HttpResult::Kind::ProtocolError:
            return "ProtocolError";
        case HttpResult::Kind::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

std::string RedactedUrl(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const auto hostStart = scheme + 3;
    // The host part ends at the first "/", "?" or "#", so an "@" further on is not taken for a
    // login.
    const auto hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    // The last "@" counts, so a password that itself holds one is hidden whole.
    const auto at = url.substr(0, hostEnd).rfind('@');
    if (at == std::string_view::npos || at < hostStart) return std::string(url);
    return std::string(url.substr(0, hostStart)) + "***" + std::string(url.substr(at));
}

std::string UrlEncodeSegment(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    // Unsigned, since a negative char would index outside kHex. "/" is 0x2F, so it gives "%",
    // kHex[2] and kHex[15]: "%2F".
    for (unsigned char c : segment) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The result starts as ConnectionError, so the early failures only set a text. They too reach the
// log entry at the end.
HttpResult Http::GetSync(const std::string& url, const HttpOptions& options) {
    HttpResult r;
    r.url = url;
    if (!SchemeAllowed(url)) {
        r.error = "unsupported URL (only http and https)";
    } else if (!Network::IsReachable()) {
        r.error = "network unreachable";
    } else {
        InitCurl();
        CURL* c = curl_easy_init();
        if (!c) {
            r.error = "can't start a request";
        } else {
            char errbuf[CURL_ERROR_SIZE] = {0};
            Sink sink{&r.bytes, options.maxBytes};
            curl_easy_setopt(c, CURLOPT_URL, url.c_str());
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            // SchemeAllowed sees only the first address; this holds redirects to the same schemes.
            curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");  // loopback never via a proxy
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(c, CURLOPT_MAXREDIRS, 8L);
            // Keeps libcurl from using signals for time-outs, which doesn't work with requests on
            // several threads.
            curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
            curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
            curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(c, CURLOPT_USERAGENT, "Quenbrook/" QUENBROOK_VERSION);
            curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
            // Progress is called only when this is switched off.
            curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Progress);
            curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
            CURLcode rc = curl_easy_perform(c);
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
            curl_easy_cleanup(c);
            // Tested before rc: a 404 normally ends with CURLE_OK, and an error status also
            // outranks a transfer that broke later.
            if (r.status >= 400) {
                r.kind = HttpResult::Kind::ProtocolError;
                r.error = "HTTP " + std::to_string(r.status);
            } else if (rc == CURLE_OK) {
                r.kind = HttpResult::Kind::Success;
            } else if ((rc == CURLE_WRITE_ERROR && sink.tooBig) || rc == CURLE_FILESIZE_EXCEEDED) {
                r.kind = HttpResult::Kind::DataProcessingError;
                r.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
            } else if (rc == CURLE_BAD_CONTENT_ENCODING) {
                r.kind = HttpResult::Kind::DataProcessingError;
                r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
            } else {
                r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
            }
            // A partial body must not pass for content; the body of an error answer stays for the
            // caller.
            if (r.kind != HttpResult::Kind::Success && r.kind != HttpResult::Kind::ProtocolError)
                r.bytes.clear();
        }
    }
    if (!r.Ok()) spdlog::info("GET {}: {} {}", RedactedUrl(url), ToString(r.kind), r.error);
    Record(r);
    return r;
}

void Http::Get(const std::string& url, Callback callback, const HttpOptions& options) {
    ++inFlight;
    Workers().Submit([url, callback = std::move(callback), options] {
        HttpResult r = GetSync(url, options);
        // While stopping, the result is dropped and the callback not called.
        if (!Workers().Stopping()) {
            MainThread::Post([callback, r = std::move(r)] {
                if (callback) callback(r);
            });
        }
        // Comes after the post, so a count of zero means the callbacks are queued on the main
        // thread, not that they have run.
        Landed();
    });
}

void Http::RunOnWorker(std::function<void()> job) {
    ++inFlight;
    Workers().Submit([job = std::move(job)] {
        job();
        Landed();
    });
}

// Returns a copy, so the caller can walk it while workers add entries.
std::vector<Http::LogEntry> Http::RequestLog() {
    std::lock_guard lock(logMutex);
    return requestLog;
}

std::size_t Http::RequestCount() {
    std::lock_guard lock(logMutex);
    return requestLog.size();
}

void Http::ClearRequestLog() {
    std::lock_guard lock(logMutex);
    requestLog.clear();
}

std::size_t Http::InFlight() {
    return inFlight.load();
}

void Http::WaitWhileInFlight(double seconds) {
    // Written as a negation so that NaN returns at once as well.
    if (inFlight.load() == 0 || !(seconds > 0)) return;
    std::unique_lock lock(idleMutex);
    // The condition is tested again after each wake-up, since Landed notifies for every finished
    // job and not just the last.
    idle.wait_for(lock, std::chrono::duration<double>(seconds), [] { return inFlight.load() == 0; });
}

bool Http::Stopping() {
    return Workers().Stopping();
}

}  // namespace engine
