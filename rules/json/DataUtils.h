#pragma once
// Validates deck records, converts the valid ones into deck lines, records
// their allowances (and calendar dates) in GameData, and writes and reads the
// deck files of the data folder, each under its lock.
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rules/json/Deck.h"

namespace Quenbrook::Utilites::JSON {

class DataUtils {
public:
    // Modes of CreateDecks.
    static constexpr int REGULAR = 1;  // also the tutorial and test lists
    static constexpr int DAILY = 2;
    static constexpr int EVENT = 3;

    // The file text of every valid deck, lines joined by "\n" (none after the
    // last). The mode's allowance lists (and, daily, the date library) are
    // replaced and its record saved only when at least one deck is valid; a
    // list without one leaves them as they were and gives the empty text.
    std::string CreateDecks(const std::vector<Models::JSON::Deck>& data, int mode);
    // `deck`: the comma-joined lower-case codes. Reports the first problem only.
    bool ValidateDeck(const std::string& deck, int index);
    static std::vector<std::string> ConvertToList(const Models::JSON::Deck& deck);
    static std::string CreateUniqueId(const Models::JSON::Deck& deck);
    static std::string ConvertDeck(const std::vector<std::string>& deck);
    static std::string ConvertSingleCard(const std::string& card, int id);
    static std::string AssignRank(char rank);
    static std::string AssignSuit(char suit);
    static std::map<std::string, int> GetValidator();
    void ReportErrors(const std::string& log, int index, const std::string& configuration,
                      const std::string& card);

    // Writers: the file becomes `config` + "\n" (atomic replace). An empty
    // config is refused (false) so a list with no valid deck never wipes the file.
    bool UpdateConfigFile(const std::string& config);
    bool UpdateDailyConfigFile(const std::string& config);
    bool UpdateTutorialConfigFile(const std::string& config);
    bool UpdateTestConfigFile(const std::string& config);
    // `name` (an event title + ".txt") must name a file directly in the data folder.
    bool UpdateEventConfigFile(const std::string& config, const std::string& name);

    // Readers: the whole file, nothing when it is missing, unreadable or a
    // link (never followed). A writer replaces a link (its target is left
    // alone) and moves a folder in the file's place aside.
    std::optional<std::string> ReadConfigFile();
    std::optional<std::string> ReadDCConfigFile();
    std::optional<std::string> ReadTutorialConfigFile();
    std::optional<std::string> ReadTestConfigFile();
    std::optional<std::string> ReadEventConfigFile(const std::string& name);

    // Whether the file exists in the data folder; any failure counts as no.
    bool CheckFile(const std::string& filename);
    // Whether the deck file is a file of its own (not a link) holding at
    // least one whole deal; an empty, binary or folder-typed one does not.
    bool HoldsDeal(const std::string& filename);

    // A built-in list shipped as Resources()/decks/<name>.json ("g_config", ...).
    static std::optional<std::vector<Models::JSON::Deck>> ReadBuiltInList(const std::string& name);

    // The instance the deal sources read through (the deck-list download's).
    static DataUtils& Shared();

    static inline const std::string kRegularFile = "g_config.txt";
    static inline const std::string kDailyFile = "dc_config.txt";
    static inline const std::string kTutorialFile = "t_config.txt";
    static inline const std::string kTestFile = "test_config.txt";

private:
    bool Write(std::mutex& lock, const std::string& name, const std::string& config);
    std::optional<std::string> Read(std::mutex& lock, const std::string& name);

    std::mutex file_lock;
    std::mutex dc_file_lock;
    std::mutex test_file_lock;
};

}  // namespace Quenbrook::Utilites::JSON
