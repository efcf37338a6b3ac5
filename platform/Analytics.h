#pragma once
// Stand-in for the analytics service: every event, user property and setting
// becomes one JSON line in `analytics.jsonl` in the app root, with its
// parameters in the order given and typed ("int", "double" or "string"):
//   {"kind":"event","time":"...Z","name":"Regular_Game_Started",
//    "params":[{"name":"level","type":"int","value":1}]}
// An in-memory twin of the same records serves tests. Fire-and-forget: no
// result, no retry, no queue; with collection switched off events and user
// properties are dropped.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// The service's predefined names.
namespace ParameterNames {
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLevelName = "level_name";
inline constexpr const char* kQuantity = "quantity";
inline constexpr const char* kValue = "value";
inline constexpr const char* kItems = "items";
}  // namespace ParameterNames
namespace UserPropertyNames {
inline constexpr const char* kSignUpMethod = "sign_up_method";
}

struct Parameter {
    using Value = std::variant<std::int64_t, double, std::string>;
    std::string name;
    Value value;

    Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    bool operator==(const Parameter&) const = default;
};

struct AnalyticsRecord {
    std::string kind;  // "event", "user_property" or "setting"
    std::string name;
    std::vector<Parameter> params;  // events; a property or setting has one "value"
};

class Analytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetSessionTimeoutDuration(std::chrono::seconds timeout);
    static void LogEvent(const std::string& name, std::vector<Parameter> params = {});

    static bool CollectionEnabled();
    static std::chrono::seconds SessionTimeout();
    // What this process recorded since the last Reset.
    static const std::vector<AnalyticsRecord>& Recorded();
    // The sink read back (every line that parses).
    static std::vector<AnalyticsRecord> ReadSink();
    static std::filesystem::path SinkPath();  // AppFolders::Root() / "analytics.jsonl"

    // Clears the twin and the settings (the sink file stays). For tests.
    static void Reset();
};

}  // namespace platform
