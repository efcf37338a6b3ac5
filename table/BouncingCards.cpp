/*
 * Schedules the cards of each wave on enable and builds each one when its delay has run out.
 * OnEnable loads the suit pictures before scheduling, since Spawn hands them to the face and the
 * trail. A card is a fixed holder at its slot with an animated body inside, so the clips can start
 * from zero whatever the slot. Cards stay in `spawned` after their clip ends, until OnDisable
 * destroys them.
 */
#include "table/BouncingCards.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UICanvas.h"
#include "rules/state/GameData.h"
#include "table/ImageSettings.h"
#include "table/TableLayout.h"

namespace {

using engine::render::AnimationClip;
using engine::render::AnimationCurve;
using engine::render::AnimProperty;

// A card thrown sideways that bounces along the bottom of the table.
AnimationClip Bounce(const std::string& name, float side, float reach) {
    // Four hops of 0.75 s fill the 3 s. The first rises to 150 and falls to the floor at -1500;
    // the later ones peak at floor + 700 / (b + 1), about -1150, -1267 and -1325. Each hop ends at
    // the time and height where the next begins, so the path has no gap.
    AnimationClip clip;
    clip.name = name;
    clip.Curve(AnimProperty::PositionX, AnimationCurve{{0, 0}, {3.0f, side * reach}});
    AnimationCurve y;
    const float floor = -1500;
    for (int b = 0; b < 4; ++b) {
        float t0 = 0.75f * static_cast<float>(b);
        y.AddKey(t0, b == 0 ? 0.0f : floor);
        y.AddKey(t0 + 0.35f, b == 0 ? 150.0f : floor + 700.0f / static_cast<float>(b + 1));
        y.AddKey(t0 + 0.75f, floor);
    }
    clip.Curve(AnimProperty::PositionY, y);
    // One and a half turns over the clip, with the sign opposite to the sideways travel.
    clip.Curve(AnimProperty::Rotation, AnimationCurve{{0, 0}, {3.0f, -side * 540}});
    return clip;
}

}  // namespace

// CardSuit numbers the suits differently from the face pictures (Spade is 1 here but 3 there), so
// suits are matched by name and must not be cast.
const engine::render::Sprite* BouncingCards::MaterialOf(CardSuit suit) const {
    switch (suit) {
        case CardSuit::Diamonds:
            return &diamond;
        case CardSuit::Spade:
            return &spade;
        case CardSuit::Heart:
            return &heart;
        case CardSuit::Club:
            return &club;
    }
    return nullptr;
}

void BouncingCards::OnEnable() {
    transform().SetAsLastSibling();
    auto& settings = Quenbrook::Utilites::ImageSettings::Instance();
    textureSet = TextureSetFor(Quenbrook::Utilites::GameData::Instance().visualCardFacesSet);
    // Card suits: 0 diamonds, 1 hearts, 2 clubs, 3 spades.
    diamond = settings.Face(textureSet, 1, 0, false);
    heart = settings.Face(textureSet, 1, 1, false);
    club = settings.Face(textureSet, 1, 2, false);
    spade = settings.Face(textureSet, 1, 3, false);
    // Waves start one second apart and the slots within a wave a quarter second apart: slot 3 of
    // the second wave comes at 1 + 0.5 = 1.5 s.
    for (size_t i = 0; i < bounceExecutionSequence.size(); ++i) {
        const auto& wave = bounceExecutionSequence[i];
        const float at = static_cast<float>(i);
        InstantiateCard(wave.slot1Sequence, at);
        InstantiateCard(wave.slot2Sequence, at + 0.25f);
        InstantiateCard(wave.slot3Sequence, at + 0.5f);
        InstantiateCard(wave.slot4Sequence, at + 0.75f);
    }
}

void BouncingCards::OnDisable() {
    // Pending spawns are cancelled first, so none adds a card after the list is cleared.
    CancelInvoke();
    for (auto* go : spawned) engine::Destroy(go);
    spawned.clear();
}

void BouncingCards::InstantiateCard(int slotNumber, float waitTime) {
    // Static, so the names of pending calls stay distinct even between two instances.
    static int counter = 0;
    Invoke("Spawn" + std::to_string(counter++), waitTime, [this, slotNumber] { Spawn(slotNumber); });
}

void BouncingCards::Spawn(int slotNumber) {
    // A number outside 1 to 4 still spawns a card, but at the zero point and without a face.
    const bool known = slotNumber >= 1 && slotNumber <= 4;
    engine::Vector2 at = known ? slotPos[static_cast<size_t>(slotNumber - 1)] : engine::Vector2{};
    auto* card = engine::ui::UICanvas::CreateElement("Bouncing Card", &transform(), at,
                                                     Quenbrook::Table::Layout::kCardSize);
    auto* body = engine::ui::UICanvas::CreateElement("Body", &card->transform(), {},
                                                     Quenbrook::Table::Layout::kCardSize);
    auto& animator = body->AddComponent<engine::render::Animator>();
    // Slots 1 and 2 throw toward positive x, 3 and 4 toward negative; the third clip goes the
    // other way with a shorter reach.
    const float side = slotNumber <= 2 ? 1.0f : -1.0f;
    animator.AddClip(Bounce("Bounce1", side, 500));
    animator.AddClip(Bounce("Bounce2", side, 800));
    animator.AddClip(Bounce("Bounce3", -side, 350));
    auto* trail = engine::ui::UICanvas::CreateElement("Trail", &body->transform());
    engine::render::ParticleSettings s;
    s.looping = true;
    s.rateOverTime = 30;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 10;
    s.speedMax = 40;
    s.sizeMin = 40;
    s.sizeMax = 70;
    s.sizeStep = 5;
    // World space leaves the particles where they were emitted while the body moves on.
    s.space = engine::render::SimulationSpace::World;
    auto& particles = trail->AddComponent<engine::render::ParticleSystem>(s);
    if (known) {
        const auto* material = MaterialOf(targetSuitSlot[static_cast<size_t>(slotNumber - 1)]);
        particles.sprite = *material;
        auto& face = body->AddComponent<engine::ui::Image>();
        face.SetSprite(*material);
        face.SetRaycastTarget(false);
    }
    // The random speed makes the 3 s clip last between 2 and 6 s, so cards of one wave drift
    // apart.
    animator.speed = engine::Random::Range(0.5f, 1.5f);
    animator.Play("Bounce" + std::to_string(engine::Random::Range(1, 4)));
    spawned.push_back(card);
}
