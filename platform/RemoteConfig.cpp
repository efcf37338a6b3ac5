/*
 * Fetches a JSON object of values, holds it back until activation and serves the active set with
 * registered defaults behind it. FetchAsync starts a request under a new generation number, Finish
 * stores the answer and calls the waiters, and ActivateAsync moves it into use and writes it to
 * disk. GetValue copies the active and default value of a key into a ConfigValue, which converts
 * them on reading. The shared State has no lock, so these calls belong on the main thread; the
 * worker only reads the file and posts the text back.
 */
#include "platform/RemoteConfig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace platform {
namespace {

using Values = std::map<std::string, nlohmann::json, std::less<>>;
using Waiter = std::function<void(const FetchTask&)>;

struct State {
    RemoteConfigSettings settings;
    Values defaults;
    Values active;
    std::optional<Values> fetched;  // fetched, not yet activated
    ConfigInfo info;
    // Kept apart from info.fetchTime, which LoadPersisted restores from disk: only a success since
    // the last Configure may satisfy the cache test in FetchAsync.
    std::optional<std::chrono::system_clock::time_point> lastSuccess;
    bool inFlight = false;
    // Lets CancelFetch put back the status that FetchAsync overwrote with Pending.
    LastFetchStatus statusBeforeFlight = LastFetchStatus::Pending;
    std::vector<Waiter> waiters;
    // Keys that WarnOnce has logged; ActivateAsync empties it so that new values can be reported
    // again.
    std::set<std::string, std::less<>> warned;
};

State& S() {
    static State state;
    return state;
}

// Survives Reset, so the late answer of a fetch from before it is dropped.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

void WarnOnce(const std::string& key, const std::string& line) {
    if (S().warned.insert(key).second) spdlog::warn("{}", line);
}

// Accepts integers, floats without a fraction and integer text. Unsigned values above the signed
// maximum keep their bits, so 18446744073709551615 reads as -1, whether it is a number or text.
std::optional<std::int64_t> ToLong(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return static_cast<std::int64_t>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 passes as 3 and 3.5 fails. -2^63 fits a 64-bit integer and is let in; 2^63 does not,
        // and casting it would be undefined behaviour.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -std::ldexp(1.0, 63) || d >= std::ldexp(1.0, 63))
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        const char* end = s.data() + s.size();
        std::int64_t i = 0;
        // The end check refuses trailing text such as "12px", and from_chars itself takes no
        // leading blank or plus sign. Text too large for a signed value gets a second try as
        // unsigned below.
        if (auto r = std::from_chars(s.data(), end, i); r.ec == std::errc() && r.ptr == end && !s.empty())
            return i;
        std::uint64_t u = 0;
        if (auto r = std::from_chars(s.data(), end, u); r.ec == std::errc() && r.ptr == end && !s.empty())
            return static_cast<std::int64_t>(u);
    }
    return std::nullopt;
}

std::optional<bool> ToBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (engine::json::EqualsIgnoreCase(s, "true")) return true;
        if (engine::json::EqualsIgnoreCase(s, "false")) return false;
    }
    return std::nullopt;
}

std::optional<std::string> ToText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
    // Has to come before is_number_integer, which is also true for unsigned numbers; the signed
    // branch would print 18446744073709551615 as -1.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    // Null counts as no text, so Read goes on to the default. Floats, arrays and objects are left
    // for Dump.
    if (v.is_null() || v.is_discarded()) return std::nullopt;
    return engine::json::Dump(v);
}

