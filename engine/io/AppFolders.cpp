/*
 * Keeps the app root and the resources folder in two function-local statics and derives the other
 * paths from them. Root calls Init on first use, and Init itself reaches Root through DataPath, so
 * the root must be stored before any derived path is asked for.
 */
#include "engine/io/AppFolders.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root;
    return root;
}

// The environment variable is read once, on first use, and an empty value counts as unset.
// SetResources replaces the result later.
std::filesystem::path& ResourcesStorage() {
    static std::filesystem::path dir = [] {
        if (const char* env = std::getenv("QUENBROOK_RESOURCES"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(QUENBROOK_RESOURCES_DIR);
    }();
    return dir;
}

}  // namespace

std::filesystem::path AppFolders::DefaultRoot() {
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "quenbrook";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quenbrook";
    return std::filesystem::temp_directory_path() / "quenbrook";
}

bool AppFolders::Init(const std::filesystem::path& root) {
    std::error_code ec;
    // Made absolute once, so a later change of the working folder moves nothing.
    RootStorage() = std::filesystem::absolute(root.empty() ? DefaultRoot() : root, ec).lexically_normal();
    // If no absolute path can be made, the path is kept as given; left empty, it would make Root
    // call Init again without end.
    if (ec) RootStorage() = root.empty() ? DefaultRoot() : root;
    std::filesystem::create_directories(DataPath(), ec);
    if (ec) {
        spdlog::error("Can't create data folder {}: {}", DataPath().string(), ec.message());
        return false;
    }
    return true;
}

const std::filesystem::path& AppFolders::Root() {
    if (RootStorage().empty()) Init();
    return RootStorage();
}

std::filesystem::path AppFolders::DataPath() {
    return Root() / "files";
}
std::filesystem::path AppFolders::PrefsPath() {
    return Root() / "prefs.sqlite3";
}

const std::filesystem::path& AppFolders::Resources() {
    return ResourcesStorage();
}
void AppFolders::SetResources(const std::filesystem::path& dir) {
    ResourcesStorage() = dir;
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass instead of comparing as negative,
    // below 0x20.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::optional<std::filesystem::path> ChildPath(const std::filesystem::path& folder, std::string_view name) {
    // Checked before joining, since the path operator drops the folder when the name is absolute.
    if (!IsSafeName(name)) return std::nullopt;
    return folder / std::filesystem::path(std::string(name));
}

}  // namespace engine
