/*
 * Builds player handles from a name table that is read from a data asset on the first request and
 * then kept. Instance fills the table, and GetUsername only reads it and adds a random number, so
 * equal names can still differ.
 */
#include "progression/UsernameData.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Random.h"
#include "rules/state/DataAsset.h"

namespace Quenbrook::Utilites {

namespace {
std::unique_ptr<UsernameData>& Kept() {
    static std::unique_ptr<UsernameData> kept;
    return kept;
}
}  // namespace

UsernameData& UsernameData::Instance() {
    auto& kept = Kept();
    if (kept) return *kept;
    auto asset = DataAsset::Load(kAssetName);
    if (!asset || !asset->is_object()) throw std::runtime_error("Asset can't found");
    auto data = std::make_unique<UsernameData>();
    if (auto it = asset->find("nameDataBase"); it != asset->end() && it->is_array()) {
        for (const auto& v : *it) {
            if (v.is_string() && !v.get<std::string>().empty())
                data->nameDataBase.push_back(v.get<std::string>());
            else
                spdlog::warn("Username Data: entry {} is not a name; left out", v.dump());
        }
    } else {
        spdlog::warn("Username Data has no nameDataBase list");
    }
    // Stored only once the table is built, so a throw above keeps nothing and the next call tries
    // the load again.
    kept = std::move(data);
    return *kept;
}

void UsernameData::ResetForTests() {
    Kept().reset();
}

std::string UsernameData::GetUsername() const {
    // The empty test comes first because an empty table has no index to draw.
    const std::string name = nameDataBase.empty()
                                 ? std::string("Player")
                                 : nameDataBase[static_cast<std::size_t>(
                                       engine::Random::Range(0, static_cast<int>(nameDataBase.size())))];
    return name + std::to_string(engine::Random::Range(0, 999));
}

}  // namespace Quenbrook::Utilites