// Stores the active values with the fetch time in whole seconds since the epoch, the form
// LoadPersisted reads back. A failed write is only logged, and the values stay active in memory.
void Persist() {
    const auto& file = S().settings.activeFile;
    if (file.empty()) return;
    nlohmann::ordered_json doc;
    doc["fetch_time"] =
        std::chrono::duration_cast<std::chrono::seconds>(S().info.fetchTime.time_since_epoch()).count();
    doc["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : S().active) doc["values"][key] = value;
    if (!engine::files::WriteAll(file, engine::json::Dump(doc)))
        spdlog::warn("Remote config: can't store the activated values in {}", file.string());
}

// Adds the stored values to `active` without clearing it first; Configure does that. A missing
// file is passed over silently, while a malformed one is logged and leaves the state as it was.
void LoadPersisted() {
    const auto& file = S().settings.activeFile;
    if (file.empty() || !engine::files::Exists(file)) return;
    auto text = engine::files::ReadAll(file);
    auto doc = text ? engine::json::Parse(*text, file.string()) : std::nullopt;
    const nlohmann::json* values = doc ? engine::json::Find(*doc, "values") : nullptr;
    if (!values || !values->is_object()) {
        spdlog::warn("Remote config: ignoring unreadable stored values in {}", file.string());
        return;
    }
    for (auto it = values->begin(); it != values->end(); ++it) S().active[it.key()] = it.value();
    const auto secs = engine::json::GetOr<std::int64_t>(*doc, "fetch_time", 0);
    S().info.fetchTime = std::chrono::system_clock::time_point(std::chrono::seconds(secs));
}

// Owns its list, which Finish has already taken out of the State, so a waiter that calls
// FetchAsync fills a new list and not the one being walked.
void Answer(std::vector<Waiter> waiters, FetchTask task) {
    for (auto& w : waiters)
        if (w) w(task);
}

enum class Outcome { Success, Throttled, Error };

// Runs on the main thread with the source's answer.
void Finish(std::uint64_t generation, Outcome outcome, Values values, std::string error) {
    State& s = S();
    // A generation that has moved on means the fetch was canceled, reconfigured or reset, so its
    // answer must not touch the present state.
    if (generation != Generation() || !s.inFlight) return;
    // Cleared before the waiters run, so that one of them can start a new fetch instead of joining
    // this finished one.
    s.inFlight = false;
    const auto now = engine::Clock::UtcNow();
    // Starts out as Faulted, so the two failure cases only have to set the error text.
    FetchTask task;
    switch (outcome) {
        case Outcome::Success:
            s.fetched = std::move(values);
            s.info.lastFetchStatus = LastFetchStatus::Success;
            s.info.lastFetchFailureReason = FetchFailureReason::Invalid;
            s.info.fetchTime = now;
            s.lastSuccess = now;
            task.status = TaskStatus::Completed;
            break;
        case Outcome::Throttled:
            s.info.lastFetchStatus = LastFetchStatus::Failure;
            s.info.lastFetchFailureReason = FetchFailureReason::Throttled;
            // With the default of 3600 seconds, an answer at 12:00 makes FetchAsync refuse new
            // requests until 13:00.
            s.info.throttledEndTime = now + s.settings.throttleTime;
            task.error = "throttled";
            break;
        case Outcome::Error:
            s.info.lastFetchStatus = LastFetchStatus::Failure;
            s.info.lastFetchFailureReason = FetchFailureReason::Error;
            task.error = std::move(error);
            break;
    }
    Answer(std::exchange(s.waiters, {}), task);
}

// Only the top level has to be an object; the values keep their JSON types until a ConfigValue
// reads them. A bad body ends as an Error, which leaves earlier fetched values waiting for
// activation.
void FinishWithBody(std::uint64_t generation, const std::string& body, const std::string& what) {
    auto doc = engine::json::Parse(body, what);
    if (!doc || !doc->is_object()) {
        Finish(generation, Outcome::Error, {}, what + " is not a JSON object of key to value");
        return;
    }
    Values values;
    for (auto it = doc->begin(); it != doc->end(); ++it) values[it.key()] = it.value();
    Finish(generation, Outcome::Success, std::move(values), {});
}

// Queues the answer where no source answer will come: a cache hit, a throttled call or a cancel.
// An empty callback is accepted.
void PostTask(Waiter done, FetchTask task) {
    engine::MainThread::Post([done = std::move(done), task = std::move(task)] {
        if (done) done(task);
    });
}

}  // namespace

