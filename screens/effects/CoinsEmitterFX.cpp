/*
 * Flies a pool of cloned coins from one point to another and locks input meanwhile. EmitCoins
 * takes the lock, shows the extra objects, plays the sound and schedules one staggered tween per
 * coin. Landings end in Landed; the last one runs onLastCoinLanded and schedules the release.
 * UnBlockAllInputs then frees the lock and reports the end of the flight. holdsLock_ lets
 * OnDestroy free the lock if the object dies in mid-flight, and flying_ keeps the end from being
 * reported twice.
 */
#include "screens/effects/CoinsEmitterFX.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"

void CoinsEmitterFX::Awake() {
    Setup();
}

void CoinsEmitterFX::Start() {
    Setup();
}

// Called from Awake, Start and EmitCoins. The canvas lookup is repeated until it succeeds, while
// the rest runs once. Without a template it returns before setting setUp_, so a template assigned
// later is still picked up.
void CoinsEmitterFX::Setup() {
    if (!utilityCanvas) utilityCanvas = UtilityCanvas::instance();
    if (setUp_ || !coinTemplate) return;
    setUp_ = true;
    GenerateCoinPool();
    for (auto& o : showHideObjects)
        if (auto* go = o.get(); go && go->activeSelf()) go->SetActive(false);
    destinationFXExists = static_cast<bool>(destinationFX);
    if (auto* fx = destinationFX.get()) fx->Stop(true);
}

void CoinsEmitterFX::GenerateCoinPool() {
    if (isCoinPoolGenerated) return;
    auto* tpl = coinTemplate.get();
    if (!tpl) return;
    const engine::Vector3 start = from ? from->transform().position() : transform().position();
    for (int i = 0; i < numberOfCoins; ++i) {
        // Clones are children of this object and are destroyed with it.
        auto* coin = engine::Instantiate(*tpl, &transform());
        coin->SetName(tpl->name() + " " + std::to_string(i));
        coin->transform().SetPosition(start);
        coin->SetActive(false);
        coins.emplace_back(coin);
    }
    isCoinPoolGenerated = true;
}

void CoinsEmitterFX::OnEnable() {
    // XP emitters start by being enabled; others wait for a call to EmitCoins.
    if (isXP) EnableCoins();
}

void CoinsEmitterFX::OnDestroy() {
    // Coins die with this object and land no more: the lock must not outlive the flight.
    if (!holdsLock_) return;
    holdsLock_ = false;
    if (auto* lock = utilityCanvas.get()) lock->UnBlockAllInputs();
}

void CoinsEmitterFX::EnableCoins() {
    Invoke("EmitCoins", 0.3f, [this] { EmitCoins(); });
}

void CoinsEmitterFX::RestartEmitter() {
    if (auto* sounds = Quenbrook::Managers::SoundsManger::instance())
        sounds->PlayAudioClip(Quenbrook::Utilites::SoundSettings::Instance().menu);
    // Switching off and on runs OnEnable again, which starts a new flight when isXP is set.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void CoinsEmitterFX::EmitCoins() {
    Setup();
    // Destroyed coins go first: AnimateCoins uses the pointers unchecked and takes the final index
    // as the last coin.
    std::erase_if(coins, [](const auto& c) { return !c; });
    if (coins.empty() || !from || !to) {
        // Nothing would land, so nothing would give input back.
        spdlog::warn("CoinsEmitterFX '{}': no coins or no path, no flight", gameObject().name());
        return;
    }
    // Without a canvas the coins still fly, but input stays open.
    if (auto* lock = utilityCanvas.get()) {
        lock->BlockAllInputs();
        holdsLock_ = true;
    }
    flying_ = true;
    ShowObjects();
    PlayCoinSounds();
    AnimateCoins();
}

void CoinsEmitterFX::ShowObjects() {
    for (auto& o : showHideObjects)
        if (auto* go = o.get(); go && !go->activeSelf()) go->SetActive(true);
}

void CoinsEmitterFX::HideObjects() {
    for (auto& o : showHideObjects)
        if (auto* go = o.get(); go && go->activeSelf()) go->SetActive(false);
}

void CoinsEmitterFX::PlayCoinSounds() {
    if (auto* sounds = Quenbrook::Managers::SoundsManger::instance())
        sounds->PlayAudioClip(Quenbrook::Utilites::SoundSettings::Instance().collectCoins);
}

void CoinsEmitterFX::AnimateCoins() {
    const engine::Vector3 start = from->transform().position();
    const engine::Vector3 end = to->transform().position();
    engine::ObjectHandle<CoinsEmitterFX> self(this);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        auto* coin = coins[i].get();
        const bool last = i + 1 == coins.size();
        engine::ObjectHandle<engine::GameObject> c(coin);
        // A zero-length move used as a delayed placement: a reused coin still lies at the
        // destination of its former flight. Coin 0 leaves after emitDelay, coin 3 after emitDelay
        // plus three spacings.
        engine::Tweens::Move(coin->transform(), start, 0)
            .SetDelay(emitDelay + kCoinSpacing * static_cast<float>(i))
            .OnComplete([self, c, end, last] {
                auto* coin = c.get();
                if (!coin) return;
                // Created when the placement completes, so the flight begins at `start`.
                engine::Tweens::Move(coin->transform(), end, kFlightSeconds)
                    .SetEase(engine::Ease::InBounce)
                    .OnStart([self, c] {
                        auto* e = self.get();
                        if (!e) return;
                        if (auto* fx = e->destinationFX.get()) fx->Stop();
                        // Coins become visible as they leave, so those still waiting are not seen
                        // piled up at the start.
                        if (auto* go = c.get()) go->SetActive(true);
                    })
                    .OnComplete([self, c, last] {
                        if (auto* e = self.get()) e->Landed(c.get(), last);
                    });
            });
    }
}

// Runs once per landing coin and plays the burst each time. `coin` may be null if it was destroyed
// on the way.
void CoinsEmitterFX::Landed(engine::GameObject* coin, bool last) {
    if (auto* fx = destinationFX.get()) {
        if (!fx->gameObject().activeSelf()) fx->gameObject().SetActive(true);
        fx->Play();
    }
    // Hidden, not destroyed, so the next flight can use it again.
    if (coin) coin->SetActive(false);
    // Coins leave in index order and share one flight time, so the last index is the last to land.
    if (!last) return;
    // Runs before the release is scheduled, so the receiver can update while this flight still
    // holds the lock.
    if (onLastCoinLanded) onLastCoinLanded();
    Invoke("UnBlockAllInputs", kReleaseSeconds, [this] { UnBlockAllInputs(); });
    Invoke("HideObjects", kReleaseSeconds, [this] { HideObjects(); });
}

void CoinsEmitterFX::UnBlockAllInputs() {
    if (auto* lock = utilityCanvas.get()) lock->UnBlockAllInputs();
    holdsLock_ = false;
    if (!flying_) return;
    // Cleared before the callback, which may start another flight or destroy this object. Nothing
    // may touch members after that call.
    flying_ = false;
    if (onFlightEnded) onFlightEnded();
}
