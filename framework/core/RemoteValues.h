#pragma once
// The framework's remote values, read from the remote-configuration service
// on every call (the game's facade registers the in-code defaults; when it
// has not, the default given here serves).
#include <string>

namespace Ostrakit {

class RemoteValues {
public:
    static int Int(const char* key, int fallback);
    static bool Bool(const char* key, bool fallback);
    static std::string Text(const char* key, const std::string& fallback);
    // A fetched and activated value stands for the key (not a default).
    static bool IsPublished(const char* key);
};

}  // namespace Ostrakit
