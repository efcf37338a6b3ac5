/*
 * Fills GameData from the player's saved records at boot and carries out the full reset. Loading
 * runs each record loader behind its own exception guard, then lowers three state flags in
 * GameData. The reset empties the preference store and the data folder before running that same
 * load, so the loaders work from a cleared store.
 */
#include "rules/state/GameProgress.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Quenbrook::Utilites {
namespace {

template <class F>
void Guarded(const char* what, F&& load) {
    // Only exceptions derived from std::exception stop here; one of another type would also end
    // the remaining loads.
    try {
        load();
    } catch (const std::exception& e) {
        spdlog::error("{}: {}", what, e.what());
    }
}

}  // namespace

void GameProgress::InitPlayerPref() {
    using Managers::PlayerPrefManager;
    Guarded("GetDC", [] { PlayerPrefManager::GetDC(); });
    Guarded("Get", [] { PlayerPrefManager::Get(); });
    Guarded("GetEventData", [] { PlayerPrefManager::GetEventData(); });
    Guarded("GetPlayerRewards", [] { PlayerPrefManager::GetPlayerRewards(); });
    GameData& g = GameData::Instance();
    g.isGameWon = false;
    g.isGameStarted = false;
    g.isMenu = false;
}

void GameProgress::Clear() {
    engine::PlayerPrefs::DeleteAll();
    ClearPersistanceData();
    InitPlayerPref();
    // Has to follow the load, which would otherwise overwrite these values: the first-run path
    // takes isOneCardSet from its source, while this call forces it to true.
    ClearPlayerPref();
}

void GameProgress::ClearPersistanceData() {
    const auto folder = engine::AppFolders::DataPath();
    std::error_code ec;
    // Paths are gathered first and deleted after the walk, since whether a directory iterator
    // notices changes made during iteration is unspecified.
    std::vector<std::filesystem::path> doomed;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A link is removed itself, never what it points at.
        const auto status = it->symlink_status(ec);
        if (!ec && !std::filesystem::is_directory(status)) doomed.push_back(it->path());
    }
    // A failure to open or advance ends the walk, yet the files gathered until then are still
    // deleted below.
    if (ec) spdlog::warn("ClearPersistanceData: {}: {}", folder.string(), ec.message());
    for (const auto& path : doomed) engine::files::DeleteFile(path);
}

void GameProgress::ClearPlayerPref() {
    GameData& g = GameData::Instance();
    g.isSoundSet = g.isOneCardSet = g.isAutoTapMoveSet = g.isHandSet = g.isScoreSet = g.isMoveTimeSet = true;
    g.isAutoHintSet = false;
    g.visualPlayBackgroundSet = g.visualCardBacksSet = g.levelReached = g.sessionCount = 0;
    spdlog::info("ClearPlayerPerf");
}

}  // namespace Quenbrook::Utilites
