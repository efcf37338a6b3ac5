/*
 * Answers typed lookups by key, asking the remote configuration service each time and checking
 * where the value came from before using it. A Static source means that neither a fetched value
 * nor a registered default exists, so the caller's fallback is returned.
 */
#include "framework/core/RemoteValues.h"

#include "platform/RemoteConfig.h"

namespace Ostrakit {

int RemoteValues::Int(const char* key, int fallback) {
    auto v = platform::RemoteConfig::GetValue(key);
    if (v.Source() == platform::ValueSource::Static) return fallback;
    return platform::NarrowToInt32(v.LongValue());
}

bool RemoteValues::Bool(const char* key, bool fallback) {
    auto v = platform::RemoteConfig::GetValue(key);
    if (v.Source() == platform::ValueSource::Static) return fallback;
    return v.BooleanValue();
}

std::string RemoteValues::Text(const char* key, const std::string& fallback) {
    auto v = platform::RemoteConfig::GetValue(key);
    if (v.Source() == platform::ValueSource::Static) return fallback;
    return v.StringValue();
}

bool RemoteValues::IsPublished(const char* key) {
    return platform::RemoteConfig::GetValue(key).Source() == platform::ValueSource::Remote;
}

}  // namespace Ostrakit
