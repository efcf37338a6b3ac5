#pragma once
// The app root and the folders inside it. The private data folder ("files/")
// holds deck files, caches and trophies; the preference store, the local
// services' stores and the logs sit beside it, never inside it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class AppFolders {
public:
    // Sets the root (created when missing). Empty: $XDG_DATA_HOME/quenbrook or ~/.local/share/quenbrook.
    static bool Init(const std::filesystem::path& root = {});
    static std::filesystem::path DefaultRoot();

    static const std::filesystem::path& Root();
    static std::filesystem::path DataPath();   // Root()/files
    static std::filesystem::path PrefsPath();  // Root()/prefs.sqlite3

    // Shipped read-only resources (data/). Overridden by QUENBROOK_RESOURCES or SetResources.
    static const std::filesystem::path& Resources();
    static void SetResources(const std::filesystem::path& dir);
};

// A name that comes from outside (a download, a stored record) may only name
// an entry directly inside a folder: not empty, not "." or "..", no separator,
// no control character.
bool IsSafeName(std::string_view name);

// folder / name when the name is safe, else nothing.
std::optional<std::filesystem::path> ChildPath(const std::filesystem::path& folder, std::string_view name);

}  // namespace engine
