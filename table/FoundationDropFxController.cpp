/*
 * Builds one particle burst for each of the four foundation slots and offers them to the rules as
 * the context's drop effect. Create lays out the object tree and fills slotParticle, UpdateSlot
 * gives a slot its symbol and colours, and ActivateParticleSlot plays the burst. Callers number
 * the slots 1 to 4 while the arrays run from 0 to 3, so both methods check the range and subtract
 * one.
 */
#include "table/FoundationDropFxController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "rules/context/RulesContext.h"
#include "screens/SoundsManger.h"
#include "table/ImageSettings.h"
#include "table/TableLayout.h"

namespace {

engine::Color SuitColor(FoundationDropFxController::Suit suit) {
    using S = FoundationDropFxController::Suit;
    switch (suit) {
        case S::Heart:
            return {1.0f, 0.3f, 0.35f, 1};
        case S::Diamond:
            return {1.0f, 0.55f, 0.25f, 1};
        case S::Spade:
            return {0.55f, 0.7f, 1.0f, 1};
        case S::Club:
            return {0.45f, 1.0f, 0.6f, 1};
    }
    return engine::Color::white();
}

// Card suit (0 diamonds, 1 hearts, 2 clubs, 3 spades) of an effect suit.
int CardSuit(FoundationDropFxController::Suit suit) {
    using S = FoundationDropFxController::Suit;
    // The two numberings differ, so a plain cast would pick the wrong symbol: Heart is 0 as an
    // effect suit but 1 as a card suit, and Spade goes from 2 to 3.
    switch (suit) {
        case S::Heart:
            return 1;
        case S::Diamond:
            return 0;
        case S::Spade:
            return 3;
        case S::Club:
            return 2;
    }
    return 0;
}

}  // namespace

FoundationDropFxController& FoundationDropFxController::Create(engine::Transform& parent) {
    auto* root = engine::ui::UICanvas::CreateElement("Foundation Drop Fx", &parent, {},
                                                     engine::ui::RectTransform::kCanvasSize);
    auto& fx = root->AddComponent<FoundationDropFxController>();
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 at{Quenbrook::Table::Layout::kFoundationX[i], Quenbrook::Table::Layout::kTopRowY};
        auto* effect = engine::ui::UICanvas::CreateElement(
            "Slot " + std::to_string(i + 1), &root->transform(), at, Quenbrook::Table::Layout::kCardSize);
        // This middle level must stay. ActivateParticleSlot climbs two parents from the emitter to
        // find the slot's root, and without the holder it would reach the object that carries all
        // four slots.
        auto* holder = engine::ui::UICanvas::CreateElement("Particles", &effect->transform());
        auto* emitter = engine::ui::UICanvas::CreateElement("Emitter", &holder->transform());
        engine::render::ParticleSettings s;
        s.duration = 0.6f;
        s.playOnAwake = false;
        s.bursts = {{0.0f, 26}};
        s.lifetimeMin = 0.45f;
        s.lifetimeMax = 0.8f;
        s.speedMin = 180;
        s.speedMax = 420;
        s.spawnRadius = 30;
        s.gravity = {0, -500};
        s.sizeMin = 14;
        s.sizeMax = 30;
        s.spinMin = -180;
        s.spinMax = 180;
        s.endSizeOverLife = 0.3f;
        s.stopAction = engine::render::StopAction::None;
        auto& particles = emitter->AddComponent<engine::render::ParticleSystem>(s);
        // A finished burst hides its own slot. The pointer is captured by value because the loop
        // variable is gone by the time this runs.
        particles.onStopped = [effect] { effect->SetActive(false); };
        fx.slotParticle[static_cast<size_t>(i)] = &particles;
        effect->SetActive(false);
    }
    // Runs after the loop because UpdateSlot skips a slot whose particle system is not set. It
    // gives each slot a sprite and colours even if a burst plays before a suit is chosen.
    for (int i = 1; i <= 4; ++i) fx.UpdateSlot(i, static_cast<int>(Suit::Diamond));
    return fx;
}

void FoundationDropFxController::Awake() {
    instance_ = this;
    auto& context = Quenbrook::RulesContext::Current();
    // Taken only when vacant, so a service registered earlier stays in use; OnDestroy likewise
    // clears the entry only if it is this object.
    if (!context.dropFxService) context.dropFxService = this;
}

void FoundationDropFxController::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
    auto& context = Quenbrook::RulesContext::Current();
    if (context.dropFxService == this) context.dropFxService = nullptr;
}

void FoundationDropFxController::ActivateParticleSlot(int particleSlot) {
    if (particleSlot < 1 || particleSlot > 4) return;
    auto* particles = slotParticle[static_cast<size_t>(particleSlot - 1)];
    if (!particles) return;
    engine::GameObject* root =
        particles->gameObject().parent() ? particles->gameObject().parent()->parent() : nullptr;
    if (!root) return;
    // Switching off first gives a fresh activation even while an earlier burst is showing. Play
    // comes last because the root is inactive between bursts.
    root->SetActive(false);
    root->SetActive(true);
    particles->Play();
}

void FoundationDropFxController::UpdateSlot(int slotNumber, int suit) {
    // Checked before the cast, so slotSuit cannot take a value outside Suit.
    if (slotNumber < 1 || slotNumber > 4 || suit < 0 || suit > 3) return;
    auto* particles = slotParticle[static_cast<size_t>(slotNumber - 1)];
    if (!particles) return;
    const auto chosen = static_cast<Suit>(suit);
    slotSuit[static_cast<size_t>(slotNumber - 1)] = chosen;
    particles->sprite = Quenbrook::Utilites::ImageSettings::Instance().SuitSymbol(CardSuit(chosen));
    particles->settings.startColor = SuitColor(chosen);
    particles->settings.startColorAlt = engine::Color::white();
}

void FoundationDropFxController::SetAsLastSibling() {
    transform().SetAsLastSibling();
}

void FoundationDropFxController::PlayFoundationDropSound() {
    if (onDropSound)
        onDropSound();
    else if (auto* sounds = Quenbrook::Managers::SoundsManger::instance())
        sounds->PlayFoundationDropSound();
}
