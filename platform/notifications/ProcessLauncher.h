#pragma once
// Starts an outside program with an argument vector, never through a shell:
// each argument reaches the program as one word, whatever it contains. The
// child's standard streams go to /dev/null and it is never waited on by the
// caller; finished children are reaped on later calls.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ProcessLauncher {
public:
    // `program` with a "/" is used as it is; a bare name is looked up in PATH.
    // The child's pid, or nothing when the program is missing or can't start.
    static std::optional<int> Spawn(const std::string& program, const std::vector<std::string>& args);

    // The executable file that a bare name resolves to in PATH; nothing when absent.
    static std::optional<std::filesystem::path> FindInPath(const std::string& name);

    // Reaps children that have ended; returns how many are still running.
    static int ReapFinished();
    // Waits up to `timeout` for every child started here (tests).
    static bool WaitAll(std::chrono::milliseconds timeout);
};

}  // namespace platform
