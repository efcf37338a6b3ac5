#pragma once
// Where an event's files live in the data folder: its bundle cache folder
// "<title>/" and its deck file "<title>.txt". Titles come from downloads and
// stored records, so each is checked before it becomes a path: not empty,
// not "." or "..", no separator, no control character, not one of the data
// folder's own names ("Awards", the deck files), at most 64 bytes. A refused
// title is logged and nothing is read, written or deleted for it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace EventFiles {

inline constexpr std::size_t kMaxTitleBytes = 64;

bool IsSafeTitle(std::string_view title);
// IsSafeTitle with a warning naming `what` when it fails.
bool CheckTitle(std::string_view title, std::string_view what);

// <data folder>/<title>, nothing for a refused title.
std::optional<std::filesystem::path> CacheFolder(std::string_view title);
// <data folder>/<title>/<bundle>; the bundle name must be safe too. Nothing
// (with a log line) when the folder or the file is a link: links planted in
// the data folder are never followed.
std::optional<std::filesystem::path> CacheFile(std::string_view title, std::string_view bundle);
// The cache folder, made when missing; a link in its place is replaced by a
// real folder (the link's target is left alone). Nothing when it can't be made.
std::optional<std::filesystem::path> MakeCacheFolder(std::string_view title);
// "<title>.txt", empty for a refused title.
std::string DeckFileName(std::string_view title);

// Deletes the event's deck file and cache folder; never anything outside
// the data folder's own entry of that name, nothing for a refused or empty
// title. A cache "folder" that is a file or a link is left alone (a link
// loses only itself).
void DeletePreviousEvent(std::string_view title);

}  // namespace EventFiles
