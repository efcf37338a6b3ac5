#pragma once
// Runs the record loaders once per process (from the boot) and offers the
// developer's full reset.
namespace Quenbrook::Utilites {

class GameProgress {
public:
    // "NewDCSetting", "Setting", "EventSettings", "Player Rewards", in that
    // order; a loader that fails is logged and the next one still runs. Then
    // isGameWon, isGameStarted and isMenu are cleared.
    void InitPlayerPref();
    // Deletes every key of the store and every file directly inside the data
    // folder, loads again (first-run values), then ClearPlayerPref().
    void Clear();
    // Deletes every file directly inside the data folder; subfolders stay.
    void ClearPersistanceData();
    // Resets a few settings in memory; saves nothing.
    void ClearPlayerPref();
};

}  // namespace Quenbrook::Utilites
