#include "framework/RatingManager.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace Ostrakit::ReviewModule {

void RatingManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RatingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

long RatingManager::VersionNumber(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
    return value;
}

void RatingManager::UpdateSessionCount() {
    auto& data = Quenbrook::Utilites::GameData::Instance();
    data.sessionCount += 1;
    if (data.ratingDone && VersionNumber(data.defualtVersion) < VersionNumber(QUENBROOK_VERSION)) {
        data.defualtVersion = QUENBROOK_VERSION;
        data.ratingDone = false;
    }
    Quenbrook::Managers::PlayerPrefManager::Set();
}

}  // namespace Ostrakit::ReviewModule
