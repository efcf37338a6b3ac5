/*
 * Emits, moves and draws short-lived particles. Play rewinds the cycle if needed and runs a
 * zero-length step; after that Update feeds frame time to Simulate, which ages the living
 * particles, spawns new ones from bursts and the rate, and finally checks whether the system is
 * done. Stop, Clear and Simulate share that check, so the callback and stop action have one place
 * to run. Drawing reads the particles without changing them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine::render {

namespace {

bool BurstBefore(const ParticleBurst& a, const ParticleBurst& b) {
    return a.time < b.time;
}

}  // namespace

const Sprite& ParticleSystem::SoftDot() {
    static const Sprite dot = [] {
        constexpr int n = 32;
        std::vector<std::uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1.0f - d);
                // Smoothstep softens both the centre and the rim: at 0.75 of the radius a linear
                // 0.25 becomes about 0.16.
                a = a * a * (3 - 2 * a);
                std::uint8_t* p = &px[(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(Color::ToByte(a));
            }
        return Sprite(Texture::FromPixels(n, n, px.data(), "particle-dot"));
    }();
    return dot;
}

float ParticleSystem::Rand(float lo, float hi) {
    // An empty or reversed range gives lo and draws nothing from the generator, so setting a range
    // to a fixed value also shifts the random sequence of a seeded system.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::Awake() {
    attached_ = true;
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play();
}

Component* ParticleSystem::CloneTo(GameObject& target) const {
    return &target.AddComponent<ParticleSystem>(*this);
}

Affine2D ParticleSystem::EmitterMatrix() const {
    // Before Awake the transform isn't touched, which lets a system without an object be simulated
    // by hand around the origin.
    return attached_ ? transform().localToWorldMatrix() : Affine2D::Identity();
}

void ParticleSystem::Play() {
    // Playing again while still emitting keeps the place in the cycle. After Stop the cycle starts
    // over, even if old particles are still alive.
    if (!playing_ || !emitting_) {
        cycleTime_ = 0;
        rateCarry_ = 0;
        nextBurst_ = 0;
    }
    // Simulate walks the bursts with one forward index and halts at the first that isn't due, so
    // they must be in time order. Bursts edited during play aren't sorted until the next Play.
    std::stable_sort(settings.bursts.begin(), settings.bursts.end(), BurstBefore);
    playing_ = true;
    emitting_ = true;
    // Bursts at time 0 fire at once.
    Simulate(0.0f);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    // With particles still alive this does nothing yet; the Simulate call that removes the last
    // one finishes the stop.
    FinishIfDone();
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) FinishIfDone();
}

void ParticleSystem::Emit(int n) {
    Affine2D m = EmitterMatrix();
    for (int i = 0; i < n; ++i) Spawn(m);
}

void ParticleSystem::Spawn(const Affine2D& emitterToWorld) {
    // At the limit new particles are dropped, not queued, and the burst or rate that asked for
    // them still counts as served.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Particle p;
    float angle = (settings.direction + Rand(-0.5f, 0.5f) * settings.spread) * Mathf::Deg2Rad;
    float speed = Rand(settings.speedMin, settings.speedMax);
    Vector2 dir{std::cos(angle), std::sin(angle)};
    p.velocity = dir * speed;
    if (settings.spawnRadius > 0) {
        float a = Rand(0, 2 * Mathf::PI);
        // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
        // radius, the circle holding a quarter of the disc. Without it they would crowd the
        // centre.
        float r = settings.spawnRadius * std::sqrt(Rand(0, 1));
        p.position = {r * std::cos(a), r * std::sin(a)};
    }
    // World particles are converted once, at birth, so later movement of the emitter doesn't drag
    // them along. Local ones are converted at each draw instead.
    if (settings.space == SimulationSpace::World) {
        p.position = emitterToWorld.MultiplyPoint(p.position);
        p.velocity = emitterToWorld.MultiplyVector(p.velocity);
    }
    // The floor keeps the division by lifetime in DrawWith finite.
    p.lifetime = std::max(1e-3f, Rand(settings.lifetimeMin, settings.lifetimeMax));
    p.size = Rand(settings.sizeMin, settings.sizeMax);
    if (settings.sizeStep > 0) {
        const float step = settings.sizeStep;
        // The nearest multiple inside [sizeMin, sizeMax] where there is one.
        const float lo = std::ceil(settings.sizeMin / step) * step;
        const float hi = std::floor(settings.sizeMax / step) * step;
        // Sizes 10 to 25 with step 8 allow 16 and 24, so 11 rounds to 8 and is clamped to 16. A
        // range of 17 to 23 holds no multiple (lo 24, hi 16) and the size stays unrounded.
        if (lo <= hi) p.size = std::clamp(std::round(p.size / step) * step, lo, hi);
    }
    p.rotation = Rand(settings.rotationMin, settings.rotationMax);
    p.spin = Rand(settings.spinMin, settings.spinMax);
    p.color = Color::Lerp(settings.startColor, settings.startColorAlt, Rand(0, 1));
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(0.0f, dt);
    // Age and move what exists first, so a particle born this step starts at age 0.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        Affine2D m = EmitterMatrix();
        // A minimum length makes each pass of the loop use up time; a looping cycle of zero length
        // would never end.
        double duration = std::max(1e-3f, settings.duration);
        double remaining = dt;
        // Lets a step of zero seconds run one pass, which Play relies on for bursts at time 0.
        bool first = true;
        // Walk the step cycle by cycle so bursts and the rate stay exact across cycle ends.
        while ((remaining > 0.0f || first) && emitting_) {
            first = false;
            // With duration 1, cycleTime_ 0.9 and a step of 0.3, the first pass covers 0.1 up to
            // the cycle end and the next one covers 0.2 of the new cycle.
            bool reachesEnd = remaining >= duration - cycleTime_;
            double end = reachesEnd ? duration : cycleTime_ + remaining;
            double step = end - cycleTime_;
            while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= end + 1e-6) {
                for (int i = 0; i < settings.bursts[nextBurst_].count; ++i) Spawn(m);
                ++nextBurst_;
            }
            // In double, with a little slack, so 30/s at 60 fps emits exactly every other frame.
            rateCarry_ += static_cast<double>(settings.rateOverTime) * step;
            double whole = std::floor(rateCarry_ + 1e-4);
            for (int i = 0; i < static_cast<int>(whole); ++i) Spawn(m);
            // The slack may leave a tiny debt: a carry of 0.99995 emits one particle and becomes
            // -0.00005, which the next step pays back, so the average rate holds.
            rateCarry_ -= whole;
            cycleTime_ = end;
            remaining = reachesEnd ? remaining - step : 0.0;
            if (cycleTime_ >= duration) {
                if (settings.looping) {
                    cycleTime_ = 0;
                    nextBurst_ = 0;
                    // A burst at 0 belongs to the next cycle's start: fire it now.
                    while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= 0.0f) {
                        for (int i = 0; i < settings.bursts[nextBurst_].count; ++i) Spawn(m);
                        ++nextBurst_;
                    }
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    if (!playing_ || emitting_ || !particles_.empty()) return;
    // Cleared before the callback, so a Stop or Clear made from inside onStopped returns early
    // above and doesn't run it again.
    playing_ = false;
    if (onStopped) onStopped();
    if (!attached_) return;
    switch (settings.stopAction) {
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            Destroy(&gameObject());
            break;
        case StopAction::None:
            break;
    }
}

void ParticleSystem::Update() {
    // Particles from Emit keep moving even when the system isn't playing.
    if (!playing_ && particles_.empty()) return;
    Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    App::MarkDirty();
}

void ParticleSystem::Draw(ui::DrawContext& ctx) {
    DrawWith(ctx.renderer, EmitterMatrix(), ctx.alpha);
}

void ParticleSystem::DrawWith(Renderer& renderer, const Affine2D& emitterToWorld, float alpha) const {
    if (particles_.empty() || alpha <= 0.0f) return;
    const Sprite& picture = sprite.IsValid() ? sprite : SoftDot();
    bool local = settings.space == SimulationSpace::Local;
    // Local particles take the emitter's scale and rotation too.
    float scale = 1.0f, turn = 0.0f;
    if (local) {
        // Particles are drawn square, so uneven scaling is reduced to its geometric mean: 2 by 8
        // gives 4. The absolute value keeps a mirrored emitter's size positive.
        scale = std::sqrt(std::fabs(emitterToWorld.Determinant()));
        turn = std::atan2(emitterToWorld.b, emitterToWorld.a) * Mathf::Rad2Deg;
    }
    // The renderer is shared with other drawing, so its blend mode is put back after the loop.
    BlendMode before = renderer.GetBlendMode();
    if (settings.additive) renderer.SetBlendMode(BlendMode::Additive);
    for (const Particle& p : particles_) {
        float life = Mathf::Clamp01(p.age / p.lifetime);
        Color tint = Color::Lerp(settings.startTint, settings.endTint, life);
        Color c = p.color * tint;
        c.a *= alpha;
        if (c.a <= 0.0f) continue;
        float size =
            p.size * Mathf::LerpUnclamped(settings.startSizeOverLife, settings.endSizeOverLife, life) * scale;
        if (size <= 0.0f) continue;
        Vector2 at = local ? emitterToWorld.MultiplyPoint(p.position) : p.position;
        renderer.DrawSprite(picture, at, {size, size}, p.rotation + turn, 1.0f, 1.0f, c);
    }
    renderer.SetBlendMode(before);
}

}  // namespace engine::render
