#pragma once
// Switches objectToDisable off when the particle system on its own object
// stops (effect objects that are switched on again for the next play).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DisabledOnParticleSystemStop : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> objectToDisable;

    void Awake() override;
    void OnParticleSystemStopped();
};
