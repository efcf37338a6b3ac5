/*
 * Turns each analytics call into a record that goes to a sink file and to a list in memory. The
 * public setters and LogEvent build the record and hand it to Record, which does both writes. The
 * settings and the list share one process-wide State. ReadSink goes the other way and rebuilds
 * records from the file, so it can also return lines that are no longer in the list.
 */
#include "platform/Analytics.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/io/AppFolders.h"
#include "platform/JsonLines.h"

namespace platform {
namespace {

struct State {
    bool collectionEnabled = true;
    std::chrono::seconds sessionTimeout{1800};
    std::vector<AnalyticsRecord> recorded;
};

// Built on first use, so a call made during static initialisation still finds it ready.
State& S() {
    static State state;
    return state;
}

nlohmann::ordered_json ParamJson(const Parameter& p) {
    nlohmann::ordered_json j;
    j["name"] = p.name;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The type name comes from the variant's alternative, not from the number: an int64 5
            // gives "int" and a double 5.0 gives "double". ReadSink relies on it to restore the
            // same alternative.
            j["type"] = std::is_same_v<T, std::int64_t> ? "int"
                        : std::is_same_v<T, double>     ? "double"
                                                        : "string";
            j["value"] = v;
        },
        p.value);
    return j;
}

void Record(AnalyticsRecord record) {
    nlohmann::ordered_json line;
    line["kind"] = record.kind;
    line["time"] = jsonlines::UtcStamp();
    line["name"] = record.name;
    line["params"] = nlohmann::ordered_json::array();
    for (const auto& p : record.params) line["params"].push_back(ParamJson(p));
    // The line is written before the record is moved into the list; its parameters were copied
    // into the line above.
    jsonlines::Append(Analytics::SinkPath(), line);
    S().recorded.push_back(std::move(record));
}

}  // namespace

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    S().collectionEnabled = enabled;
    // Record doesn't test the switch, so turning collection off still leaves a line that says so.
    Record({"setting", "analytics_collection_enabled", {Parameter("value", enabled ? "true" : "false")}});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!S().collectionEnabled) return;
    Record({"user_property", name, {Parameter("value", value)}});
}

void Analytics::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    S().sessionTimeout = timeout;
    Record({"setting",
            "session_timeout_seconds",
            {Parameter("value", static_cast<std::int64_t>(timeout.count()))}});
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> params) {
    if (!S().collectionEnabled) return;
    Record({"event", name, std::move(params)});
}

bool Analytics::CollectionEnabled() {
    return S().collectionEnabled;
}
std::chrono::seconds Analytics::SessionTimeout() {
    return S().sessionTimeout;
}
// This is the live list, not a copy: a later record can move its elements and Reset empties it.
const std::vector<AnalyticsRecord>& Analytics::Recorded() {
    return S().recorded;
}

std::vector<AnalyticsRecord> Analytics::ReadSink() {
    std::vector<AnalyticsRecord> out;
    for (const auto& line : jsonlines::ReadAll(SinkPath())) {
        AnalyticsRecord r;
        r.kind = line.value("kind", "");
        r.name = line.value("name", "");
        if (auto it = line.find("params"); it != line.end() && it->is_array()) {
            for (const auto& p : *it) {
                if (!p.is_object()) continue;
                const std::string name = p.value("name", "");
                const std::string type = p.value("type", "");
                const auto& v = p["value"];
                // Type and value must agree for numbers: "int" with 1.5 is skipped, while "double"
                // with 2 is read as 2.0. A string value is taken whatever its type says.
                if (type == "int" && v.is_number_integer())
                    r.params.emplace_back(name, v.get<std::int64_t>());
                else if (type == "double" && v.is_number())
                    r.params.emplace_back(name, v.get<double>());
                else if (v.is_string())
                    r.params.emplace_back(name, v.get<std::string>());
            }
        }
        // A line without a params array still gives a record, with no parameters.
        out.push_back(std::move(r));
    }
    return out;
}

std::filesystem::path Analytics::SinkPath() {
    return engine::AppFolders::Root() / "analytics.jsonl";
}

void Analytics::Reset() {
    S() = State{};
}

}  // namespace platform
