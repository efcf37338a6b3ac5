#pragma once
// Opening and closing motion of a panel: a fade of its canvas group, a scale
// or a move of `toAnimate` from `from` to `to` when enabled, and back on Close.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

enum class UIAnimationType { Fade = 0, Scale = 1, Move = 2 };

class UIAnimations : public engine::Component {
public:
    // Its own object when empty.
    engine::ObjectHandle<engine::GameObject> toAnimate;
    UIAnimationType animationType = UIAnimationType::Scale;
    float duration = 0.3f;
    float easeInDelay = 0;
    float easeOutDelay = 0;
    engine::Ease easeInType = engine::Ease::OutBack;
    engine::Ease easeOutType = engine::Ease::InBack;
    engine::Vector3 from{0, 0, 1};
    engine::Vector3 to{1, 1, 1};
    bool ignoreTimeScale = true;
    bool disableOnClose = false;

    void OnEnable() override;
    // The opening in reverse; every active UIAnimations below closes with it.
    void Close();

private:
    engine::GameObject* Target();
    void Animate(engine::Vector3 start, engine::Vector3 end, float delay, engine::Ease ease, bool closing);
    engine::ObjectHandle<engine::GameObject> _tweenObj;
};
