/*
 * Starts programs with posix_spawn and remembers their pids until they have been reaped. Spawn
 * resolves the program to an executable file, builds the argument vector, points the standard
 * streams at /dev/null and records the child. The pid list is shared under one mutex, and each
 * Spawn that gets as far as starting a program first reaps the finished children, so they do not
 * pile up as zombies.
 */
#include "platform/notifications/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <thread>

extern char** environ;

namespace platform {

namespace {

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

bool IsExecutableFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// The caller must hold Lock(). The mutex is not recursive, which is why Spawn uses this and not
// ReapFinished.
int ReapLocked() {
    auto& kids = Children();
    for (auto it = kids.begin(); it != kids.end();) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child that is still running, and that one is kept.
        // ECHILD means the pid is no longer a child to wait for, so its entry is dropped as well.
        pid_t r = ::waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD))
            it = kids.erase(it);
        else
            ++it;
    }
    return static_cast<int>(kids.size());
}

}  // namespace

std::optional<std::filesystem::path> ProcessLauncher::FindInPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Empty entries are skipped, not read as the current directory: "/a::/b" searches /a and
        // /b only.
        if (!dir.empty()) {
            std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (IsExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<int> ProcessLauncher::Spawn(const std::string& program, const std::vector<std::string>& args) {
    std::filesystem::path exe;
    if (program.find('/') != std::string::npos) {
        exe = program;
    } else if (auto found = FindInPath(program)) {
        exe = *found;
    } else {
        return std::nullopt;
    }
    if (!IsExecutableFile(exe)) return std::nullopt;

    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(exe.string());
    words.insert(words.end(), args.begin(), args.end());
    // Pointers are taken only once words is complete, because growing it afterwards could move the
    // strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);

    // Held from the start of the child until its pid is listed, so a reap on another thread cannot
    // miss it in its count.
    std::lock_guard lock(Lock());
    ReapLocked();
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so rc is logged and not errno.
    int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        spdlog::warn("Could not start {}: error {}", exe.string(), rc);
        return std::nullopt;
    }
    Children().push_back(pid);
    return static_cast<int>(pid);
}

int ProcessLauncher::ReapFinished() {
    std::lock_guard lock(Lock());
    return ReapLocked();
}

bool ProcessLauncher::WaitAll(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // Checks every 5 ms without holding the lock while asleep. A zero timeout still reaps once,
    // and children that outlast the timeout are left running.
    while (ReapFinished() > 0) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace platform
