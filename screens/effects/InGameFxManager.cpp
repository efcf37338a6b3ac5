/*
 * Builds two hidden particle effects under a canvas and replays them by switching their objects
 * on. Each burst plays on awake and has a component beside it that switches the object off when
 * the particles stop, so a play needs no timer or clean-up. The current manager sits in a static
 * handle that Awake sets and OnDestroy clears.
 */
#include "screens/effects/InGameFxManager.h"

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Builders.h"
#include "engine/ui/UICanvas.h"
#include "screens/effects/DisabledOnParticleSystemStop.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::render::ParticleSystem;

// A one-shot burst on `go` that switches `go` off when its last particle dies.
ParticleSystem& Burst(GameObject* go, int count, float speed, float size, Color a, Color b, float life) {
    engine::render::ParticleSettings s;
    s.duration = 0.2f;
    s.looping = false;
    s.playOnAwake = true;
    s.bursts = {{0, count}};
    // Lifetime, speed and size spread below the given maximum: the level burst's life of 1.2 gives
    // 0.84 to 1.2 s, and its speed of 900 gives 450 to 900 with a downward gravity of 540.
    s.lifetimeMin = life * 0.7f;
    s.lifetimeMax = life;
    s.speedMin = speed * 0.5f;
    s.speedMax = speed;
    s.gravity = {0, -speed * 0.6f};
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.endSizeOverLife = 0.3f;
    s.startColor = a;
    s.startColorAlt = b;
    s.additive = true;
    auto& ps = go->AddComponent<ParticleSystem>(s);
    go->AddComponent<DisabledOnParticleSystemStop>().objectToDisable = go;
    return ps;
}

}  // namespace

InGameFxManager* InGameFxManager::Instance() {
    return _instance.get();
}

void InGameFxManager::Awake() {
    _instance = this;
}

void InGameFxManager::OnDestroy() {
    // A newer manager may have taken the slot by now, so only the current holder clears it.
    if (_instance.get() == this) _instance.reset();
}

InGameFxManager& InGameFxManager::BuildForScene(GameObject* canvasRoot) {
    auto* root = engine::ui::UICanvas::CreateElement(kObjectName, &canvasRoot->transform(), {}, {10, 10});
    auto& mgr = root->AddComponent<InGameFxManager>();

    auto* level =
        engine::ui::UICanvas::CreateElement("LevelIncrementFx", &root->transform(), {0, 200}, {10, 10});
    // Switched off before the burst is added, so that play-on-awake does not set it off while the
    // scene is being built.
    level->SetActive(false);
    Burst(level, 60, 900, 46, Color::FromHex(0xFFD54A), Color::FromHex(0xFFF3B0), 1.2f);
    mgr.levelIncrementFx = level;

    auto* disabled = engine::ui::UICanvas::CreateElement("DisabledFx", &root->transform(), {}, {10, 10});
    disabled->SetActive(false);
    auto& lock = engine::ui::MakeIcon("LockIcon", disabled, {0, 0}, 90, engine::art::IconId::Lock,
                                      Color{1, 0.35f, 0.3f, 1});
    // The icon lies over the element the player pressed and must not take its clicks.
    lock.SetRaycastTarget(false);
    Burst(disabled, 18, 320, 22, Color{0.85f, 0.85f, 0.85f, 1}, Color{1, 0.5f, 0.45f, 1}, 0.7f);
    auto& follow = disabled->AddComponent<engine::ui::ParentConstraint>();
    follow.rotationAxis = false;
    mgr.disabledFx = disabled;
    mgr.disabledFxParentConstraint = &follow;
    return mgr;
}

void InGameFxManager::PlayLevelIncrementFx() {
    if (auto* fx = levelIncrementFx.get()) fx->SetActive(true);
}

void InGameFxManager::PlayDisabledFx(GameObject* go) {
    if (auto* c = disabledFxParentConstraint.get(); c && go) {
        c->constraintActive = false;
        const engine::ui::ConstraintSource source(&go->transform(), 1);
        // Slot 0 is filled once and then overwritten, so the effect follows the latest target
        // alone and sources do not pile up.
        if (c->sourceCount() == 0)
            c->AddSource(source);
        else
            c->SetSource(0, source);
        c->constraintActive = true;
    }
    if (auto* fx = disabledFx.get()) {
        // Already showing on another target: start over on the new one.
        if (fx->activeSelf()) fx->SetActive(false);
        fx->SetActive(true);
    }
}
