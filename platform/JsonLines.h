#pragma once
// Append-only JSON-lines sinks shared by the local services: one compact JSON
// object per line, appended and flushed per record so a crash loses at most
// the line being written.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::jsonlines {

// Appends `record` as one line; false (with a log line) when the file can't be written.
bool Append(const std::filesystem::path& file, const nlohmann::ordered_json& record);
// Every line of `file` that parses as a JSON object, in order; broken lines are skipped.
std::vector<nlohmann::ordered_json> ReadAll(const std::filesystem::path& file);
// UTC time stamp "yyyy-MM-ddTHH:mm:ssZ" from engine::Clock.
std::string UtcStamp();

}  // namespace platform::jsonlines
