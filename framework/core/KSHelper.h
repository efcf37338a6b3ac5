#pragma once
// The framework's log lines: "Ostrakit: I: <message>", "Ostrakit: E: ..." and
// "Ostrakit: W: ..." at the information, error and warning levels.
#include <string_view>

namespace Ostrakit {

class KSHelper {
public:
    static void LogInfo(std::string_view message);
    static void LogError(std::string_view message);
    static void LogWarnong(std::string_view message);
};

}  // namespace Ostrakit
