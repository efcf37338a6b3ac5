/*
 * Carries deck records to deck files and back to text. CreateDecks flattens each record to card
 * codes, has ValidateDeck check them, turns the good ones into lines and stores their allowances
 * in GameData; the caller then passes the text to an Update method, which goes through Write. The
 * Read methods and HoldsDeal take the same mutex as the writer of that file. A deck's line number
 * ties its file line, allowance entries and dates together, so all of them must keep one order.
 */
#include "rules/json/DataUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "rules/utilities/SolutionParser.h"

namespace Quenbrook::Utilites::JSON {

using Models::JSON::Deck;

namespace {

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so a deck
// without cards counts as 1 in ValidateDeck, not 0.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(',', start);
        parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) return parts;
        start = pos + 1;
    }
}

std::string RemoveDashes(std::string text) {
    std::erase(text, '-');
    return text;
}

}  // namespace

// Flattens the piles in PilesInOrder order, T1 to T7 and then Waste. A card's place in this list
// becomes its id in ConvertDeck, so changing the order changes the deal.
std::vector<std::string> DataUtils::ConvertToList(const Deck& deck) {
    std::vector<std::string> codes;
    for (const Deck::Pile* pile : deck.PilesInOrder())
        for (std::string code : pile->cards) {
            // The codes are lowered because the validator keys and AssignRank and AssignSuit know
            // lower-case letters only. The unsigned char parameter matters: tolower is undefined
            // for negative char values.
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            codes.push_back(std::move(code));
        }
    return codes;
}

// Joins the codes with commas, the form ValidateDeck splits again. Two decks get the same text
// only when their joined codes match in order.
std::string DataUtils::CreateUniqueId(const Deck& deck) {
    const auto codes = ConvertToList(deck);
    std::string joined;
    for (size_t i = 0; i < codes.size(); ++i) joined += (i ? "," : "") + codes[i];
    return joined;
}

// Sees only the first character of a code, so '1' means the ten ("10h"); the ace is written 'a'
// and becomes "1". The digits 2 to 9 pass through unchanged.
std::string DataUtils::AssignRank(char rank) {
    switch (rank) {
        case 'a':
            return "1";
        case '1':
            return "10";
        case 'j':
            return "11";
        case 'q':
            return "12";
        case 'k':
            return "13";
        default:
            return std::string(1, rank);
    }
}

// Hearts, clubs and spades are 1, 2 and 3. Diamonds have no case of their own: 'd' falls to the
// default "0", as does an unknown letter.
std::string DataUtils::AssignSuit(char suit) {
    switch (suit) {
        case 'h':
            return "1";
        case 'c':
            return "2";
        case 's':
            return "3";
        default:
            return "0";
    }
}

// Builds "id:rank:suit:0". The suit is the third character when there is one, since only the ten
// has a two-character rank: "10h" with id 5 gives "5:10:1:0" and "kd" with id 1 gives "1:13:0:0".
// A code too short to hold a suit gets suit 0, and an empty one an empty rank.
std::string DataUtils::ConvertSingleCard(const std::string& card, int id) {
    if (card.size() < 2) return std::to_string(id) + ":" + (card.empty() ? "" : AssignRank(card[0])) + ":0:0";
    char suit = card.size() >= 3 ? card[2] : card[1];
    return std::to_string(id) + ":" + AssignRank(card[0]) + ":" + AssignSuit(suit) + ":0";
}

// Ids start at 1 and cards are joined by "*": "ah" and "10s" give "1:1:1:0*2:10:3:0".
std::string DataUtils::ConvertDeck(const std::vector<std::string>& deck) {
    std::string line;
    for (size_t i = 0; i < deck.size(); ++i) {
        if (i) line += "*";
        line += ConvertSingleCard(deck[i], static_cast<int>(i) + 1);
    }
    return line;
}

// The keys are the 52 legal codes, 13 ranks by 4 suits, each with the value 0. ValidateDeck uses
// the keys only.
std::map<std::string, int> DataUtils::GetValidator() {
    static const char* ranks[] = {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};
    std::map<std::string, int> table;
    for (const char* rank : ranks)
        for (char suit : {'d', 'h', 'c', 's'}) table[std::string(rank) + suit] = 0;
    return table;
}

void DataUtils::ReportErrors(const std::string& log, int index, const std::string& configuration,
                             const std::string& card) {
    RulesContext::Current().analytics().ReportErrorLogs(log, index, configuration, card);
}

