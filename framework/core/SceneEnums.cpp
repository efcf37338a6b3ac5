/*
 * Translates scene values to names and back, with ToString as the one name table that
 * ParseSceneEnum searches.
 */
#include "framework/core/SceneEnums.h"

#include "engine/core/SceneManager.h"

namespace Ostrakit::SceneManager {

std::string_view ToString(SceneEnum value) {
    switch (value) {
        case SceneEnum::None:
            return "None";
        case SceneEnum::Splash:
            return "Splash";
        case SceneEnum::GamePlay:
            return "GamePlay";
    }
    return "None";
}

std::optional<SceneEnum> ParseSceneEnum(std::string_view sceneName) {
    // A new enumerator has to join this list too, or its name parses to nothing.
    for (SceneEnum v : {SceneEnum::None, SceneEnum::Splash, SceneEnum::GamePlay})
        if (engine::SceneManager::SameName(ToString(v), sceneName)) return v;
    return std::nullopt;
}

}  // namespace Ostrakit::SceneManager
