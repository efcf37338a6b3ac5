/*
 * Checks an address, records it and, unless recording is in force, passes it to an external
 * program. Open copies the mode and command out of the shared State under its mutex and starts the
 * process after releasing it, so a slow start does not block other callers. The setters, Opened
 * and Reset take the same mutex.
 */
#include "platform/UrlOpener.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <mutex>

#include "platform/notifications/ProcessLauncher.h"

namespace platform {

namespace {

struct State {
    std::mutex mutex;
    UrlOpener::Mode mode = UrlOpener::Mode::Auto;
    std::string command = "xdg-open";
    std::vector<std::string> opened;
};

State& S() {
    static State s;
    return s;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    // unsigned char matters here: as negative signed values, bytes from 0x80 up would fall under
    // the 0x20 limit and be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    if (StartsWith(url, "https://")) {
        std::string_view rest = url.substr(8);
        return !rest.empty() && rest.front() != '/';
    }
    if (StartsWith(url, "mailto:")) return url.size() > 7;
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        spdlog::warn("Not opening an address that is not https or mailto");
        return false;
    }
    Mode mode;
    std::string command;
    {
        std::lock_guard lock(S().mutex);
        S().opened.push_back(url);
        mode = S().mode;
        command = S().command;
    }
    if (mode == Mode::Record || (mode == Mode::Auto && !HasDisplay())) {
        spdlog::info("Opening address (recorded): {}", url);
        return true;
    }
    if (!ProcessLauncher::Spawn(command, {url})) {
        spdlog::warn("Could not open the address: {} is missing or failed to start", command);
        return false;
    }
    return true;
}

void UrlOpener::SetMode(Mode mode) {
    std::lock_guard lock(S().mutex);
    S().mode = mode;
}

UrlOpener::Mode UrlOpener::GetMode() {
    std::lock_guard lock(S().mutex);
    return S().mode;
}

void UrlOpener::SetCommand(std::string command) {
    std::lock_guard lock(S().mutex);
    S().command = std::move(command);
}

std::vector<std::string> UrlOpener::Opened() {
    std::lock_guard lock(S().mutex);
    return S().opened;
}

void UrlOpener::Reset() {
    std::lock_guard lock(S().mutex);
    S().mode = Mode::Auto;
    S().command = "xdg-open";
    S().opened.clear();
}

}  // namespace platform
