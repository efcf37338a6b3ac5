/*
 * Builds the table of game clips on first use and keeps it for later calls. Each member's key is
 * looked up in the JSON asset, and the name found there, or else the key itself, is loaded through
 * the audio system into that member. The drop streak lives in the same object, so a reset clears
 * it along with the clips.
 */
#include "screens/SoundSettings.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "rules/state/DataAsset.h"

namespace Quenbrook::Utilites {

namespace {

std::unique_ptr<SoundSettings>& Loaded() {
    static std::unique_ptr<SoundSettings> settings;
    return settings;
}

}  // namespace

// The pointers lead into this object and are valid only while it lives. Instance() fills just the
// clips listed here, so a member left out of the list would stay null.
std::vector<std::pair<std::string_view, SoundSettings::Clip*>> SoundSettings::Members() {
    return {{"cardDraw", &cardDraw},
            {"cardPlaced", &cardPlaced},
            {"deckSuffled", &deckSuffled},
            {"foundationDrop", &foundationDrop},
            {"foundationDrop2", &foundationDrop2},
            {"foundationDrop3", &foundationDrop3},
            {"foundationDrop4", &foundationDrop4},
            {"foundationDrop5", &foundationDrop5},
            {"foundationDrop6", &foundationDrop6},
            {"foundationDrop7", &foundationDrop7},
            {"foundationDrop8", &foundationDrop8},
            {"hint", &hint},
            {"undo", &undo},
            {"message", &message},
            {"gameWon", &gameWon},
            {"invalidMove", &invalidMove},
            {"menu", &menu},
            {"newGame", &newGame},
            {"autoComplete", &autoComplete},
            {"collectCoins", &collectCoins},
            {"levelUp", &levelUp},
            {"auto", &auto_},
            {"autoEndLoop", &autoEndLoop},
            {"autoDone", &autoDone},
            {"postWin", &postWin},
            {"spinningWheelStart", &spinningWheelStart},
            {"spinningWheelMidLoop", &spinningWheelMidLoop},
            {"spinningWheelEnd", &spinningWheelEnd},
            {"worldOpen", &worldOpen},
            {"spinInitiated", &spinInitiated},
            {"incrementLevel", &incrementLevel},
            {"pop", &pop}};
}

SoundSettings& SoundSettings::Instance() {
    auto& loaded = Loaded();
    if (loaded) return *loaded;
    const auto asset = DataAsset::Load(kAssetName);  // throws "Asset can't found" for a bad name
    // Filled as a local and stored only once complete, so an exception during loading leaves
    // nothing behind and the next call starts again.
    std::unique_ptr<SoundSettings> s(new SoundSettings());
    auto& audio = engine::audio::AudioSystem::Instance();
    for (auto& [key, clip] : s->Members()) {
        // For the key "hint", an entry "bell" loads "bell", while a missing entry or a number
        // loads "hint".
        std::string clipName(key);
        if (asset && asset->is_object()) {
            const auto it = asset->find(key);
            if (it != asset->end()) {
                if (it->is_string())
                    clipName = it->get<std::string>();
                else
                    spdlog::warn("\"{}\": member {} is not a clip name; \"{}\" is used", kAssetName, key,
                                 key);
            }
        }
        // LoadClip refuses names that would leave the sounds folder.
        *clip = audio.LoadClip(clipName);
    }
    loaded = std::move(s);
    return *loaded;
}

void SoundSettings::ResetForTests() {
    // References obtained from Instance() earlier dangle after this.
    Loaded().reset();
}

const SoundSettings::Clip& SoundSettings::FoundationDropClip(int step) const {
    // Holds pointers, so the returned reference is to the member and outlives this array. Steps
    // are clamped: -1 gives foundationDrop and 9 gives foundationDrop8.
    const Clip* clips[] = {&foundationDrop,  &foundationDrop2, &foundationDrop3, &foundationDrop4,
                           &foundationDrop5, &foundationDrop6, &foundationDrop7, &foundationDrop8};
    return *clips[std::clamp(step, 0, 7)];
}

}  // namespace Quenbrook::Utilites