// Three checks together prove a full pack: exactly 52 codes, each one known, none twice. The index
// goes into logs and reports only and is the record's place in the input list.
bool DataUtils::ValidateDeck(const std::string& deck, int index) {
    auto& developer = RulesContext::Current().developer();
    auto codes = SplitComma(deck);
    if (codes.size() != 52) {
        spdlog::warn("Deck count Invalid {}", index);
        developer.ShowDeveloperModeMessage("Deck count Invalid ");
        ReportErrors("Invalid Number of Cards", index, deck, "Card Count: " + std::to_string(codes.size()));
        return false;
    }
    // The validator table as positions, counted in a flat array.
    static const auto positions = [] {
        // Built once, on the first call. Each legal code gets a number from 0 to 51 in the map's
        // sorted order; the number has no meaning beyond being a distinct slot in the array of
        // counts below.
        std::map<std::string, int, std::less<>> index;
        int next = 0;
        for (const auto& entry : GetValidator()) index[entry.first] = next++;
        return index;
    }();
    std::array<int, 52> counts{};
    for (const auto& code : codes) {
        auto it = positions.find(code);
        if (it == positions.end()) {
            spdlog::warn("Invalid Card in deck");
            developer.ShowDeveloperModeMessage("Invalid Card in deck");
            ReportErrors("Invalid Cards", index, deck, "Invalid Card:" + code);
            return false;
        }
        // The count is raised before the test, so the second copy of a card gives 2 and ends the
        // check there.
        const int count = ++counts[it->second];
        if (count > 1) {
            const std::string text = "Duplicates " + code + " " + std::to_string(count);
            spdlog::warn("Duplicates{}", index);
            spdlog::warn("{}", text);
            developer.ShowDeveloperModeMessage(text);
            ReportErrors("Duplicate Cards", index, deck, "Multiple: " + code);
            return false;
        }
    }
    return true;
}

std::string DataUtils::CreateDecks(const std::vector<Deck>& data, int mode) {
    if (mode != REGULAR && mode != DAILY && mode != EVENT) return "";
    std::vector<int> hints, undos, rewardHints, rewardUndos;
    std::vector<CalendarDates> dates;
    std::string text;
    int line = 0;
    for (size_t index = 0; index < data.size(); ++index) {
        const Deck& deck = data[index];
        if (!ValidateDeck(CreateUniqueId(deck), static_cast<int>(index))) continue;
        text += ConvertDeck(ConvertToList(deck)) + "\n";
        hints.push_back(deck.Hints);
        undos.push_back(deck.Undo);
        rewardHints.push_back(deck.Reward_Hints);
        rewardUndos.push_back(deck.Reward_Undo);
        // Dates are stored without dashes because DailySolutionAsset::listIndex strips them from
        // the date it looks for. Several dates may share one line.
        if (mode == DAILY)
            for (const auto& date : deck.Date) dates.emplace_back(RemoveDashes(date), line);
        ++line;
    }
    if (line == 0) {
        spdlog::error("Deck list of mode {} holds no valid deck; the allowances are kept", mode);
        return "";
    }

    // The lists are replaced only after the whole loop, so a failed list cannot leave them half
    // filled. The deck file is not touched here: the caller must write the returned text, or the
    // new allowances would stand beside the old lines.
    auto& game = GameData::Instance();
    if (mode == REGULAR) {
        game.hintsCount = std::move(hints);
        game.undoCount = std::move(undos);
        game.Rew_Hints = std::move(rewardHints);
        game.Rew_Undo = std::move(rewardUndos);
        Managers::PlayerPrefManager::Set();
    } else if (mode == DAILY) {
        game.DhintsCount = std::move(hints);
        game.DundoCount = std::move(undos);
        game.DRew_Hints = std::move(rewardHints);
        game.DRew_Undo = std::move(rewardUndos);
        game.DateLibrary = std::move(dates);
        Managers::PlayerPrefManager::SetDC();
    } else {
        game.EhintsCount = std::move(hints);
        game.EundoCount = std::move(undos);
        game.ERhintsCount = std::move(rewardHints);
        game.ERundoCount = std::move(rewardUndos);
        Managers::PlayerPrefManager::SetEventData();
    }
    // Drops the last line break, which Write adds back. At least one line was added, so the text
    // is not empty.
    text.pop_back();
    return text;
}

