/*
 * Turns event titles into cache and deck paths under the data folder, and makes or deletes what
 * lies there. Paths start from CacheFolder or DeckFileName, which both put the title through
 * IsSafeTitle and return nothing or an empty string on refusal, so callers must test the result.
 * Cache entries are examined without following links. No state is kept between calls.
 */
#include "progression/events/EventFiles.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace EventFiles {
namespace {

// The unsigned char parameter matters: tolower is undefined for negative values, which bytes above
// 127 can be in a plain char.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Entries of the data folder an event must never take over (file systems
// may fold case, so the test does too).
constexpr std::array<std::string_view, 9> kReserved = {"awards",        "g_config",     "dc_config",
                                                       "t_config",      "test_config",  "g_config.txt",
                                                       "dc_config.txt", "t_config.txt", "test_config.txt"};

}  // namespace

bool IsSafeTitle(std::string_view title) {
    if (title.size() > kMaxTitleBytes || !engine::IsSafeName(title)) return false;
    for (unsigned char c : title)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '/') return false;
    // The reserved names are stored in lower case, so "Awards" becomes "awards" and is refused.
    // New entries must be lower case too, or they would never match.
    const std::string lower = Lower(title);
    return std::find(kReserved.begin(), kReserved.end(), lower) == kReserved.end();
}

bool CheckTitle(std::string_view title, std::string_view what) {
    if (IsSafeTitle(title)) return true;
    std::string shown;
    // Cut to 80 bytes and stripped of control characters, so that a refused title can neither
    // break up the log line nor swell it.
    for (unsigned char c : title.substr(0, 80)) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    spdlog::warn("Event: refused {} title \"{}\"", what, shown);
    return false;
}

std::optional<std::filesystem::path> CacheFolder(std::string_view title) {
    if (!IsSafeTitle(title)) return std::nullopt;
    return engine::ChildPath(engine::AppFolders::DataPath(), title);
}

std::optional<std::filesystem::path> CacheFile(std::string_view title, std::string_view bundle) {
    auto folder = CacheFolder(title);
    if (!folder) return std::nullopt;
    auto file = engine::ChildPath(*folder, bundle);
    // Both levels are tested, since a link at either could lead elsewhere. A refused bundle name
    // leaves file empty, and that empty value is returned at the end.
    for (const auto* p : {&*folder, file ? &*file : nullptr}) {
        if (p && engine::files::IsLink(*p)) {
            spdlog::warn("Event: cache entry {} is a link; not followed", p->string());
            return std::nullopt;
        }
    }
    return file;
}

std::optional<std::filesystem::path> MakeCacheFolder(std::string_view title) {
    auto folder = CacheFolder(title);
    if (!folder) return std::nullopt;
    if (engine::files::IsLink(*folder)) {
        spdlog::warn("Event: cache folder {} is a link; replaced by a folder, its target left alone",
                     folder->string());
        engine::files::DeleteFile(*folder);
    }
    std::error_code ec;
    // An existing real folder is accepted as it is. A failed status call reads as no folder and
    // leads to MakeFolder instead of an exception.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(*folder, ec)) &&
        !engine::files::MakeFolder(*folder))
        return std::nullopt;
    return folder;
}

std::string DeckFileName(std::string_view title) {
    if (!IsSafeTitle(title)) return {};
    return std::string(title) + ".txt";
}

void DeletePreviousEvent(std::string_view title) {
    if (title.empty()) return;
    if (!CheckTitle(title, "ended event")) return;
    const auto data = engine::AppFolders::DataPath();
    if (auto deck = engine::ChildPath(data, DeckFileName(title)); deck && engine::files::Exists(*deck))
        engine::files::DeleteFile(*deck);
    auto folder = CacheFolder(title);
    if (!folder) return;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(*folder, ec);
    // A missing entry or a failed status ends the work here, after the deck file has already been
    // dealt with.
    if (ec || status.type() == std::filesystem::file_type::not_found) return;
    // The link is removed as a single entry before the folder branch can be reached, so its
    // target's contents stay.
    if (status.type() == std::filesystem::file_type::symlink) {
        engine::files::DeleteFile(*folder);
        return;
    }
    if (status.type() != std::filesystem::file_type::directory) {
        spdlog::warn("Event: \"{}\" in the data folder is not a cache folder; left alone", title);
        return;
    }
    engine::files::DeleteFolder(*folder, data);
}

}  // namespace EventFiles
