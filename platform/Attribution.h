#pragma once
// Stand-in for the install-attribution service. Started with a developer key
// and an app id; in-app events with text values become JSON lines in
// `attribution.jsonl` in the app root:
//   {"kind":"event","time":"...Z","name":"af_starting_streak",
//    "values":[{"name":"af_streak_count","value":"4"}, ...]}
// The conversion callback fires once, on the main thread, after a start.
// The developer key is a secret: it is only held in memory, never logged and
// never written to a sink.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where the service's settings come from: the environment variables
// QUENBROOK_ATTRIBUTION_DEV_KEY and QUENBROOK_ATTRIBUTION_APP_ID, else the
// settings file {"devKey": ..., "appID": ..., "isDebug": ..., "getConversionData": ...}.
// There is no built-in key: without one the service does not start.
struct AttributionSettings {
    std::string devKey;
    std::string appId = "quenbrook";
    bool isDebug = false;
    bool getConversionData = true;

    static std::filesystem::path DefaultFile();  // AppFolders::Root() / "attribution_settings.json"
    static AttributionSettings Load(const std::filesystem::path& file = DefaultFile());
};

class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

struct AttributionRecord {
    std::string kind;  // "start" or "event"
    std::string name;  // event name; the app id for a start
    std::vector<std::pair<std::string, std::string>> values;
};

class Attribution {
public:
    // The settings Configure loaded (Load() of the default file until then).
    static const AttributionSettings& Settings();
    static void UseSettings(AttributionSettings settings);

    static void SetIsDebug(bool debug);
    // `listener` (may be null) must call RemoveListener before it dies.
    static void InitSDK(const std::string& devKey, const std::string& appId, IConversionListener* listener);
    // Starts once; a start without key or app id fails through the listener.
    static void StartSDK();
    static void RemoveListener(IConversionListener* listener);
    // Dropped (with a debug line) until started.
    static void SendEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> values);

    static bool IsStarted();
    static int StartCount();
    static const std::vector<AttributionRecord>& Recorded();
    static std::vector<AttributionRecord> ReadSink();
    static std::filesystem::path SinkPath();  // AppFolders::Root() / "attribution.jsonl"

    // Not started, no listener, twin cleared (the sink stays). For tests.
    static void Reset();
};

}  // namespace platform
