#pragma once
// A static file server on 127.0.0.1 for local play and tests: GET only, no
// folder listing, no way out of its root (".." and links leading outside are
// refused). Every request is logged as one line "METHOD PATH STATUS BYTES".
// Header-only so tests can start one in-process on port 0.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace contenthost {

class StaticServer {
public:
    using LogFn = std::function<void(const std::string& line)>;

    explicit StaticServer(std::filesystem::path root, LogFn log = {})
        : root_(std::move(root)), log_(std::move(log)) {}
    ~StaticServer() { Stop(); }
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port) and serves on a thread of its own.
    bool Start(int port = 0) {
        std::error_code ec;
        canonicalRoot_ = std::filesystem::canonical(root_, ec);
        if (ec || !std::filesystem::is_directory(canonicalRoot_, ec)) return false;
        // Lines are logged before the answer goes out, so a client that has its
        // answer always finds its request in the log.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.method == "GET") return httplib::Server::HandlerResponse::Unhandled;
            res.status = 405;
            res.set_header("Allow", "GET");
            Log(req, res);
            return httplib::Server::HandlerResponse::Handled;
        });
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Serve(req, res);
            Log(req, res);
        });
        if (port == 0) {
            port_ = server_.bind_to_any_port("127.0.0.1");
            if (port_ < 0) return false;
        } else {
            if (!server_.bind_to_port("127.0.0.1", port)) return false;
            port_ = port;
        }
        listenEnded_ = false;
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            listenEnded_ = true;
        });
        // stop() is ignored until the accept loop runs, so wait for it.
        while (!server_.is_running() && !listenEnded_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (listenEnded_) {
            thread_.join();
            return false;
        }
        return true;
    }

    void Stop() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The log lines so far, oldest first.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // The file a request path names, or nothing when it must not be served.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& canonicalRoot,
                                                        std::string_view path) {
        std::filesystem::path rel;
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            std::string_view part = path.substr(start, end - start);
            start = end + 1;
            if (part.empty()) continue;
            if (part == "." || part == "..") return std::nullopt;
            for (unsigned char c : part) {
                if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
            }
            rel /= std::string(part);
        }
        if (rel.empty()) return std::nullopt;
        std::error_code ec;
        auto full = std::filesystem::weakly_canonical(canonicalRoot / rel, ec);
        if (ec) return std::nullopt;
        auto [r, f] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), full.begin(), full.end());
        if (r != canonicalRoot.end() || f == full.end()) return std::nullopt;
        if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
        return full;
    }

private:
    void Log(const httplib::Request& req, const httplib::Response& res) {
        std::string line = req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                           std::to_string(res.body.size());
        std::lock_guard lock(mutex_);
        requests_.push_back(line);
        if (log_) log_(line);
    }

    static const char* ContentType(const std::filesystem::path& file) {
        auto ext = file.extension().string();
        if (ext == ".json") return "application/json";
        if (ext == ".png") return "image/png";
        if (ext == ".txt") return "text/plain; charset=utf-8";
        if (ext == ".html") return "text/html; charset=utf-8";
        return "application/octet-stream";
    }

    void Serve(const httplib::Request& req, httplib::Response& res) {
        auto file = Resolve(canonicalRoot_, req.path);
        if (!file) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            res.status = 500;
            return;
        }
        std::ostringstream body;
        body << in.rdbuf();
        res.status = 200;
        res.set_content(std::move(body).str(), ContentType(*file));
    }

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    LogFn log_;
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

}  // namespace contenthost
