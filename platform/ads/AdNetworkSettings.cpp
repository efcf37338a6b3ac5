/*
 * Turns option texts and JSON files into ad settings and holds the global copy of them. Apply cuts
 * a text into pairs and ApplyFile walks the keys of a JSON object; both hand a key and its text to
 * Set, which checks the value for that key. Read layers the defaults, the file and the option text
 * in that order, so a later layer wins, and Configure makes the result global. A rejected pair is
 * logged and reported while the others still apply. TakeScripted later removes outcomes from the
 * front of the global script.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace platform::ads {

namespace {

// Built with the defaults on first use, so Global() can be read before Configure has run.
AdNetworkSettings& Storage() {
    static AdNetworkSettings settings;
    return settings;
}

// The casts to unsigned char are needed because std::isspace is undefined for negative char
// values, which bytes above 0x7f can be.
std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Writes `out` only on success, so a rejected number leaves the earlier setting in place. Both
// bounds are allowed.
bool ReadDouble(std::string_view text, double lo, double hi, double& out) {
    const std::string t = Trim(text);
    double v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up, so "0.5s" fails. Writing the range test as a negated
    // "inside" also rejects NaN, which from_chars can parse and which fails both comparisons.
    if (ec != std::errc() || end != t.data() + t.size() || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

bool ReadBool(std::string_view text, bool& out) {
    const std::string t = Lower(Trim(text));
    if (t == "true" || t == "1" || t == "yes" || t == "on") {
        out = true;
        return true;
    }
    if (t == "false" || t == "0" || t == "no" || t == "off") {
        out = false;
        return true;
    }
    return false;
}

// The words match those of ToString(LoadOutcome), so a script printed by Describe can be read
// back.
bool ReadOutcome(std::string_view text, LoadOutcome& out) {
    const std::string t = Lower(Trim(text));
    if (t == "fill")
        out = LoadOutcome::Fill;
    else if (t == "nofill")
        out = LoadOutcome::NoFill;
    else if (t == "error")
        out = LoadOutcome::Error;
    else if (t == "displayfail")
        out = LoadOutcome::DisplayFail;
    else
        return false;
    return true;
}

// An id or key is an opaque token; keep it printable and short.
bool ReadToken(std::string_view text, std::string& out) {
    // An empty token passes, which is how an id is cleared. The limit of 128 counts bytes after
    // trimming, and the unsigned loop variable lets UTF-8 bytes through, since as negative chars
    // they would compare below 0x20.
    std::string t = Trim(text);
    if (t.size() > 128) return false;
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7f) return false;
    out = std::move(t);
    return true;
}

}  // namespace

std::string_view ToString(LoadOutcome outcome) {
    switch (outcome) {
        case LoadOutcome::Fill:
            return "fill";
        case LoadOutcome::NoFill:
            return "nofill";
        case LoadOutcome::Error:
            return "error";
        case LoadOutcome::DisplayFail:
            return "displayfail";
    }
    // Reached only by a value outside the enum; without it the function could end with no return
    // value.
    return "fill";
}

std::string_view ToString(Viewer viewer) {
    switch (viewer) {
        case Viewer::Player:
            return "player";
        case Viewer::Watch:
            return "watch";
        case Viewer::Skip:
            return "skip";
    }
    return "player";
}

// Keys ignore case and surrounding spaces. `error` is written only on failure, so callers may pass
// a string and read it only when this returns false.
bool AdNetworkSettings::Set(std::string_view rawKey, std::string_view value, std::string* error) {
    const std::string key = Lower(Trim(rawKey));
    bool ok = true;
    bool b = false;
    if (key == "fill_rate") {
        ok = ReadDouble(value, 0, 1, fillRate);
    } else if (key == "latency") {
        ok = ReadDouble(value, 0, 3600, latency);
    } else if (key == "offline") {
        ok = ReadBool(value, offline);
    } else if (key == "script") {
        // Collected apart and moved in only when every word was valid, so a bad word keeps the old
        // script. An empty value gives an empty list and clears it.
        std::deque<LoadOutcome> items;
        std::string_view rest = value;
        // A trailing separator is accepted but an empty item between two is not: "fill|" gives one
        // outcome, while "fill||nofill" stops at the empty piece and is rejected.
        while (ok && !Trim(rest).empty()) {
            const auto cut = rest.find_first_of("|;,");
            LoadOutcome o{};
            ok = ReadOutcome(rest.substr(0, cut), o);
            items.push_back(o);
            rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        }
        if (ok) script = std::move(items);
    } else if (key == "close_delay") {
        ok = ReadDouble(value, 0, 600, closeDelay);
    } else if (key == "rewarded_seconds") {
        ok = ReadDouble(value, 0, 600, rewardedSeconds);
    } else if (key == "viewer") {
        const std::string v = Lower(Trim(value));
        if (v == "player")
            viewer = Viewer::Player;
        else if (v == "watch")
            viewer = Viewer::Watch;
        else if (v == "skip")
            viewer = Viewer::Skip;
        else
            ok = false;
    } else if (key == "consent") {
        const std::string v = Lower(Trim(value));
        ok = v == "auto" || v == "ask" || v == "obtained" || v == "denied" || v == "not_required";
        if (ok) consent = v;
    } else if (key == "consent_delay") {
        ok = ReadDouble(value, 0, 3600, consentDelay);
    } else if (key == "seed") {
        const std::string t = Trim(value);
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), seed);
        ok = ec == std::errc() && end == t.data() + t.size();
    } else if (key == "instant") {
        // Goes through a local because there is no field for it: true overwrites five settings at
        // once and false changes nothing. Order matters: "instant=true,latency=1" ends with
        // latency 1, the reverse with 0.
        ok = ReadBool(value, b);
        if (ok && b) {
            latency = consentDelay = closeDelay = rewardedSeconds = 0;
            viewer = Viewer::Watch;
        }
    } else if (key == "sdk_key") {
        ok = ReadToken(value, sdkKey);
    } else if (key == "interstitial_id") {
        ok = ReadToken(value, interstitialId);
    } else if (key == "rewarded_id") {
        ok = ReadToken(value, rewardedId);
    } else if (key == "rewarded_interstitial_id") {
        ok = ReadToken(value, rewardedInterstitialId);
    } else if (key == "banner_id") {
        ok = ReadToken(value, bannerId);
    } else if (key == "mrec_id") {
        ok = ReadToken(value, mrecId);
    } else {
        if (error) *error = fmt::format("unknown ads setting \"{}\"", key);
        return false;
    }
    if (!ok && error) *error = fmt::format("bad value \"{}\" for ads setting \"{}\"", Trim(value), key);
    return ok;
}

bool AdNetworkSettings::Apply(std::string_view text, std::vector<std::string>* errors) {
    bool allOk = true;
    // Pairs are split at ','; inside a script list a piece without '='
    // continues the list.
    std::vector<std::string> pairs;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto cut = rest.find(',');
        std::string piece(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        // For example, "script=fill,nofill,latency=0" is cut into three pieces; "nofill" has no
        // '=' and follows a script pair, so the pairs become "script=fill,nofill" and "latency=0".
        // Set then splits the list at the comma again.
        if (piece.find('=') == std::string::npos && !pairs.empty() &&
            Lower(Trim(pairs.back())).rfind("script", 0) == 0)
            pairs.back() += "," + piece;
        else
            pairs.push_back(std::move(piece));
    }
    for (const std::string& pair : pairs) {
        // Lets doubled or trailing commas pass without an error.
        if (Trim(pair).empty()) continue;
        const auto eq = pair.find('=');
        std::string error;
        if (eq == std::string::npos) {
            error = fmt::format("ads setting \"{}\" has no value", Trim(pair));
        } else if (Set(std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1), &error)) {
            continue;
        }
        allOk = false;
        spdlog::warn("Ads: {}", error);
        if (errors) errors->push_back(error);
    }
    return allOk;
}

AdNetworkSettings AdNetworkSettings::Parse(std::string_view text, std::vector<std::string>* errors) {
    AdNetworkSettings s;
    s.Apply(text, errors);
    return s;
}

namespace {

// Applies a JSON object file over `s`; false when it is missing or no object.
bool ApplyFile(const std::filesystem::path& path, AdNetworkSettings& s, std::vector<std::string>* errors) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        spdlog::warn("Ads: settings file {} cannot be read", path.string());
        if (errors) errors->push_back("cannot read the settings file " + path.string());
        return false;
    }
    const std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches together with valid JSON that is not an object.
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::warn("Ads: settings file {} is not a JSON object", path.string());
        if (errors) errors->push_back(path.string() + " is not a JSON object");
        return false;
    }
    // The library keeps object keys sorted, so they apply in alphabetical order and not in file
    // order. An "instant" of true therefore overrides close_delay and consent_delay from the same
    // file, while latency, rewarded_seconds and viewer apply after it.
    for (auto& [key, value] : doc.items()) {
        std::string text;
        if (value.is_string()) {
            text = value.get<std::string>();
        } else if (value.is_array()) {
            // Joins the items with '|', one of the script separators, so ["fill","nofill"] reaches
            // Set as "fill|nofill".
            for (const auto& item : value)
                text +=
                    (text.empty() ? "" : "|") + (item.is_string() ? item.get<std::string>() : item.dump());
        } else {
            // Numbers and booleans become their JSON text, such as 0.5 or true, which Set parses
            // like an option value.
            text = value.dump();
        }
        std::string error;
        if (!s.Set(key, text, &error)) {
            spdlog::warn("Ads: {}", error);
            if (errors) errors->push_back(error);
        }
    }
    return true;
}

}  // namespace

bool AdNetworkSettings::LoadFile(const std::filesystem::path& path, AdNetworkSettings& out,
                                 std::vector<std::string>* errors) {
    AdNetworkSettings s;
    // `out` stays untouched on this path. Rejected keys do not lead here: they are only listed in
    // `errors`, and the result is still true.
    if (!ApplyFile(path, s, errors)) return false;
    out = std::move(s);
    return true;
}

bool AdNetworkSettings::Read(std::string_view optionText, const std::filesystem::path& configFile,
                             bool headless, AdNetworkSettings& out, std::vector<std::string>* errors) {
    // A list of its own, because `errors` may be null or already hold messages from the caller;
    // success is judged by this call's problems alone.
    std::vector<std::string> found;
    AdNetworkSettings s;
    // Set before the file and the option text, so either can still choose another viewer.
    if (headless) s.viewer = Viewer::Watch;
    // The return value can be ignored, since an unreadable file has already added its message to
    // `found`.
    if (!configFile.empty()) ApplyFile(configFile, s, &found);
    s.Apply(optionText, &found);
    out = std::move(s);
    const bool ok = found.empty();
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return ok;
}

bool AdNetworkSettings::Configure(std::string_view optionText, const std::filesystem::path& configFile,
                                  bool headless, std::vector<std::string>* errors) {
    AdNetworkSettings s;
    const bool ok = Read(optionText, configFile, headless, s, errors);
    // Stored even when something was rejected, so the valid settings take effect and the return
    // value only reports the problems.
    SetGlobal(std::move(s));
    return ok;
}

const AdNetworkSettings& AdNetworkSettings::Global() {
    return Storage();
}

void AdNetworkSettings::SetGlobal(AdNetworkSettings settings) {
    // Assigns into the same object, so references obtained from Global() stay valid and see the
    // new values.
    Storage() = std::move(settings);
}

// Changes the global settings, so each outcome is handed out once. `out` is left alone when the
// script is empty.
bool AdNetworkSettings::TakeScripted(LoadOutcome& out) {
    auto& script = Storage().script;
    if (script.empty()) return false;
    out = script.front();
    script.pop_front();
    return true;
}

// On the global settings the script line shows only the outcomes not yet taken, or "-" when none
// are left. The SDK key has no line here.
std::vector<std::string> AdNetworkSettings::Describe() const {
    std::string scriptText;
    for (LoadOutcome o : script) scriptText += (scriptText.empty() ? "" : "|") + std::string(ToString(o));
    return {
        fmt::format("fill_rate={}", fillRate),
        fmt::format("latency={}", latency),
        fmt::format("offline={}", offline),
        fmt::format("script={}", scriptText.empty() ? "-" : scriptText),
        fmt::format("close_delay={}", closeDelay),
        fmt::format("rewarded_seconds={}", rewardedSeconds),
        fmt::format("viewer={}", ToString(viewer)),
        fmt::format("consent={}", consent),
        fmt::format("consent_delay={}", consentDelay),
        fmt::format("seed={}", seed),
        fmt::format("interstitial_id={}", interstitialId),
        fmt::format("rewarded_id={}", rewardedId),
        fmt::format("rewarded_interstitial_id={}", rewardedInterstitialId),
        fmt::format("banner_id={}", bannerId),
        fmt::format("mrec_id={}", mrecId),
    };
}

}  // namespace platform::ads
