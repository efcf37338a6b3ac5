/*
 * Builds a throwaway emitter for one flight: a root object with start and end markers, a coin
 * template, a landing burst and a CoinsEmitterFX wired to them. The root is activated once the
 * wiring is complete, and then the flight is started. When the emitter reports the end of the
 * flight, the root is destroyed and its children go with it. The overload taking objects finds
 * their centres and forwards to the one taking points.
 */
#include "screens/effects/CoinFly.h"

#include <string>

#include "engine/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Builders.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "screens/effects/CoinsEmitterFX.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Looked up by name and reused, so flights share one canvas. A finished flight removes its own
// root, not the canvas.
GameObject* FlyCanvas() {
    if (auto* c = GameObject::Find(CoinFly::kCanvasName)) return c;
    return engine::ui::UICanvas::CreateRoot(CoinFly::kCanvasName, CoinFly::kSortingOrder);
}

engine::render::ParticleSettings Sparkles(bool xp) {
    engine::render::ParticleSettings s;
    s.duration = 0.1f;
    s.looping = false;
    // The emitter plays the burst when a coin lands, so it must neither start by itself nor loop.
    s.playOnAwake = false;
    s.bursts = {{0, 14}};
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.55f;
    s.speedMin = 180;
    s.speedMax = 420;
    s.sizeMin = 14;
    s.sizeMax = 30;
    s.endSizeOverLife = 0.2f;
    s.startColor = xp ? Color::FromHex(0x9FE8FF) : Color::FromHex(0xFFD54A);
    s.startColorAlt = Color::FromHex(0xFFFBE6);
    s.additive = true;
    return s;
}

}  // namespace

CoinsEmitterFX* CoinFly::Play(Vector2 from, Vector2 to, int count, std::function<void()> onArrive,
                              CoinFlyOptions options) {
    if (count < 1) {
        // The callback still runs, inside this call, so a payout that waits for it is not lost
        // when there is nothing to fly.
        if (onArrive) onArrive();
        return nullptr;
    }
    GameObject* canvas = FlyCanvas();
    // Built inactive so the emitter wakes with its fields set.
    auto* root = engine::ui::UICanvas::CreateElement("CoinFly", &canvas->transform(), {}, {10, 10});
    root->SetActive(false);
    auto* start = engine::ui::UICanvas::CreateElement("From", &root->transform(), from, {1, 1});
    auto* end = engine::ui::UICanvas::CreateElement("To", &root->transform(), to, {1, 1});

    auto* tpl = engine::ui::UICanvas::CreateElement(options.xp ? "XP" : "Coin", &root->transform(), from,
                                                    {options.coinSize, options.coinSize});
    auto& img = tpl->AddComponent<engine::ui::Image>();
    img.SetSprite(engine::ui::IconSprite(options.xp ? engine::art::IconId::Star : engine::art::IconId::Coin,
                                         static_cast<int>(options.coinSize)));
    img.SetRaycastTarget(false);
    // The template is a pattern to clone and does not fly itself.
    tpl->SetActive(false);

    // A child of the end marker, so the sparkles appear where the coins land.
    auto* burst = engine::ui::UICanvas::CreateElement("Burst", &end->transform(), {}, {1, 1});
    auto& fx = burst->AddComponent<engine::render::ParticleSystem>(Sparkles(options.xp));

    auto& emitter = root->AddComponent<CoinsEmitterFX>();
    emitter.isXP = false;  // a one-off flight starts by the call below, not by enabling
    emitter.coinTemplate = tpl;
    emitter.from = start;
    emitter.to = end;
    emitter.destinationFX = &fx;
    emitter.numberOfCoins = count;
    emitter.emitDelay = options.emitDelay;
    emitter.onLastCoinLanded = std::move(onArrive);
    engine::ObjectHandle<GameObject> self(root);
    // Called after the release delay that follows the last landing, so onArrive has already run by
    // then. The handle covers a root that was destroyed earlier by other means.
    emitter.onFlightEnded = [self] { engine::Destroy(self.get()); };
    // Must come after the fields above: setup clones `count` coins from the template and places
    // them at `from`.
    root->SetActive(true);
    emitter.EmitCoins();
    // The emitter is destroyed with its root when the flight ends, so callers must not keep this
    // pointer.
    return &emitter;
}

CoinsEmitterFX* CoinFly::Play(GameObject* from, GameObject* to, int count, std::function<void()> onArrive,
                              CoinFlyOptions options) {
    if (!from || !to) {
        if (onArrive) onArrive();
        return nullptr;
    }
    // UI objects use the centre of their rectangle, which can differ from their position; others
    // use the position.
    auto centre = [](GameObject& go) {
        if (auto* rt = go.GetComponent<engine::ui::RectTransform>()) return rt->worldCenter();
        return go.transform().position().xy();
    };
    return Play(centre(*from), centre(*to), count, std::move(onArrive), options);
}
