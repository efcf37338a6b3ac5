#pragma once
// A small particle emitter: bursts, a rate per second, lifetime, start speed
// in a cone, gravity, colour and size over life, spin, a swappable sprite, and
// world or local simulation space. Simulated on the engine clock in Update (or
// by hand with Simulate); drawn by the UI canvas traversal (IDrawable) or
// directly with DrawWith.
//
// A cycle lasts `duration` seconds; bursts fire once per cycle at their time,
// the rate emits throughout. A non-looping system stops emitting at the end of
// its cycle; once it emits no more and its last particle has died it is
// stopped: onStopped runs and the stop action applies.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Drawable.h"

namespace engine::render {

class Renderer;

enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 500;

    float rateOverTime = 0;  // particles per second
    std::vector<ParticleBurst> bursts;

    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 100.0f, speedMax = 100.0f;  // canvas units per second
    // Start direction: a cone around `direction` degrees (90 = up), `spread` wide in total.
    float direction = 90.0f;
    float spread = 360.0f;
    float spawnRadius = 0;  // particles start within this circle around the emitter
    Vector2 gravity{0, 0};  // canvas units per second squared

    float sizeMin = 20.0f, sizeMax = 20.0f;                  // canvas units
    // Start sizes are rounded to multiples of this (0: any size), so particles of a picture
    // share the few resized copies the software renderer makes of it.
    float sizeStep = 0;
    float startSizeOverLife = 1.0f, endSizeOverLife = 1.0f;  // size multipliers
    float rotationMin = 0, rotationMax = 0;                  // start angle, degrees
    float spinMin = 0, spinMax = 0;                          // degrees per second
    Color startColor{1, 1, 1, 1};
    Color startColorAlt{1, 1, 1, 1};                   // start colour is a random mix of the two
    Color startTint{1, 1, 1, 1}, endTint{1, 1, 1, 0};  // colour over life (multiplies)

    bool additive = false;  // sparks and glows add light instead of covering
    SimulationSpace space = SimulationSpace::Local;
    StopAction stopAction = StopAction::None;
};

struct Particle {
    Vector2 position;  // emitter-local or world, by the simulation space
    Vector2 velocity;
    float age = 0, lifetime = 1;
    float size = 20;
    float rotation = 0, spin = 0;
    Color color;
};

class ParticleSystem : public Component, public ui::IDrawable {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}
    ParticleSystem(const ParticleSystem& o)
        : Component(o), IDrawable(), settings(o.settings), sprite(o.sprite) {}

    ParticleSettings settings;
    // The particle picture; empty: a soft round dot.
    Sprite sprite;
    // Runs once each time the system comes to a stop (see the header comment).
    std::function<void()> onStopped;

    void Play();
    // Stops emitting; living particles play out, unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits n particles at once (also when not playing).
    void Emit(int n);
    // Advances the simulation by dt seconds (Update calls it with the frame's delta).
    void Simulate(float dt);
    void SetSeed(std::uint32_t seed) { rng_.seed(seed); }

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return static_cast<float>(cycleTime_); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    Component* CloneTo(GameObject& target) const override;

    void Draw(ui::DrawContext& ctx) override;
    // Draws with the emitter placed by `emitterToWorld` (local space) and alpha multiplied.
    void DrawWith(Renderer& renderer, const Affine2D& emitterToWorld, float alpha = 1.0f) const;

    // The default particle picture, made once.
    static const Sprite& SoftDot();

private:
    void Spawn(const Affine2D& emitterToWorld);
    void FinishIfDone();
    float Rand(float lo, float hi);
    Affine2D EmitterMatrix() const;

    std::vector<Particle> particles_;
    std::mt19937 rng_{0x5eed1234u};
    bool playing_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double rateCarry_ = 0;
    std::size_t nextBurst_ = 0;
    bool attached_ = false;
};

}  // namespace engine::render
