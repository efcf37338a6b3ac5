#pragma once
// Stand-in for the crash reporter's custom keys: the whole set of keys is
// rewritten atomically to `crash_keys.json` in the app root on each change,
// so after a crash the file holds the last values set:
//   {"level":"3","moves_before_crash":"41","score_before_crash":"250"}
// Keys keep the order in which they were first set.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class CrashReporter {
public:
    static void SetCustomKey(const std::string& key, const std::string& value);
    static std::vector<std::pair<std::string, std::string>> CustomKeys();
    static std::filesystem::path FilePath();  // AppFolders::Root() / "crash_keys.json"
    // Forgets the keys in memory (the file stays). For tests.
    static void Reset();
};

}  // namespace platform
