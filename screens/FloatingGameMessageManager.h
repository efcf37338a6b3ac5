#pragma once
// One speech-bubble tooltip shared by every caller: it follows a target
// element, sits 120 units above a target in the lower half of the screen or
// 120 units below one in the upper half (plus the caller's offset), points its
// tail at the target and fades away after the given time. A new show replaces
// the running one, starting again from alpha 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
class CanvasGroup;
class PositionConstraint;
class AimConstraint;
}  // namespace engine::ui

class FloatingGameMessageManager : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr float kTargetGap = 120;

    // The most recently created live manager, or null.
    static FloatingGameMessageManager* Instance();
    // The bubble on its own canvas root of `sortingOrder`, hidden, letting touches through.
    static FloatingGameMessageManager& Create(int sortingOrder);

    engine::ObjectHandle<engine::ui::Text> messageText;
    // A copy of the text that sizes the backdrop.
    engine::ObjectHandle<engine::ui::Text> messageTextBackdrop;
    // Its local y is the bubble's distance from the target.
    engine::ObjectHandle<engine::GameObject> messageOffsetObject;
    // The whole bubble; alpha 0 is hidden.
    engine::ObjectHandle<engine::ui::CanvasGroup> messageCanvasGroup;
    engine::ObjectHandle<engine::ui::PositionConstraint> messagePositionConstraint;
    engine::ObjectHandle<engine::ui::AimConstraint> messageTailAimConstraint;
    // Source 0 places the tail for a bubble below the target, source 1 for one above.
    engine::ObjectHandle<engine::ui::PositionConstraint> messageTailPositionConstraint;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Text, placement on `target`, then shown for totalDuration seconds.
    void ShowFloatingGameMessage(const std::string& message, engine::GameObject* target, float yOffset,
                                 float totalDuration);
    // Text and shown for totalDuration seconds where the bubble stands.
    void ShowFloatingGameMessage(const std::string& message, float totalDuration);
    // A running show is cancelled and the bubble hidden at once.
    void StopFloatingGameMessage();

    // Tail shift along x for a target at screen x (pixels) and a backdrop `width` units wide:
    // 0 for a target strictly within 0.15 x screenWidth of the centre or a backdrop under
    // 100 wide, else 0.4 x width toward the target's side.
    static float TailShift(float targetScreenX, float screenWidth, float width);

private:
    void SetText(const std::string& message);
    void Place(engine::GameObject& target, float yOffset);
    void AnimateVisibility(float totalDuration);
    // Screen size in pixels (the reference canvas without a renderer).
    static engine::Vector2 ScreenSize();

    static inline engine::ObjectHandle<FloatingGameMessageManager> _instance;
};
