/*
 * Steps particle systems through time and checks how many particles live, when a system stops, how
 * particles move and what they look like when drawn. Most tests own the system directly and
 * advance it with Simulate, starting emission by Play or Emit; one attaches it to game objects and
 * lets the engine clock run it. Settings are filled in before the system is built from them.
 * Drawing tests call DrawWith between BeginFrame and EndFrame and only then read pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using engine::App;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::render::ParticleBurst;
using engine::render::ParticleSettings;
using engine::render::ParticleSystem;
using engine::render::Renderer;
using engine::render::SimulationSpace;
using engine::render::StopAction;
using namespace rendertest;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Runs whole frames of kDt until `seconds`, returning the particle count after each checkpoint.
std::vector<int> CountsAt(ParticleSystem& ps, const std::vector<float>& checkpoints) {
    std::vector<int> out;
    // Time counts from this call, not from Play, so a second call on the same system runs on for
    // its full length. Checkpoints must ascend, since frames can't be taken back.
    int frame = 0;
    for (float t : checkpoints) {
        // The small margin keeps rounding in frame * kDt from adding a step: 0.5 s should be 30
        // frames even if 30 * kDt falls just short. A checkpoint of 0 runs no step and shows the
        // count straight after Play.
        while (frame * kDt < t - 1e-4f) {
            ps.Simulate(kDt);
            ++frame;
        }
        out.push_back(ps.particleCount());
    }
    return out;
}

// Equal minimum and maximum lifetimes take the chance out of the counts, and playOnAwake is off so
// that a test decides when emission starts.
ParticleSettings Base() {
    ParticleSettings s;
    s.playOnAwake = false;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    return s;
}

}  // namespace

TEST(ParticleSystem, CountsOverTimeOnAFixedStep) {
    struct Case {
        const char* name;
        ParticleSettings settings;
        std::vector<float> at;
        std::vector<int> expected;
    };
    std::vector<Case> cases;
    {
        ParticleSettings s = Base();
        s.bursts = {{0.0f, 20}};
        cases.push_back({"one burst, once", s, {0.0f, 0.25f, 0.45f, 0.55f, 2.0f}, {20, 20, 20, 0, 0}});
    }
    {
        ParticleSettings s = Base();
        s.looping = true;
        s.duration = 1.0f;
        // Longer than the last checkpoint, so no particle dies and the counts simply add up burst
        // by burst.
        s.lifetimeMin = s.lifetimeMax = 10.0f;
        s.bursts = {{0.5f, 5}, {0.0f, 5}};  // unsorted on purpose
        // Bursts at 0, 0.5, 1, 1.5, 2.
        cases.push_back({"bursts every cycle", s, {0.0f, 0.45f, 0.55f, 1.05f, 2.05f}, {5, 5, 10, 15, 25}});
    }
    {
        ParticleSettings s = Base();
        s.looping = true;
        s.rateOverTime = 30.0f;  // one every other frame
        // 0.49 falls between 29 steps (0.483 s) and 30 (0.5 s), so rounding can't shift a death by
        // a frame. With a birth every second step, the living ages are 0, 2, ... 28 steps: 15
        // particles.
        s.lifetimeMin = s.lifetimeMax = 0.49f;
        // Steady state: those born in the last 0.49 s, 15 of them.
        cases.push_back({"rate", s, {0.1f, 1.0f, 3.0f}, {3, 15, 15}});
    }
    {
        ParticleSettings s = Base();
        s.duration = 0.5f;
        s.rateOverTime = 20.0f;
        // The first particle is born after the start and so outlives the 2.0 checkpoint; the last
        // is born by 0.5 and is gone by 2.5, before 2.6.
        s.lifetimeMin = s.lifetimeMax = 2.0f;
        // Emits 10 over its half-second cycle, then no more.
        cases.push_back(
            {"rate stops with a non-looping cycle", s, {0.5f, 1.5f, 2.0f, 2.6f}, {10, 10, 10, 0}});
    }
    {
        ParticleSettings s = Base();
        s.maxParticles = 30;
        s.bursts = {{0.0f, 100}};
        cases.push_back({"capped", s, {0.0f}, {30}});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem ps(c.settings);
        ps.Play();
        EXPECT_EQ(CountsAt(ps, c.at), c.expected);
    }
}

TEST(ParticleSystem, StopsByItselfOnceAndStopPlaysOut) {
    ParticleSettings s = Base();
    s.bursts = {{0.0f, 4}};
    ParticleSystem ps(s);
    int stopped = 0;
    ps.onStopped = [&] { ++stopped; };
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    // Base() leaves the duration at its default, so this relies on that cycle, and the 0.5 s
    // particles, being over within 1.1 s.
    CountsAt(ps, {1.1f});
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(stopped, 1);
    // Runs two more seconds to show that onStopped doesn't fire again.
    CountsAt(ps, {2.0f});
    EXPECT_EQ(stopped, 1);

    // A looping system only stops when told; its particles play out first.
    ParticleSettings l = Base();
    l.looping = true;
    l.rateOverTime = 10.0f;
    ParticleSystem loop(l);
    // Both systems add to the same counter, so the expected totals below carry on from 1.
    loop.onStopped = [&] { ++stopped; };
    loop.Play();
    for (int i = 0; i < 60; ++i) loop.Simulate(kDt);
    int alive = loop.particleCount();
    EXPECT_GT(alive, 0);
    loop.Stop();
    // After a plain Stop the system still counts as playing while particles live; only emission
    // has ended.
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_FALSE(loop.isEmitting());
    loop.Simulate(kDt);
    EXPECT_LE(loop.particleCount(), alive);
    // 40 steps are 0.67 s, longer than the 0.5 s lifetime, so even a particle born just before
    // Stop is dead by the end.
    for (int i = 0; i < 40; ++i) loop.Simulate(kDt);
    EXPECT_EQ(loop.particleCount(), 0);
    EXPECT_EQ(stopped, 2);

    loop.Play();
    // Makes sure there are live particles for the clearing Stop to remove.
    loop.Emit(3);
    loop.Stop(true);  // clear: stops at once
    EXPECT_EQ(loop.particleCount(), 0);
    EXPECT_EQ(stopped, 3);
}

TEST(ParticleSystem, MovesWithVelocityAndGravity) {
    ParticleSettings s = Base();
    s.lifetimeMin = s.lifetimeMax = 5.0f;
    s.speedMin = s.speedMax = 100.0f;
    s.direction = 0.0f;
    s.spread = 0.0f;
    s.gravity = {0, -100};
    s.spinMin = s.spinMax = 90.0f;
    ParticleSystem ps(s);
    // Emit works without Play, and Simulate still moves the particle.
    ps.Emit(1);
    for (int i = 0; i < 60; ++i) ps.Simulate(kDt);
    ASSERT_EQ(ps.particleCount(), 1);
    const auto& p = ps.particles()[0];
    EXPECT_NEAR(p.position.x, 100.0f, 0.5f);
    // Half of -100 times one second squared is -50. Summing 60 discrete steps gives about -49.2 or
    // -50.8, depending on whether velocity or position is updated first, and the tolerance admits
    // both.
    EXPECT_NEAR(p.position.y, -50.0f, 1.5f);
    EXPECT_NEAR(p.rotation, 90.0f, 0.1f);
    EXPECT_NEAR(p.age, 1.0f, 1e-3f);
}

TEST(ParticleSystem, ComponentDrawsInWorldOrLocalSpaceAndDisablesWhenDone) {
    // The App is global, so the test starts from a reset one and leaves a reset one behind.
    App::Reset();
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    ParticleSettings s = Base();
    s.speedMin = s.speedMax = 0.0f;
    s.sizeMin = s.sizeMax = 60.0f;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.startTint = s.endTint = Color::white();
    s.bursts = {{0.0f, 1}};
    s.stopAction = StopAction::Disable;
    // Must be set before AddComponent, because the component fires its burst as soon as it is
    // added, at the emitter's first position.
    s.playOnAwake = true;

    GameObject* worldGo = GameObject::Create("WorldFx");
    GameObject* localGo = GameObject::Create("LocalFx");
    worldGo->transform().SetLocalPosition({200, 0, 0});
    localGo->transform().SetLocalPosition({200, 400, 0});
    s.space = SimulationSpace::World;
    auto& world = worldGo->AddComponent<ParticleSystem>(s);
    s.space = SimulationSpace::Local;
    auto& local = localGo->AddComponent<ParticleSystem>(s);
    world.sprite = engine::render::Sprite(engine::render::Texture::White());
    local.sprite = world.sprite;
    EXPECT_TRUE(world.isPlaying());  // played on enable
    EXPECT_EQ(world.particleCount(), 1);

    // The emitters move after the burst: world particles stay put, local ones follow.
    worldGo->transform().SetLocalPosition({-200, 0, 0});
    localGo->transform().SetLocalPosition({-200, 400, 0});
    r.BeginFrame(Color::black());
    // The matrix passed is that of the emitter after its move; a world-space particle must not be
    // shifted by it.
    world.DrawWith(r, worldGo->transform().localToWorldMatrix());
    local.DrawWith(r, localGo->transform().localToWorldMatrix());
    r.EndFrame();
    auto px = r.ReadPixels();
    EXPECT_TRUE(CanvasPixel(r, px.get(), {200, 0}).Near(kWhite));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-200, 0}).Near(kBlack));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {-200, 400}).Near(kWhite));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {200, 400}).Near(kBlack));

    // On the engine clock: after its particle dies the system switches its object off.
    App::RunHeadlessFor(1.1);
    // Disabling leaves the objects in existence, so these references and pointers can still be
    // asked.
    EXPECT_FALSE(world.isPlaying());
    EXPECT_FALSE(worldGo->activeSelf());
    EXPECT_FALSE(localGo->activeSelf());
    App::Reset();
}

TEST(ParticleSystem, ColourAndSizeOverLife) {
    Renderer r;
    ASSERT_TRUE(r.InitHeadless(1080, 1920));
    ParticleSettings s = Base();
    s.speedMin = s.speedMax = 0.0f;
    s.lifetimeMin = s.lifetimeMax = 1.0f;
    s.sizeMin = s.sizeMax = 100.0f;
    s.startSizeOverLife = 1.0f;
    s.endSizeOverLife = 0.0f;
    s.startTint = Color::white();
    s.endTint = Color{1, 0, 0, 0};
    ParticleSystem ps(s);
    ps.sprite = engine::render::Sprite(engine::render::Texture::White());
    ps.Emit(1);
    ps.Simulate(0.5f);  // half-way: size 50, colour (1, 0.5, 0.5) at alpha 0.5
    r.BeginFrame(Color::black());
    ps.DrawWith(r, engine::Affine2D::Identity());
    r.EndFrame();
    auto px = r.ReadPixels();
    // Over black at alpha 0.5, red gives 255 * 0.5, about 128, and the other channels 255 * 0.5 *
    // 0.5, about 64.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {0, 0}).Near({128, 64, 64, 255}, 4))
        << CanvasPixel(r, px.get(), {0, 0});
    // At size 50 the square reaches 25 from its centre, so (20, 20) is inside and (30, 0) outside,
    // though at the starting size of 100 both would be covered.
    EXPECT_TRUE(CanvasPixel(r, px.get(), {20, 20}).Near({128, 64, 64, 255}, 4));
    EXPECT_TRUE(CanvasPixel(r, px.get(), {30, 0}).Near(kBlack));  // shrunk from 100 to 50
}

TEST(ParticleSystem, SizeStepRoundsStartSizesSoAFewResizedCopiesServeABurst) {
    struct Case {
        float sizeMin, sizeMax, step;
        int minCopies, maxCopies;  // distinct resized copies of the picture at 1080 x 1920
    };
    // 40 to 70 holds 31 whole sizes, but 300 random draws may miss a few, hence a range. With step
    // 5 only seven sizes exist, so the count is exact.
    const Case cases[] = {
        {40, 70, 0, 25, 31},  // any size: a copy per whole pixel
        {40, 70, 5, 7, 7},    // 40, 45, ... 70
        {41, 44, 5, 3, 4},    // no multiple inside: sizes kept as drawn
    };
    std::vector<std::uint8_t> px(32 * 48 * 4, 200);
    const engine::render::Sprite card(engine::render::Texture::FromPixels(32, 48, px.data(), "card"));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sizeMin << "-" << c.sizeMax << " step " << c.step);
        // A new renderer for each case, so that Made() counts only the copies of this case.
        Renderer r;
        ASSERT_TRUE(r.InitHeadless(1080, 1920));
        ParticleSettings s = Base();
        s.speedMin = s.speedMax = 0.0f;
        s.sizeMin = c.sizeMin;
        s.sizeMax = c.sizeMax;
        s.sizeStep = c.step;
        // The cap also has to allow 300, or fewer particles would sample the sizes.
        s.maxParticles = 300;
        ParticleSystem ps(s);
        ps.sprite = card;
        ps.Emit(300);
        for (const auto& p : ps.particles()) {
            EXPECT_GE(p.size, c.sizeMin);
            EXPECT_LE(p.size, c.sizeMax);
            if (c.step == 5 && c.sizeMin == 40) {
                // Multiples of 5 this small are exact in a float, so comparing the remainder with
                // zero needs no tolerance.
                EXPECT_EQ(std::fmod(p.size, c.step), 0.0f) << p.size;
            }
        }
        r.BeginFrame(Color::black());
        ps.DrawWith(r, engine::Affine2D::Identity());
        r.EndFrame();
        EXPECT_GE(r.Transforms().Made(), static_cast<std::size_t>(c.minCopies));
        EXPECT_LE(r.Transforms().Made(), static_cast<std::size_t>(c.maxCopies));
    }
}
