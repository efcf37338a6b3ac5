/*
 * Plays short tween sequences that leave the button and return it to the scale or position
 * recorded in Awake. The targets come from those recorded values, not from the current ones, so
 * repeated presses don't add up. One flag, isAnimationPlaying, is shared by the three animations:
 * a jump asked for during a zoom is dropped, not queued. The flag is cleared when the sequence
 * completes.
 */
#include "screens/effects/ButtonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
engine::Vector3 Scaled(engine::Vector2 s, float by, float z) {
    return {s.x * by, s.y * by, z};
}
}  // namespace

void ButtonAnimation::Awake() {
    // Code that moves or rescales the button after this must update the recorded fields too, or
    // the next animation brings the old values back.
    const auto s = transform().localScale();
    const auto p = transform().localPosition();
    originalSize = {s.x, s.y};
    originalYPosition = {p.x, p.y};
}

void ButtonAnimation::AnimateButtonPressed_Zoom() {
    if (isAnimationPlaying) return;
    isAnimationPlaying = true;
    auto& t = transform();
    const float z = t.localScale().z;
    // A handle, since the button may be destroyed before the sequence completes.
    engine::ObjectHandle<ButtonAnimation> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, Scaled(originalSize, buttonPressedScale, z), 0.25f)
                    .SetEase(engine::Ease::OutQuart))
        .Append(engine::Tweens::Scale(t, Scaled(originalSize, 1, z), 0.25f).SetEase(engine::Ease::OutQuart))
        .SetTarget(&gameObject())
        .OnComplete([self] {
            if (auto* b = self.get()) b->isAnimationPlaying = false;
        });
}

void ButtonAnimation::AnimateButtonPressed_Jump() {
    if (isAnimationPlaying) return;
    isAnimationPlaying = true;
    auto& t = transform();
    const float z = t.localPosition().z;
    const engine::Vector3 rest{originalYPosition.x, originalYPosition.y, z};
    // Moves a quarter of the way toward y = 0: from -800 up to -600, from 400 down to 300. A
    // button at y = 0 doesn't move.
    const engine::Vector3 up{originalYPosition.x, originalYPosition.y - 0.25f * originalYPosition.y, z};
    engine::ObjectHandle<ButtonAnimation> self(this);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMove(t, up, 0.25f).SetEase(engine::Ease::OutQuart))
        .Append(engine::Tweens::LocalMove(t, rest, 0.25f).SetEase(engine::Ease::OutQuart))
        .SetTarget(&gameObject())
        .OnComplete([self] {
            if (auto* b = self.get()) b->isAnimationPlaying = false;
        });
}

void ButtonAnimation::AnimateButtonEmphasis() {
    if (isAnimationPlaying) return;
    isAnimationPlaying = true;
    auto& t = transform();
    const float z = t.localScale().z;
    const auto big = Scaled(originalSize, buttonPressedScale, z);
    const auto rest = Scaled(originalSize, 1, z);
    engine::ObjectHandle<ButtonAnimation> self(this);
    // Four legs of 0.5 s, so other animation calls are ignored for 2 s.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, big, 0.5f))
        .Append(engine::Tweens::Scale(t, rest, 0.5f))
        .Append(engine::Tweens::Scale(t, big, 0.5f))
        .Append(engine::Tweens::Scale(t, rest, 0.5f))
        .SetTarget(&gameObject())
        .OnComplete([self] {
            if (auto* b = self.get()) b->isAnimationPlaying = false;
        });
}
