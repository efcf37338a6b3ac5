#pragma once
// One XP bar and its percentage text. The fill is a rectangle whose right
// inset shows the missing part: 300 empty, 0 full, 300 - 3 p for p percent
// (above 100 the fill grows past the bar). When a win has crossed the level
// threshold (LevelController raised the level already) the bar fills to the
// top and the level texts follow when that fill ends.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ExpBarFillAnimator : public engine::Component {
public:
    static constexpr float NoFillRightValue = 300;
    static constexpr float CompleteFillRightValue = 0;

    // Target fill in percent; not clamped.
    float newExpPercentage = 0;
    // Without a level-up, jump to the target instead of animating.
    bool instantUpdate = false;
    // Duration of every bar and text animation.
    float updateDuration = 1.5f;
    engine::ObjectHandle<engine::ui::RectTransform> barFillTransform;
    engine::ObjectHandle<engine::ui::Text> expText;
    // A fill-to-the-top animation is running.
    bool isExpBarUpdating = false;

    // Hooks the scene's HUD sets: TopHUDController.EnablePopupTopHUD (shows the
    // XP top bar) and InGameFxManager.PlayLevelIncrementFx. Unset: skipped.
    std::function<void()> enablePopupTopHUD;
    std::function<void()> playLevelIncrementFx;

    // Text "0%", target := the level's present percentage, fill to it.
    void UpdateBarOnStart();
    void UpdateExpBarOnStart();
    // The chain after a win: top bar, then a fill to the target, or with a
    // level-up a fill to the top, 1.5 s hold, jump to the remainder and a
    // count-up of the text from 0%. Safe to run on another component: it ends
    // quietly when this bar is destroyed.
    engine::Routine UpdateExpBar();
    // One fill and text animation; `toMax` fills to the top.
    engine::Routine UpdateExpBarAndText(bool toMax, bool isStart);
    // Waits for the latest fill to end (the fill to the top, when started by
    // it), then effect, sound and level texts. A fill started meanwhile (the
    // count-up after the hold) does not hold the texts back.
    engine::Routine UpdateValues();
    void InstantUpdateExpBarAndText();
    // Sets the fill's right inset.
    void UpdateExpFill(float value);
    // The floor of `value` followed by "%".
    void UpdateExpText(float value);
    static float ConvertPercentageToRightValue(float percentage);

    // The fill's present right inset (NoFillRightValue without a fill).
    float CurrentRight() const;
    static void SetRight(engine::ui::RectTransform& rt, float right);

private:
    // Steps 4 and 5 of a bar animation toward `target` percent.
    void StartTweens(float target, bool clearsUpdating);

    int fillsStarted_ = 0;  // fills that clear isExpBarUpdating, started / ended
    int fillsEnded_ = 0;
};
