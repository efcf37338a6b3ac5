/*
 * Turns an asset name into parsed JSON by building its path, checking that the file exists,
 * reading it and parsing it. An unusable name throws, while a missing, unreadable or malformed
 * file is logged and becomes nullopt, leaving the fallback to the caller.
 */
#include "rules/state/DataAsset.h"

#include <stdexcept>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Quenbrook::Utilites {

std::filesystem::path DataAsset::PathOf(std::string_view name) {
    auto path = engine::ChildPath(engine::AppFolders::Resources() / "assets", std::string(name) + ".json");
    // An empty name needs its own test, because by now it has become the plausible file name
    // ".json".
    if (!path || name.empty()) throw std::runtime_error("Asset can't found");
    return *path;
}

std::optional<nlohmann::ordered_json> DataAsset::Load(std::string_view name) {
    const auto path = PathOf(name);
    if (!engine::files::Exists(path)) {
        spdlog::warn("Data asset \"{}\" not found at {}; built-in defaults are used", name, path.string());
        return std::nullopt;
    }
    const auto text = engine::files::ReadAll(path);
    if (!text) {
        spdlog::error("Data asset \"{}\" could not be read; built-in defaults are used", name);
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        spdlog::error("Data asset \"{}\" is not JSON ({}); built-in defaults are used", name, e.what());
        return std::nullopt;
    }
}

}  // namespace Quenbrook::Utilites
