#pragma once
// Data assets: JSON files named "<name>.json" in the assets folder of the
// shipped resources, read once by whoever owns the asset.
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quenbrook::Utilites {

class DataAsset {
public:
    // The asset's file: Resources()/assets/<name>.json. Throws
    // std::runtime_error("Asset can't found") when the name cannot name an
    // asset (empty, a path, control characters).
    static std::filesystem::path PathOf(std::string_view name);
    // The parsed asset, or nothing (with a log line) when the file is missing
    // or is not JSON. Throws like PathOf for an unusable name.
    static std::optional<nlohmann::ordered_json> Load(std::string_view name);
};

}  // namespace Quenbrook::Utilites
