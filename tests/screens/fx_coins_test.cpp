// The coin and experience fly: flight timing, the input lock, one-off flights.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"
#include "screens/effects/CoinFly.h"
#include "screens/effects/CoinsEmitterFX.h"

namespace {

using engine::GameObject;

// The tests start a flight, step the clock and read the shared input lock to see when the flight
// holds the screen. With default settings coin 0 leaves at 1.0 s, the others follow 0.1 s apart,
// each flies 0.6 s, and input returns one second after the last landing. Sample times sit just
// before and just after these moments.
class CoinsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        GameObject::Create(Quenbrook::Managers::SoundsManger::kObjectName)
            ->AddComponent<Quenbrook::Managers::SoundsManger>();
        lock = &UtilityCanvas::CreateSceneObject();
        canvas = engine::ui::UICanvas::CreateRoot("Canvas", 10);
    }
    // An emitter built inactive, its fields set, then switched on (as a scene does).
    CoinsEmitterFX& Emitter(bool withFx, bool xp = false) {
        auto* root = Element("Emitter", canvas);
        root->SetActive(false);
        auto* coin = Element("Coin", root, {}, {60, 60});
        coin->AddComponent<engine::ui::Image>();
        coin->SetActive(false);
        auto* from = Element("From", canvas, {0, -500}, {1, 1});
        auto* to = Element("To", canvas, {300, 800}, {1, 1});
        shown = Element("Glow", canvas);
        auto& e = root->AddComponent<CoinsEmitterFX>();
        e.isXP = xp;
        e.coinTemplate = coin;
        e.from = from;
        e.to = to;
        e.showHideObjects = {shown};
        if (withFx) {
            engine::render::ParticleSettings s;
            // Off at awake, so a playing burst later in the test can only have been started by the
            // flight.
            s.playOnAwake = false;
            s.bursts = {{0, 4}};
            fx = &Element("Burst", to)->AddComponent<engine::render::ParticleSystem>(s);
            e.destinationFX = fx;
        }
        // The fields must be complete by now: switching on prepares the coin pool and hides the
        // glow, and the tests check both before any frame has run.
        root->SetActive(true);
        return e;
    }
    int ActiveCoins(const CoinsEmitterFX& e) const {
        int n = 0;
        // An empty handle counts as zero, so a destroyed coin is simply not active.
        for (auto& c : e.coins) n += c && c->activeSelf();
        return n;
    }
    static double Now() { return engine::Time::timeAsDouble; }
    // Runs whole frames until the clock reaches start + t, so repeated calls with one start do not
    // add up rounding errors. The 1e-9 keeps a rounding error in the sum from costing an extra
    // frame.
    static void Until(double start, double t) {
        while (engine::Time::timeAsDouble < start + t - 1e-9) Frames(1);
    }

    UtilityCanvas* lock = nullptr;
    GameObject* canvas = nullptr;
    GameObject* shown = nullptr;
    engine::render::ParticleSystem* fx = nullptr;
};

TEST_F(CoinsTest, DefaultFlightLandsByTwoAndAHalfAndFreesInputAtThreeAndAHalf) {
    auto& e = Emitter(true);
    ASSERT_EQ(e.coins.size(), 10u);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(e.destinationFXExists);
    const double t0 = Now();
    e.EmitCoins();
    EXPECT_TRUE(lock->IsInputBlocked());
    EXPECT_TRUE(shown->activeSelf());
    Until(t0, 0.98);
    EXPECT_EQ(ActiveCoins(e), 0);
    Until(t0, 1.04);
    EXPECT_EQ(ActiveCoins(e), 1);  // coin 0 left at 1.0 s
    Until(t0, 1.64);
    EXPECT_FALSE(e.coins[0]->activeSelf());  // and landed 0.6 s later
    EXPECT_TRUE(fx->isPlaying());
    // Coin 9 leaves at 1.0 + 9 * 0.1 = 1.9 s and lands at 2.5 s, so it is still in the air here.
    Until(t0, 2.48);
    EXPECT_TRUE(e.coins[9]->activeSelf());
    Until(t0, 2.54);
    EXPECT_EQ(ActiveCoins(e), 0);
    const auto end = e.to->transform().position();
    EXPECT_NEAR(e.coins[9]->transform().position().x, end.x, 1e-3);
    EXPECT_NEAR(e.coins[9]->transform().position().y, end.y, 1e-3);
    Until(t0, 3.45);
    EXPECT_TRUE(lock->IsInputBlocked());
    EXPECT_TRUE(shown->activeSelf());
    Until(t0, 3.55);
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_FALSE(shown->activeSelf());

    // The pool is reused: the next flight moves the same coins back to the start.
    e.EmitCoins();
    // Coin 0 leaves at 1.0 s and coin 1 at 1.1 s, so exactly one coin is out.
    Seconds(1.05);
    EXPECT_EQ(e.coins.size(), 10u);
    EXPECT_EQ(ActiveCoins(e), 1);
}

