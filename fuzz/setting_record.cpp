// The stored "Setting" record (the player's level, coins, name, settings),
// read back from the preference store as a start would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::OpenStore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quenbrook::Managers::PlayerPrefManager;
    engine::PlayerPrefs::SetString(PlayerPrefManager::kSetting,
                                   std::string(reinterpret_cast<const char*>(data), size));
    Quenbrook::Utilites::GameData::ResetForTests();
    PlayerPrefManager::ResetForTests();
    PlayerPrefManager::Get();
    PlayerPrefManager::Set();  // what was read writes back
    return 0;
}
