/*
 * Checks an address, records it, and then either stops there or starts xdg-open. The record is
 * written before the launch, so the list also holds addresses whose launch failed.
 */
#include "screens/UrlOpener.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace Quenbrook::Utilites {

namespace {
std::vector<std::string>& OpenedList() {
    static std::vector<std::string> list;
    return list;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool Headless() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    std::size_t rest = 0;
    if (StartsWith(url, "https://"))
        rest = 8;
    else if (StartsWith(url, "mailto:"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url.size() > 2048) return false;
    // Unsigned, because a signed char would make bytes from 0x80 up negative, and the test would
    // refuse them as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        spdlog::warn("UrlOpener: refused address '{}'", url.substr(0, 200));
        return false;
    }
    OpenedList().push_back(url);
    if (recordOnly || Headless()) {
        spdlog::info("UrlOpener: recorded {}", url);
        return true;
    }
    // The argument vector takes non-const pointers, hence the local copies.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, so `rc` is what strerror
    // needs.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        spdlog::warn("UrlOpener: could not start xdg-open: {}", std::strerror(rc));
        return false;
    }
    // xdg-open hands the address over and exits; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Without this wait the finished child would stay a zombie. The status is not read: true
        // from Open means started, not displayed.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

const std::vector<std::string>& UrlOpener::Opened() {
    return OpenedList();
}

void UrlOpener::ClearOpened() {
    OpenedList().clear();
}

}  // namespace Quenbrook::Utilites
