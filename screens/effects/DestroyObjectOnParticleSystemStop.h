#pragma once
// Destroys objectToDestroy when the particle system on its own object stops.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DestroyObjectOnParticleSystemStop : public engine::Component {
public:
    engine::ObjectHandle<engine::GameObject> objectToDestroy;

    void Awake() override;
    // The stop handler (also callable by hand).
    void OnParticleSystemStopped();
};
