#pragma once
// Copies parts of GameData to and from the preference store
// (engine::PlayerPrefs): four JSON records, five integer keys and the two
// texts of the unfinished match. Nothing is saved implicitly; every record
// saver writes its whole record and flushes the store. The integer setters and
// the two text savers write without flushing.
//
// Stored records are read member by member: a member of the wrong type keeps
// its default and an impossible daily date becomes today, each with a log
// line, while every readable member loads. A text that is not a JSON object
// loads nothing: every GameData field it would have set stays unchanged.
// Either way the stored text is kept in a file beside the store
// ("<key>.rejected-<hash>.txt") and the next save of that key logs that it
// replaces it. Stored counters are read into [0, kMaxStoredCounter].
#include <functional>
#include <optional>
#include <string>

#include "rules/state/DateTime.h"
#include "rules/state/PrefRecords.h"

namespace Quenbrook::Managers {

class PlayerPrefManager {
public:
    static inline const std::string kSetting = "Setting";
    static inline const std::string kEventSettings = "EventSettings";
    static inline const std::string kNewDCSetting = "NewDCSetting";
    static inline const std::string kOldDCSetting = "DCSetting";
    static inline const std::string kPlayerRewards = "Player Rewards";
    static inline const std::string kTutorialDone = "TutorialDone";
    static inline const std::string kTutorialCompleted = "TutorialCompleted";
    static inline const std::string kLevelAttempts = "LevelAttempts";
    static inline const std::string kWandUsed = "WandUsed";
    static inline const std::string kShuffleUsed = "ShuffleUsed";
    static inline const std::string kClickCard = "ClickCard";
    static inline const std::string kDataInMatch = "DataInMatch";

    // Largest value a stored counter (coins, levels, experience, ...) is read as.
    static constexpr int kMaxStoredCounter = 1'000'000'000;
    static constexpr int kMaxDeckTurns = 100000;

    // Where the first-run values come from. The remote-configuration facade
    // installs its getters at start-up; until then the in-code defaults
    // (draw one, tutorial on, QUENBROOK_VERSION) answer.
    struct FirstRunSources {
        std::function<bool()> oneCardDrawOption;   // "one_card_draw_option"
        std::function<bool()> enableTutorialMode;  // "enable_tutorial_mode"
        std::function<std::string()> appVersion;
    };
    static void SetFirstRunSources(FirstRunSources sources);
    static void ResetFirstRunSources();

    // "Setting"
    static void Set();
    static void Get();
    static void ApplyDefaultGameSettings();

    // "EventSettings"
    static void SetEventData();
    static void GetEventData();
    static void ApplyDefaultEventSettings();

    // "NewDCSetting", and the old "DCSetting"
    static void SetDC();
    static void GetDC();
    static void ApplyDefaultDCSettings();
    static void TransferFromOldVersion();

    // "Player Rewards"
    static void SetPlayerRewards();
    static void GetPlayerRewards();

    static bool GetTutorialStatus();  // absent: finished
    static void SetTutorialStatus(int status);
    static bool GetIsTutorialDeck();  // absent: no
    static void SetIsTutorialDeck(int status);
    // "TutorialCompleted" = kTutorialDealWon: the tutorial deal was won and
    // is still the deal of record; the next deal is the first regular one.
    static constexpr int kTutorialDealWon = 2;
    static bool IsTutorialDealWon();
    static int GetAttempts();  // absent: stores 0
    static void SetAttempts(int attempts);
    static int GetWandUsed();  // absent: stores 0
    static void SetWandUsed(int times);
    static int GetShuffleUsed();  // absent: stores 0
    static void SetShuffleUsed(int times);

    static void SaveDataUserClickCard(const std::string& data);
    static void SaveDataInMatch(const std::string& data);
    static std::string LoadDataUserClickCard();
    static std::string LoadDataInMatch();
    static void DeleteDataInMatch();  // "DataInMatch", then "ClickCard"

    // "yyyyMMdd", each part zero-padded.
    static std::string ConvertDatetoString(const Utilites::DateTime& date);
    // Characters 0-3 year, 4-5 month, 6-7 day, as decimal digits. Throws
    // std::invalid_argument for a short text, a non-digit or an impossible
    // date; TryConvertStringtoDate gives nothing instead.
    static Utilites::DateTime ConvertStringtoDate(const std::string& tempDate);
    static std::optional<Utilites::DateTime> TryConvertStringtoDate(const std::string& tempDate);

    // One stored record from its text, member by member (see above); nothing
    // (with a log line) when the text is not a JSON object.
    static std::optional<PrefMainData> ParseSetting(const std::string& text);
    static std::optional<PrefEventData> ParseEventSetting(const std::string& text);
    static std::optional<RecordDCData> ParseDCSetting(const std::string& text);
    static std::optional<OldPref> ParseOldSetting(const std::string& text);
    static std::optional<RecordPlayerRewards> ParseRewards(const std::string& text);

    // The compact stored texts built from GameData, as the savers store them.
    static std::string SettingText();
    static std::string EventSettingText();
    static std::string DCSettingText();
    static std::string PlayerRewardsText();

    // Test hook: forgets which keys were rejected at load.
    static void ResetForTests();
};

}  // namespace Quenbrook::Managers
