#pragma once
// The key-value preference store: one SQLite table of key, integer or text.
// Reads see unsaved writes; Save() commits them durably in one transaction.
// Close() (also run at normal exit) commits what is pending.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens (creating) the store; an unreadable file is moved aside and a new
    // store started, so a corrupt store never stops the game.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace engine
