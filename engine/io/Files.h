#pragma once
// File access for the data folder. Failures are quiet: false or nothing,
// with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

bool Exists(const std::filesystem::path& path);
std::optional<std::string> ReadAll(const std::filesystem::path& path);
// Writes a temporary file beside the target, flushes it and renames it over
// the target, so a crash never leaves half a file.
bool WriteAll(const std::filesystem::path& path, std::string_view bytes);
bool DeleteFile(const std::filesystem::path& path);
// Deletes a folder and what it holds without following links. Refuses any
// folder that is not strictly inside `within`.
bool DeleteFolder(const std::filesystem::path& folder, const std::filesystem::path& within);
bool MakeFolder(const std::filesystem::path& folder);

}  // namespace engine::files
