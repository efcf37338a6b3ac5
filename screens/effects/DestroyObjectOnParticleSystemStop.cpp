/*
 * Awake adds a handler to the onStopped of the particle system on the same object, after any
 * handler already set there; when the system stops, objectToDestroy is destroyed if it still
 * exists.
 */
#include "screens/effects/DestroyObjectOnParticleSystemStop.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void DestroyObjectOnParticleSystemStop::Awake() {
    auto* ps = GetComponent<engine::render::ParticleSystem>();
    if (!ps) return;
    engine::ObjectHandle<DestroyObjectOnParticleSystemStop> self(this);
    ps->onStopped = [self, before = ps->onStopped] {
        if (before) before();
        if (auto* c = self.get()) c->OnParticleSystemStopped();
    };
}

void DestroyObjectOnParticleSystemStop::OnParticleSystemStopped() {
    if (auto* go = objectToDestroy.get()) engine::Destroy(go);
}
