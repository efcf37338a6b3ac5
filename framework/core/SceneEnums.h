#pragma once
// The scene module's names. A value's name is the scene (or the loading
// panel's child object) it stands for.
#include <optional>
#include <string_view>

namespace Ostrakit::SceneManager {

enum class SceneEnum { None = -1, Splash = 0, GamePlay = 1 };
enum class LoadingBackgroungPanel { None = -1, Splash = 0 };
enum class LoadingSplash { None = -1, Splash = 0 };
enum class LoadingHint { None = -1, Splash = 0 };
enum class LoadingText { None = -1, Splash = 0 };

// How a scene was loaded; this engine always replaces the current scenes.
enum class LoadSceneMode { Single = 0, Additive = 1 };

std::string_view ToString(SceneEnum value);
// "None" or "Splash" for the loading panel's groups.
template <class E>
std::string_view PanelChildName(E value) {
    return static_cast<int>(value) == 0 ? "Splash" : "None";
}
// The value named like `sceneName` (ASCII case ignored, as scene names are);
// nothing for any other name.
std::optional<SceneEnum> ParseSceneEnum(std::string_view sceneName);

}  // namespace Ostrakit::SceneManager
