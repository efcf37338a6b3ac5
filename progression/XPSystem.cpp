/*
 * Turns a remote JSON text into four experience thresholds and picks the one for a level. Parse
 * starts from the defaults and overwrites only members that hold usable values, so ThresholdFor
 * has a positive number to return whatever the text held.
 */
#include "progression/XPSystem.h"

#include <spdlog/spdlog.h>

#include "engine/io/Json.h"

XPSystem XPSystem::Parse(const std::string& text) {
    XPSystem out;
    const auto j = engine::json::Parse(text, "LevelProgressionFormula");
    if (!j || !j->is_object()) {
        spdlog::warn("LevelProgressionFormula is not a JSON object; using the default thresholds");
        return out;
    }
    const auto member = [&j](const char* name, int& field) {
        const nlohmann::json* v = engine::json::FindIgnoreCase(*j, name);
        const auto value = v ? engine::json::As<int>(*v) : std::nullopt;
        if (value && *value > 0) {
            field = *value;
        } else {
            spdlog::warn("LevelProgressionFormula: {} is {}; keeping {}", name, v ? v->dump() : "absent",
                         field);
        }
    };
    member("XPForLevel21Onwards", out.XPForLevel21Onwards);
    member("XPForLevel11Onwards", out.XPForLevel11Onwards);
    member("XPForLevel2Onwards", out.XPForLevel2Onwards);
    member("XPForLevel1", out.XPForLevel1);
    return out;
}

// Tested from the highest band down, as each test also matches the levels above it. With the
// defaults, level 0 gives 10, 9 gives 20, 10 gives 30 and 20 gives 40.
int XPSystem::ThresholdFor(int level) const {
    if (level >= 20) return XPForLevel21Onwards;
    if (level >= 10) return XPForLevel11Onwards;
    if (level >= 1) return XPForLevel2Onwards;
    return XPForLevel1;
}
