#pragma once
// The data asset "Game Sounds Settings": the game's 32 clips and the run-time
// foundation-drop streak. Loaded once for the run. The asset file
// (assets/Game Sounds Settings.json) maps a clip member to the name of a clip
// under sounds/; members it leaves out use the clip of their own name.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Quenbrook::Utilites {

class SoundSettings {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    static constexpr const char* kAssetName = "Game Sounds Settings";

    // The asset, loaded on first use. Throws std::runtime_error("Asset can't found")
    // only when the asset name cannot name an asset; a missing file leaves the
    // built-in clip names (with a log line), a missing clip leaves its member null.
    static SoundSettings& Instance();
    // Drops the loaded asset; the next Instance() loads it again.
    static void ResetForTests();

    // Foundation-drop streak, 0..7; never saved.
    int consecutiveFoundationDrop = 0;

    Clip cardDraw;
    Clip cardPlaced;
    Clip deckSuffled;
    Clip foundationDrop;
    Clip foundationDrop2;
    Clip foundationDrop3;
    Clip foundationDrop4;
    Clip foundationDrop5;
    Clip foundationDrop6;
    Clip foundationDrop7;
    Clip foundationDrop8;
    Clip hint;
    Clip undo;
    Clip message;
    Clip gameWon;
    Clip invalidMove;
    Clip menu;
    Clip newGame;
    Clip autoComplete;
    Clip collectCoins;
    Clip levelUp;
    Clip auto_;  // clip "auto" (a keyword in C++)
    Clip autoEndLoop;
    Clip autoDone;
    Clip postWin;
    Clip spinningWheelStart;
    Clip spinningWheelMidLoop;
    Clip spinningWheelEnd;
    Clip worldOpen;
    Clip spinInitiated;
    Clip incrementLevel;
    Clip pop;

    // Streak step 0..7: foundationDrop, foundationDrop2 .. foundationDrop8.
    const Clip& FoundationDropClip(int step) const;

    // Every clip member in declaration order with its asset key.
    std::vector<std::pair<std::string_view, Clip*>> Members();

private:
    SoundSettings() = default;
};

}  // namespace Quenbrook::Utilites
