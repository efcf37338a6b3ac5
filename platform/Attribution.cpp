/*
 * Runs the attribution life cycle: settings are loaded or given, InitSDK stores key, app id and
 * listener, StartSDK starts once, and only then does SendEvent record anything. Starts and events
 * go through Write to the sink file and to the list in memory. Answers to the listener are posted
 * to the main thread, so they arrive after the call that caused them. All calls share one State,
 * and a separate generation counter ties posted answers to the State they came from.
 */
#include "platform/Attribution.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/core/MainThread.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "platform/JsonLines.h"

namespace platform {
namespace {

struct State {
    // Empty until Settings first loads them or UseSettings sets them.
    std::optional<AttributionSettings> settings;
    bool debug = false;
    bool initialised = false;
    bool started = false;
    // Stays at 0 or 1 between resets, as a repeated start returns before the count.
    int startCount = 0;
    std::string devKey;
    std::string appId;
    // Not owned.
    IConversionListener* listener = nullptr;
    std::vector<AttributionRecord> recorded;
};

State& S() {
    static State state;
    return state;
}

// Survives Reset, so a callback posted before it is dropped.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

void Write(AttributionRecord record, nlohmann::ordered_json line) {
    jsonlines::Append(Attribution::SinkPath(), line);
    S().recorded.push_back(std::move(record));
}

// The generation is captured now, but the listener is looked up when the post runs. One removed in
// between is therefore not called, and one set by a later InitSDK gets the answer instead. A post
// made at generation 0 does nothing once Reset has raised it to 1.
template <class F>
void ToListener(F call) {
    engine::MainThread::Post([generation = Generation(), call = std::move(call)] {
        if (generation == Generation() && S().listener) call(*S().listener);
    });
}

}  // namespace

std::filesystem::path AttributionSettings::DefaultFile() {
    return engine::AppFolders::Root() / "attribution_settings.json";
}

// Later sources win: built-in defaults, then the file, then the environment. With "a" as appID in
// the file and "b" in the environment, the result is "b". A key missing from the file keeps its
// default, and an empty environment variable counts as unset.
AttributionSettings AttributionSettings::Load(const std::filesystem::path& file) {
    AttributionSettings s;
    if (engine::files::Exists(file)) {
        auto text = engine::files::ReadAll(file);
        auto doc = text ? engine::json::Parse(*text, file.filename().string()) : std::nullopt;
        if (doc && doc->is_object()) {
            s.devKey = engine::json::GetOr<std::string>(*doc, "devKey", s.devKey);
            s.appId = engine::json::GetOr<std::string>(*doc, "appID", s.appId);
            s.isDebug = engine::json::GetOr<bool>(*doc, "isDebug", s.isDebug);
            s.getConversionData = engine::json::GetOr<bool>(*doc, "getConversionData", s.getConversionData);
        } else {
            spdlog::warn("Attribution: ignoring unreadable settings file {}", file.string());
        }
    }
    if (const char* key = std::getenv("QUENBROOK_ATTRIBUTION_DEV_KEY"); key && *key) s.devKey = key;
    if (const char* id = std::getenv("QUENBROOK_ATTRIBUTION_APP_ID"); id && *id) s.appId = id;
    return s;
}

const AttributionSettings& Attribution::Settings() {
    // Loaded once and kept, so later changes to the file or the environment are not seen until
    // Reset.
    if (!S().settings) S().settings = AttributionSettings::Load();
    return *S().settings;
}

void Attribution::UseSettings(AttributionSettings settings) {
    S().settings = std::move(settings);
}

void Attribution::SetIsDebug(bool debug) {
    S().debug = debug;
}

// Only stores the values; StartSDK checks them. Calling it after a start replaces the listener but
// doesn't start again.
void Attribution::InitSDK(const std::string& devKey, const std::string& appId,
                          IConversionListener* listener) {
    S().devKey = devKey;
    S().appId = appId;
    S().listener = listener;
    S().initialised = true;
}

void Attribution::StartSDK() {
    State& s = S();
    if (s.started) {
        spdlog::debug("Attribution: already started");
        return;
    }
    // This path leaves `started` false, so StartSDK can succeed later, after an InitSDK with both
    // values. Each failed try posts its own failure.
    if (!s.initialised || s.devKey.empty() || s.appId.empty()) {
        spdlog::info("Attribution: no developer key or app id set; attribution is off");
        ToListener([](IConversionListener& l) {
            l.onConversionDataFail("Attribution not started: missing developer key or app id");
        });
        return;
    }
    // Must be asked before Write appends the start line, since the sink's existence is the sign of
    // an earlier launch. Events can't create the file first, as they are dropped until the start.
    const bool firstLaunch = !engine::files::Exists(SinkPath());
    s.started = true;
    ++s.startCount;
    nlohmann::ordered_json line;
    line["kind"] = "start";
    line["time"] = jsonlines::UtcStamp();
    line["app_id"] = s.appId;
    line["debug"] = s.debug;
    Write({"start", s.appId, {}}, line);
    if (s.debug) spdlog::info("Attribution: started for app {}", s.appId);

    nlohmann::ordered_json data;
    data["af_status"] = "Organic";
    data["af_message"] = "organic install";
    data["is_first_launch"] = firstLaunch;
    data["install_time"] = jsonlines::UtcStamp();
    // The JSON is turned into text here and owned by the callback, because `data` is gone when the
    // callback runs.
    ToListener(
        [text = engine::json::Dump(data)](IConversionListener& l) { l.onConversionDataSuccess(text); });
}

void Attribution::RemoveListener(IConversionListener* listener) {
    // The comparison keeps an old listener's late removal from clearing a newer one.
    if (S().listener == listener) S().listener = nullptr;
}

void Attribution::SendEvent(const std::string& name,
                            std::vector<std::pair<std::string, std::string>> values) {
    if (!S().started) {
        spdlog::debug("Attribution: not started, {} dropped", name);
        return;
    }
    nlohmann::ordered_json line;
    line["kind"] = "event";
    line["time"] = jsonlines::UtcStamp();
    line["name"] = name;
    line["values"] = nlohmann::ordered_json::array();
    // An array of name and value pairs, unlike an object keyed by name, keeps the order and any
    // repeated names.
    for (const auto& [k, v] : values) line["values"].push_back({{"name", k}, {"value", v}});
    if (S().debug) spdlog::info("Attribution: event {} {}", name, engine::json::Dump(line["values"]));
    // The values are moved last, after the line and the debug output have read them.
    Write({"event", name, std::move(values)}, std::move(line));
}

bool Attribution::IsStarted() {
    return S().started;
}
int Attribution::StartCount() {
    return S().startCount;
}
const std::vector<AttributionRecord>& Attribution::Recorded() {
    return S().recorded;
}

std::vector<AttributionRecord> Attribution::ReadSink() {
    std::vector<AttributionRecord> out;
    for (const auto& line : jsonlines::ReadAll(SinkPath())) {
        AttributionRecord r;
        r.kind = line.value("kind", "");
        // A start line holds its app id under "app_id"; putting it in `name` matches the record
        // StartSDK keeps in memory.
        r.name = r.kind == "start" ? line.value("app_id", "") : line.value("name", "");
        if (auto it = line.find("values"); it != line.end() && it->is_array()) {
            for (const auto& v : *it)
                if (v.is_object()) r.values.emplace_back(v.value("name", ""), v.value("value", ""));
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::filesystem::path Attribution::SinkPath() {
    return engine::AppFolders::Root() / "attribution.jsonl";
}

void Attribution::Reset() {
    // The counter lives outside State: inside, it would fall back to 0 below and match callbacks
    // posted at 0.
    ++Generation();
    S() = State{};
}

}  // namespace platform
