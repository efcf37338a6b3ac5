#pragma once
// A win effect: cards bounce out of the four foundation slots in waves, each
// with a particle trail of its suit. Runs while its object is enabled.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

class BouncingCards : public engine::Component {
public:
    enum class CardSuit { Diamonds = 0, Spade = 1, Heart = 2, Club = 3 };
    struct BouncingCardSequenceSet {
        int slot1Sequence = 1, slot2Sequence = 2, slot3Sequence = 3, slot4Sequence = 4;
    };
    static constexpr float WAIT_TIME = 1.0f;

    std::vector<BouncingCardSequenceSet> bounceExecutionSequence{{}, {}, {}};
    std::array<CardSuit, 4> targetSuitSlot{CardSuit::Diamonds, CardSuit::Spade, CardSuit::Heart,
                                           CardSuit::Club};
    std::array<engine::Vector2, 4> slotPos{engine::Vector2{-459, 581}, engine::Vector2{-302, 581},
                                           engine::Vector2{-144, 581}, engine::Vector2{13.99997f, 581}};
    // The trail picture of each suit (club, diamond, heart, spade materials) and the
    // face set their textures came from (0, 1 or 2).
    engine::render::Sprite club, diamond, heart, spade;
    int textureSet = -1;
    // Copies spawned since the last enable.
    std::vector<engine::GameObject*> spawned;

    void OnEnable() override;
    void OnDisable() override;
    // One bouncing card for slot 1..4 after waitTime seconds.
    void InstantiateCard(int slotNumber, float waitTime);
    // The textures of face set `faceSet`: 0 and 2 have their own, any other set uses set 1's.
    static int TextureSetFor(int faceSet) { return faceSet == 0 ? 0 : faceSet == 2 ? 2 : 1; }

private:
    void Spawn(int slotNumber);
    const engine::render::Sprite* MaterialOf(CardSuit suit) const;
};
