/*
 * Writes and reads files with one JSON object per line. Append opens, writes and closes the file
 * on each call, so no handle stays open in between, and ReadAll takes the whole file into memory
 * before splitting it.
 */
#include "platform/JsonLines.h"

#include <date/date.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace platform::jsonlines {

bool Append(const std::filesystem::path& file, const nlohmann::ordered_json& record) {
    std::string line = engine::json::Dump(record);
    line.push_back('\n');
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) {
        spdlog::warn("Can't open {} for appending", file.string());
        return false;
    }
    // fwrite may only fill stdio's buffer, so a full disk can first show up in fflush or fclose;
    // all three have to succeed.
    const bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) spdlog::warn("Can't append to {}", file.string());
    return ok && closed;
}

std::vector<nlohmann::ordered_json> ReadAll(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> out;
    auto text = engine::files::ReadAll(file);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions off, a parse failure gives a discarded value, which is_object rejects
        // along with valid arrays, numbers and null.
        auto j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

std::string UtcStamp() {
    return date::format("%FT%TZ", std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()));
}

}  // namespace platform::jsonlines
