#pragma once
// The key-value preference store: one SQLite table of key, integer, float or
// text. Reads see unsaved writes; Save() commits them durably (WAL, full sync)
// in one transaction, so a killed process leaves the last saved state.
// Close() (also run at normal exit) commits what is pending. Safe to call from
// any thread.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens (creating) the store. A damaged store (not a database, or failing
    // its integrity check) gives up every row it still can to a new store; a
    // foreign one (another table layout, a folder) starts a new store. Either
    // is first moved aside under a name of its own (".corrupt", ".corrupt.2",
    // ...), with a log line. A link in the store's place is never followed:
    // it is moved aside (".link") and a new store started. A store that is
    // only busy or unreachable is left as it is (false). A good store is
    // copied to its backup (".bak") when opened and when closed; a damaged or
    // foreign one starts from that backup, its readable rows adding the keys
    // the backup lacks.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();
    // The open store's file; empty when none is open.
    static std::filesystem::path File();

    // A value stored with another type reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits pending writes; false (and they stay pending) when it can't.
    static bool Save();
};

}  // namespace engine