// Tries the remote value, then the default, then `zero`. With a remote "abc" and a default of 5,
// LongValue logs a line and gives 5; without a default it gives 0. Both warnings use the same key
// in WarnOnce, so when both values fail to convert only the first is logged.
template <class T>
T ConfigValue::Read(std::optional<T> (*convert)(const nlohmann::json&), const char* typeName, T zero) const {
    if (remote_) {
        if (auto v = convert(*remote_)) return *std::move(v);
        WarnOnce(key_, fmt::format("Remote config: value of {} is not {} ({}); its default serves", key_,
                                   typeName, engine::json::Dump(*remote_)));
    }
    if (default_) {
        if (auto v = convert(*default_)) return *std::move(v);
        WarnOnce(key_, fmt::format("Remote config: default of {} is not {}", key_, typeName));
    }
    return zero;
}

std::int64_t ConfigValue::LongValue() const {
    return Read<std::int64_t>(&ToLong, "an integer", 0);
}
bool ConfigValue::BooleanValue() const {
    return Read<bool>(&ToBool, "a boolean", false);
}
std::string ConfigValue::StringValue() const {
    return Read<std::string>(&ToText, "text", std::string());
}
ValueSource ConfigValue::Source() const {
    if (remote_) return ValueSource::Remote;
    return default_ ? ValueSource::Default : ValueSource::Static;
}

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

std::string RedactedUrl(std::string_view url) { return engine::RedactedUrl(url); }

void RemoteConfig::Configure(RemoteConfigSettings settings) {
    State& s = S();
    if (s.inFlight) {
        // Makes Finish drop the answer that the old source may still send.
        ++Generation();
        s.inFlight = false;
        s.waiters.clear();
    }
    s.settings = std::move(settings);
    s.fetched.reset();
    s.active.clear();
    s.lastSuccess.reset();
    // Also lifts a throttle set by the old source; with lastSuccess gone too, the next FetchAsync
    // goes to the new source.
    s.info = {};
    // Has to follow the clearing above, as it fills `active` and info.fetchTime.
    LoadPersisted();
}

const RemoteConfigSettings& RemoteConfig::Settings() {
    return S().settings;
}

void RemoteConfig::SetDefaults(const std::vector<std::pair<std::string, nlohmann::json>>& defaults) {
    S().defaults.clear();
    // When a key is listed twice, the later value wins.
    for (const auto& [key, value] : defaults) S().defaults[key] = value;
}

void RemoteConfig::SetDefaultsAsync(const std::vector<std::pair<std::string, nlohmann::json>>& defaults,
                                    std::function<void()> done) {
    SetDefaults(defaults);
    engine::MainThread::Post([done = std::move(done)] {
        if (done) done();
    });
}

