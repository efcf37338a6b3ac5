/*
 * Keeps custom keys in one process-wide list and writes the full list as a JSON object when a key
 * is new or its value changes. The file is not read back, so the first change in a new process
 * replaces what an earlier one left.
 */
#include "platform/CrashReporter.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace platform {
namespace {

std::vector<std::pair<std::string, std::string>>& Keys() {
    static std::vector<std::pair<std::string, std::string>> keys;
    return keys;
}

}  // namespace

void CrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    auto& keys = Keys();
    auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& kv) { return kv.first == key; });
    if (it == keys.end()) {
        keys.emplace_back(key, value);
    } else if (it->second == value) {
        return;  // the file already says so
    } else {
        // Changed in place, so the key keeps its position in the file.
        it->second = value;
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [k, v] : keys) doc[k] = v;
    // A failed write is only logged; the list keeps the new value, and the next change writes the
    // full set again.
    if (!engine::files::WriteAll(FilePath(), engine::json::Dump(doc)))
        spdlog::warn("Crash reporter: can't write {}", FilePath().string());
}

std::vector<std::pair<std::string, std::string>> CrashReporter::CustomKeys() {
    return Keys();
}

std::filesystem::path CrashReporter::FilePath() {
    return engine::AppFolders::Root() / "crash_keys.json";
}

void CrashReporter::Reset() {
    Keys().clear();
}

}  // namespace platform