TEST_F(CoinsTest, WithoutABurstTheCoinsStillFlyAndInputReturns) {
    auto& e = Emitter(false);
    EXPECT_FALSE(e.destinationFXExists);
    e.emitDelay = 0;
    e.EmitCoins();
    // Without the delay the last coin lands at 0.9 + 0.6 = 1.5 s and the lock ends at 2.5 s.
    Seconds(2.6);
    EXPECT_EQ(ActiveCoins(e), 0);
    EXPECT_FALSE(lock->IsInputBlocked());
}

TEST_F(CoinsTest, AnXpEmitterFliesByItselfWhenEnabled) {
    auto& e = Emitter(false, true);
    Seconds(0.25);
    EXPECT_FALSE(e.isFlying());
    Seconds(0.1);
    EXPECT_TRUE(e.isFlying());
    EXPECT_TRUE(lock->IsInputBlocked());
}

TEST_F(CoinsTest, NoCoinsNoLockAndADestroyedFlightGivesInputBack) {
    auto& empty = Emitter(false);
    // Removes the pooled coins at once, so the emitter has only empty handles when it is asked to
    // fly.
    for (auto& c : empty.coins) engine::DestroyImmediate(c.get());
    empty.EmitCoins();
    EXPECT_FALSE(lock->IsInputBlocked());

    auto& e = Emitter(false);
    e.EmitCoins();
    EXPECT_TRUE(lock->IsInputBlocked());
    Seconds(1.2);
    // Input would normally return at 3.5 s; being free just after 1.2 s shows that destroying the
    // emitter releases the lock.
    engine::Destroy(&e.gameObject());
    Frames(1);
    EXPECT_FALSE(lock->IsInputBlocked());
}

TEST_F(CoinsTest, CoinFlyPaysOnArrivalAndCleansUp) {
    int arrived = 0;
    auto* e = CoinFly::Play({0, -300}, {240, 880}, 5, [&] { ++arrived; });
    ASSERT_NE(e, nullptr);
    // The flight destroys its own root, so a handle is kept that can be tested after the raw
    // pointer has gone stale.
    engine::ObjectHandle<GameObject> root(&e->gameObject());
    EXPECT_TRUE(lock->IsInputBlocked());
    // Landing time of the last of five coins: the delay, four gaps of 0.1 s, then 0.6 s in the
    // air. The callback runs once for the whole flight, not once per coin.
    const double last = CoinFlyOptions{}.emitDelay + 0.1 * 4 + 0.6;
    Seconds(last - 0.05);
    EXPECT_EQ(arrived, 0);
    Seconds(0.1);
    EXPECT_EQ(arrived, 1);
    Seconds(1.1);
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_FALSE(root);
    EXPECT_EQ(arrived, 1);

    // Nothing to fly: paid at once, nothing left behind.
    EXPECT_EQ(CoinFly::Play({0, 0}, {1, 1}, 0, [&] { ++arrived; }), nullptr);
    EXPECT_EQ(CoinFly::Play(nullptr, canvas, 3, [&] { ++arrived; }), nullptr);
    // One payment from the real flight plus one from each of the two calls that had nothing to
    // fly.
    EXPECT_EQ(arrived, 3);
    EXPECT_FALSE(lock->IsInputBlocked());
}

}  // namespace
