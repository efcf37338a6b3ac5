/*
 * Hooks onStopped of the particle system on its own object and switches objectToDisable off when
 * it fires.
 */
#include "screens/effects/DisabledOnParticleSystemStop.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void DisabledOnParticleSystemStop::Awake() {
    auto* ps = GetComponent<engine::render::ParticleSystem>();
    if (!ps) return;
    engine::ObjectHandle<DisabledOnParticleSystemStop> self(this);
    // The earlier handler is kept and run first, so several components can listen to one system.
    ps->onStopped = [self, before = ps->onStopped] {
        if (before) before();
        if (auto* c = self.get()) c->OnParticleSystemStopped();
    };
}

void DisabledOnParticleSystemStop::OnParticleSystemStopped() {
    if (auto* go = objectToDisable.get()) go->SetActive(false);
}
