#pragma once
// The floating label that rises and fades when the score changes. Each
// enabling of its object runs one rise: up to (0, 100) over 0.8 s while its
// text fades out (ease-in quad); at the end the label's parent is hidden and
// the text made opaque again. Disabling puts it back at (0, 0). What shows the
// parent again is up to the caller.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

class ScoreChangeValueAnimator : public engine::Component {
public:
    static constexpr float kRiseSeconds = 0.8f;
    static constexpr float kRiseHeight = 100;

    engine::ObjectHandle<engine::GameObject> thisObject;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
