// Remote values as a fetch delivers them (a JSON object of key to value),
// read through every typed getter and the parsers of the JSON-text values.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSetup.h"
#include "platform/RemoteConfig.h"
#include "progression/RewardTables.h"
#include "progression/XPSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        platform::ConfigValue value(it.key(), it.value(), nlohmann::json(1));
        (void)value.LongValue();
        (void)value.BooleanValue();
        const std::string text = value.StringValue();
        (void)DailyBonusRewards::Parse(text).Day(3);
        (void)WheelSpinRewards::Parse(text, WheelSpinRewards::NormalDefaults()).Reward(12);
        (void)XPSystem::Parse(text).ThresholdFor(25);
    }
    return 0;
}
