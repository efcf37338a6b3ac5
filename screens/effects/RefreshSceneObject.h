#pragma once
// 2 s after its first frame, switches its object to the opposite state and
// straight back, so the object's enable handlers run again.
#include "engine/core/Component.h"

class RefreshSceneObject : public engine::Component {
public:
    void Start() override;
};
