#pragma once
// Opens a web, store or mail address for the player. Only "https://" and
// "mailto:" addresses with no white space or control characters are taken.
// Launch mode runs the desktop's opener ("xdg-open" by default) with the
// address as its one argument, never through a shell; record mode (headless
// runs and tests) only keeps the address. Auto records when no display is
// set (neither DISPLAY nor WAYLAND_DISPLAY), else launches.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
    enum class Mode { Auto, Record, Launch };

    static bool IsAllowed(std::string_view url);
    // False when the address is refused or the opener could not start.
    static bool Open(const std::string& url);

    static void SetMode(Mode mode);
    static Mode GetMode();
    // Program name (looked up in PATH) or path of the opener.
    static void SetCommand(std::string command);
    // Every address taken, oldest first (in both modes).
    static std::vector<std::string> Opened();
    static void Reset();
};

}  // namespace platform
