#pragma once
// File access for the data folder. Failures are quiet: false or nothing,
// with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

bool Exists(const std::filesystem::path& path);
// The whole content of a regular file; nothing when it is missing, not a
// regular file or unreadable.
std::optional<std::string> ReadAll(const std::filesystem::path& path);
// ReadAll for a file of the data root that must not be a link: a link is
// never followed (nothing, with a log line).
std::optional<std::string> ReadOwnFile(const std::filesystem::path& path);
// Whether the entry itself is a symbolic link (dangling or not).
bool IsLink(const std::filesystem::path& path);
// path + suffix when nothing has that name yet, else path + suffix + ".N"
// for the first free N from 2: an entry moved aside never replaces an
// earlier one.
std::filesystem::path UniqueSibling(const std::filesystem::path& path, std::string_view suffix);
// Writes a temporary file beside the target, flushes it and renames it over
// the target, then flushes the folder, so a crash leaves either the old or
// the new content, never half a file. The folder must exist.
bool WriteAll(const std::filesystem::path& path, std::string_view bytes);
// Deletes a file or a link (never its target); false for folders and when
// nothing was deleted.
bool DeleteFile(const std::filesystem::path& path);
// Deletes a folder and what it holds without following links. Refuses any
// folder that is not strictly inside `within`; a folder that is itself a link
// loses the link only. A missing folder counts as deleted.
bool DeleteFolder(const std::filesystem::path& folder, const std::filesystem::path& within);
bool MakeFolder(const std::filesystem::path& folder);

// Test seam: replaces rename(2) inside WriteAll; nullptr restores it.
void SetRenameForTests(int (*renameFn)(const char* from, const char* to));

}  // namespace engine::files