// The text and name are checked before the lock is taken, so a refused call leaves the disk alone.
// The folder is made on demand, and the state of the path is examined under the same lock as the
// write.
bool DataUtils::Write(std::mutex& lock, const std::string& name, const std::string& config) {
    if (config.empty()) {
        spdlog::error("Refusing to write an empty deck file \"{}\"; the old file stays", name);
        return false;
    }
    const auto folder = engine::AppFolders::DataPath();
    auto path = engine::ChildPath(folder, name);
    if (!path) {
        spdlog::error("Deck file name \"{}\" is not a plain file name", name);
        return false;
    }
    std::lock_guard guard(lock);
    engine::files::MakeFolder(folder);
    std::error_code ec;
    // symlink_status looks at the link itself; plain status would report the type of its target
    // and the link would go unnoticed.
    const auto type = std::filesystem::symlink_status(*path, ec).type();
    if (type == std::filesystem::file_type::symlink) {
        spdlog::warn("Deck file {} is a link; replaced by a file, its target left alone", path->string());
    } else if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
        const auto aside = engine::files::UniqueSibling(*path, ".corrupt");
        std::filesystem::rename(*path, aside, ec);
        spdlog::warn("Deck file {} is not a file; moved aside as {}", path->string(), aside.string());
    }
    // The closing line break is what DealSource::Count relies on: without it the last deal would
    // not be counted.
    return engine::files::WriteAll(*path, config + "\n");
}

std::optional<std::string> DataUtils::Read(std::mutex& lock, const std::string& name) {
    auto path = engine::ChildPath(engine::AppFolders::DataPath(), name);
    if (!path) {
        spdlog::error("Deck file name \"{}\" is not a plain file name", name);
        return std::nullopt;
    }
    std::lock_guard guard(lock);
    return engine::files::ReadOwnFile(*path);
}

// A file's Update and Read methods must name the same mutex. The regular, tutorial and event files
// share file_lock; the daily and test files have their own, so they can be used while one of those
// is being written.
bool DataUtils::UpdateConfigFile(const std::string& config) {
    return Write(file_lock, kRegularFile, config);
}
bool DataUtils::UpdateDailyConfigFile(const std::string& config) {
    return Write(dc_file_lock, kDailyFile, config);
}
bool DataUtils::UpdateTutorialConfigFile(const std::string& config) {
    return Write(file_lock, kTutorialFile, config);
}
bool DataUtils::UpdateTestConfigFile(const std::string& config) {
    spdlog::info("config file in updateTestConfigFile : {}", config);
    spdlog::info("UpdateTestConfigFile called");
    return Write(test_file_lock, kTestFile, config);
}
bool DataUtils::UpdateEventConfigFile(const std::string& config, const std::string& name) {
    return Write(file_lock, name, config);
}

std::optional<std::string> DataUtils::ReadConfigFile() {
    return Read(file_lock, kRegularFile);
}
std::optional<std::string> DataUtils::ReadDCConfigFile() {
    return Read(dc_file_lock, kDailyFile);
}
std::optional<std::string> DataUtils::ReadTutorialConfigFile() {
    return Read(file_lock, kTutorialFile);
}
std::optional<std::string> DataUtils::ReadTestConfigFile() {
    return Read(test_file_lock, kTestFile);
}
std::optional<std::string> DataUtils::ReadEventConfigFile(const std::string& name) {
    return Read(file_lock, name);
}

// Takes no lock, so the answer may be out of date once a writer runs.
bool DataUtils::CheckFile(const std::string& filename) {
    try {
        auto path = engine::ChildPath(engine::AppFolders::DataPath(), filename);
        return path && engine::files::Exists(*path);
    } catch (...) {
        return false;
    }
}

// The file name chooses the reader, so that the lock matches the one its writer takes; any name
// besides the daily and test files falls under file_lock.
bool DataUtils::HoldsDeal(const std::string& filename) {
    std::optional<std::string> text;
    if (filename == kDailyFile) {
        text = ReadDCConfigFile();
    } else if (filename == kTestFile) {
        text = ReadTestConfigFile();
    } else {
        text = Read(file_lock, filename);
    }
    if (!text) return false;
    const SolutionParser parser;
    std::string_view rest(*text);
    // Walks the text through a view, without copying lines. Without a further "\n", substr takes
    // all that is left and the loop ends after testing it. One good line is enough, wherever it
    // stands.
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const auto line = rest.substr(0, end);
        if (!line.empty() && parser.DealParse(line)) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    spdlog::warn("Deck file \"{}\" holds no deal", filename);
    return false;
}

// `name` comes without ".json" and is checked before it becomes part of a path. The decks returned
// are parsed but not validated; CreateDecks does that.
std::optional<std::vector<Deck>> DataUtils::ReadBuiltInList(const std::string& name) {
    if (!engine::IsSafeName(name)) return std::nullopt;
    auto text = engine::files::ReadAll(engine::AppFolders::Resources() / "decks" / (name + ".json"));
    if (!text) return std::nullopt;
    return Deck::ParseList(*text);
}

// The mutexes belong to the instance, so they keep readers and writers apart only when both use
// the same one. The static is created on first use, which C++ makes thread-safe.
DataUtils& DataUtils::Shared() {
    static DataUtils utils;
    return utils;
}

}  // namespace Quenbrook::Utilites::JSON
