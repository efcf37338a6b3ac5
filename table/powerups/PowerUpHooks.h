#pragma once
// What the power-ups ask of pieces outside the table: the rewarded video, the
// HUD's lock of its buttons and of input, the HUD message and sound. The scene
// (or a test) may set each hook; an unset hook takes the default written next
// to it.
#include <functional>
#include <string>

namespace Quenbrook::Utilites {

struct PowerUpHooks {
    // HUDController.rewardCallBack := onReward, then the ads facade's
    // ShowRewarded. onReward must run only when the video pays.
    // Unset: no video; nothing is paid and nothing runs.
    static inline std::function<void(std::function<void()> onReward)> ShowRewardedVideo;
    // HUDController.VisibleButtonsAction(visible, visible). Unset: the scene's
    // HUD when it has one, else the input lock and the power-up buttons directly.
    static inline std::function<void(bool visible)> VisibleButtonsAction;
    // The HUD's message text, faded in over 2 s and out over 4 s. Unset: the scene's HUD.
    static inline std::function<void(const std::string& text)> ShowMessage;
    // A clip of the sound settings by member name ("newGame", "deckSuffled",
    // "cardDraw") after `delay` seconds. Unset: the scene's sound manager.
    static inline std::function<void(const std::string& clip, float delay)> PlaySound;

    static void Reset() {
        ShowRewardedVideo = nullptr;
        VisibleButtonsAction = nullptr;
        ShowMessage = nullptr;
        PlaySound = nullptr;
    }

    // The calls with their defaults.
    static void LockHud(bool visible);
    static void Message(const std::string& text);
    static void Sound(const std::string& clip, float delay = 0);
};

}  // namespace Quenbrook::Utilites
