#pragma once
// Stand-in for the remote-configuration service. Defaults are registered in
// code; a fetch reads a JSON object of key to value from a URL (or, without
// one, from a local file) and keeps it apart until it is activated; activated
// values are persisted and serve later runs until a newer activation.
//
// Every asynchronous call answers on the main thread (engine::MainThread,
// drained by the frame loop), never inside the call itself.
//
// Values keep their JSON form and are converted when read, as the service's
// text values are: an integer from a JSON integer or integer text, a boolean
// from a JSON boolean or "true"/"false", text from anything but null (numbers
// as decimal text, objects as JSON text). A remote value that does not
// convert reads as the key's default, with one log line per key.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Http.h"

namespace platform {

enum class ValueSource { Static, Default, Remote };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string key, std::optional<nlohmann::json> remote, std::optional<nlohmann::json> fallback)
        : key_(std::move(key)), remote_(std::move(remote)), default_(std::move(fallback)) {}

    std::int64_t LongValue() const;
    bool BooleanValue() const;
    std::string StringValue() const;
    // Where a read without conversion trouble would come from.
    ValueSource Source() const;

private:
    template <class T>
    T Read(std::optional<T> (*convert)(const nlohmann::json&), const char* typeName, T zero) const;

    std::string key_;
    std::optional<nlohmann::json> remote_;
    std::optional<nlohmann::json> default_;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    // Pending until a fetch has finished (or while one is running).
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point fetchTime{};         // last successful fetch
    std::chrono::system_clock::time_point throttledEndTime{};  // after a throttled fetch
};

enum class TaskStatus { Completed, Faulted, Canceled };

struct FetchTask {
    TaskStatus status = TaskStatus::Faulted;
    std::string error;  // why it faulted
    bool IsCompleted() const { return status == TaskStatus::Completed; }
    bool IsFaulted() const { return status == TaskStatus::Faulted; }
    bool IsCanceled() const { return status == TaskStatus::Canceled; }
};

struct RemoteConfigSettings {
    std::string url;                   // http(s) source; empty: use `file`
    std::filesystem::path file;        // local source; missing: the fetch fails quietly
    std::filesystem::path activeFile;  // persisted activated values; empty: not persisted
    engine::HttpOptions http{std::chrono::milliseconds(10000), std::chrono::milliseconds(30000), 1u << 20};
    // How long a source that answers 429 is left alone.
    std::chrono::seconds throttleTime{3600};
};

class RemoteConfig {
public:
    // Sets the source and reloads the persisted activated values. Keeps the
    // registered defaults; forgets fetched-but-not-activated values.
    static void Configure(RemoteConfigSettings settings);
    static const RemoteConfigSettings& Settings();

    // Registers the defaults at once (replacing earlier ones); `done` follows
    // on the main thread.
    static void SetDefaults(const std::vector<std::pair<std::string, nlohmann::json>>& defaults);
    static void SetDefaultsAsync(const std::vector<std::pair<std::string, nlohmann::json>>& defaults,
                                 std::function<void()> done);

    // Fetches from the source unless a successful fetch younger than
    // `cacheExpiration` is at hand. A call while a fetch runs joins it.
    static void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(const FetchTask&)> done);
    // Ends a running fetch as canceled; its late answer is dropped.
    static void CancelFetch();
    // Makes the last fetched values active (and persists them); `done` gets
    // false when there was nothing new to activate.
    static void ActivateAsync(std::function<void(bool)> done);

    static ConfigInfo Info();
    static ConfigValue GetValue(std::string_view key);
    static std::vector<std::string> Keys();  // defaults and active keys

    // Forgets everything in memory (not the persisted file). For tests.
    static void Reset();
};

// The low 32 bits of a 64-bit value, as the service's integers are narrowed.
inline std::int32_t NarrowToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

const char* ToString(LastFetchStatus status);

// `url` for log lines: a user name or password in it is replaced by "***".
std::string RedactedUrl(std::string_view url);

}  // namespace platform
