#pragma once
// Opens a web or mail address in the desktop's browser or mail program.
// Only "https://" and "mailto:" addresses are accepted, and none with control
// characters or spaces; the address goes to `xdg-open` as one argument of an
// argument vector (posix_spawnp, never a shell). In headless runs (or when
// `recordOnly` is set) nothing is started and the address is only recorded.
#include <string>
#include <vector>

namespace Quenbrook::Utilites {

class UrlOpener {
public:
    // True when the address is accepted (and started or recorded).
    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);

    // Record instead of starting a program. Set by headless runs and tests.
    static inline bool recordOnly = false;
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace Quenbrook::Utilites
