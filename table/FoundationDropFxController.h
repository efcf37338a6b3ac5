#pragma once
// A burst of particles in the suit's colour over a foundation slot when a card
// lands there. The rules call it through IFoundationDropFx (the context's
// drop-effect service, which this component becomes while it lives).
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "rules/context/IFoundationDropFx.h"

namespace engine::render {
class ParticleSystem;
}

class FoundationDropFxController : public engine::Component, public Quenbrook::Interfaces::IFoundationDropFx {
public:
    enum class Suit { Heart = 0, Diamond = 1, Spade = 2, Club = 3 };

    static FoundationDropFxController* Instance() { return instance_.get(); }
    // Builds the four slot effects under `parent`, at the foundation slots of the table.
    static FoundationDropFxController& Create(engine::Transform& parent);

    // Particle systems of slots 1..4; each sits two levels below its effect's root object.
    std::array<engine::render::ParticleSystem*, 4> slotParticle{};
    // Plays the drop sound; unset: SoundsManger.PlayFoundationDropSound of the scene.
    std::function<void()> onDropSound;
    std::array<Suit, 4> slotSuit{Suit::Diamond, Suit::Diamond, Suit::Diamond, Suit::Diamond};

    void ActivateParticleSlot(int particleSlot) override;
    // The suit index is the effect's own (Suit); other values leave the slot as it was.
    void UpdateSlot(int slotNumber, int suit) override;
    void SetAsLastSibling() override;
    void PlayFoundationDropSound() override;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::ObjectHandle<FoundationDropFxController> instance_;
};