// Takes the first case that fits: join the running fetch, answer from the cache, refuse while
// throttled, or ask the source. The URL is used when set, else the file. A cacheExpiration of zero
// or less skips the cache test but still obeys the throttle.
void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                              std::function<void(const FetchTask&)> done) {
    State& s = S();
    if (s.inFlight) {
        s.waiters.push_back(std::move(done));
        return;
    }
    const auto now = engine::Clock::UtcNow();
    // With a cacheExpiration of 600, a success 599 seconds ago completes without a request, and
    // one exactly 600 seconds ago is fetched again.
    if (cacheExpiration.count() > 0 && s.lastSuccess && now - *s.lastSuccess < cacheExpiration) {
        PostTask(std::move(done), {TaskStatus::Completed, {}});
        return;
    }
    if (s.info.lastFetchFailureReason == FetchFailureReason::Throttled && now < s.info.throttledEndTime) {
        s.info.lastFetchStatus = LastFetchStatus::Failure;
        PostTask(std::move(done), {TaskStatus::Faulted, "throttled"});
        return;
    }
    s.inFlight = true;
    s.statusBeforeFlight = s.info.lastFetchStatus;
    s.info.lastFetchStatus = LastFetchStatus::Pending;
    s.waiters = {std::move(done)};
    // Raised first and then captured, so this request holds the newest number and answers to older
    // ones fail the test in Finish.
    const std::uint64_t generation = ++Generation();
    if (!s.settings.url.empty()) {
        // The callback carries the redacted form because it becomes part of the error text handed
        // to the waiters.
        const std::string url = RedactedUrl(s.settings.url);
        engine::Http::Get(
            s.settings.url,
            [generation, url](const engine::HttpResult& r) {
                if (r.Ok()) {
                    FinishWithBody(generation, r.bytes, url);
                } else if (r.kind == engine::HttpResult::Kind::ProtocolError && r.status == 429) {
                    // 429 has an outcome of its own because it starts the throttle time; after
                    // other failures the next call may ask again at once.
                    Finish(generation, Outcome::Throttled, {}, {});
                } else {
                    Finish(generation, Outcome::Error, {},
                           fmt::format("{} ({} {}) {}", url, engine::ToString(r.kind), r.status, r.error));
                }
            },
            s.settings.http);
        return;
    }
    const auto file = s.settings.file;
    // The worker gets copies and touches no State. It posts the text to the main thread, where
    // Finish may change the state and call the waiters.
    engine::Http::RunOnWorker([generation, file] {
        std::optional<std::string> text;
        if (!file.empty()) text = engine::files::ReadAll(file);
        engine::MainThread::Post([generation, file, text = std::move(text)] {
            if (text) {
                FinishWithBody(generation, *text, file.string());
            } else {
                // No shipped file is a normal offline state, not worth a warning.
                spdlog::debug("Remote config: no source at {}", file.string());
                Finish(generation, Outcome::Error, {}, "no source");
            }
        });
    });
}

void RemoteConfig::CancelFetch() {
    State& s = S();
    if (!s.inFlight) return;
    ++Generation();
    s.inFlight = false;
    // The failure reason and the times need no restoring, since starting a fetch changes only the
    // status.
    s.info.lastFetchStatus = s.statusBeforeFlight;
    for (auto& w : std::exchange(s.waiters, {})) PostTask(std::move(w), {TaskStatus::Canceled, "canceled"});
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    State& s = S();
    // True when a fetch was waiting, even if its values equal the active ones.
    const bool changed = s.fetched.has_value();
    if (changed) {
        // Replaces the whole set, so a key absent from the new answer falls back to its default.
        s.active = std::move(*s.fetched);
        // A moved-from optional still holds a value; without the reset the next call would
        // activate the emptied map.
        s.fetched.reset();
        s.warned.clear();
        Persist();
    }
    engine::MainThread::Post([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

ConfigInfo RemoteConfig::Info() {
    return S().info;
}

// Returns a snapshot: both candidates are copied, so a later activation does not change a
// ConfigValue already handed out. An unknown key gives one without values, which reads as zero,
// false or empty text.
ConfigValue RemoteConfig::GetValue(std::string_view key) {
    const State& s = S();
    std::optional<nlohmann::json> remote, fallback;
    if (auto it = s.active.find(key); it != s.active.end()) remote = it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end()) fallback = it->second;
    return ConfigValue(std::string(key), std::move(remote), std::move(fallback));
}

std::vector<std::string> RemoteConfig::Keys() {
    // The set merges keys found in both maps and gives the result in sorted order.
    std::set<std::string> keys;
    for (const auto& [k, v] : S().defaults) keys.insert(k);
    for (const auto& [k, v] : S().active) keys.insert(k);
    return {keys.begin(), keys.end()};
}

void RemoteConfig::Reset() {
    ++Generation();
    S() = State{};
}

}  // namespace platform
