#pragma once
// Flips its target object on and off (bound to a button).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ToggleImage : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> target;

    void toggleimage();
};
