#pragma once
// All game sound: one-shot clips on a round-robin pool of 20 sources (each
// play fades the source used ten plays earlier, so about ten one-shots sound
// at once), one looping clip on its own source, the rising foundation-drop
// streak and fades. The player's sound setting (GameData.isSoundSet) is
// tested here at play time; callers never test it.
//
// One per scene on the object "Sounds Manager". It creates its 21 sources on
// Awake when the scene has not assigned them, and registers itself as the
// rules' sound player.
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "rules/context/ISoundPlayer.h"
#include "screens/SoundSettings.h"

namespace Quenbrook::Managers {

class SoundsManger : public engine::Component, public Interfaces::ISoundPlayer {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;
    using Source = std::shared_ptr<engine::audio::AudioSource>;

    static constexpr const char* kObjectName = "Sounds Manager";
    static constexpr int kPoolSize = 20;
    static constexpr float kFadeSeconds = 0.25f;

    // The most recently created live instance; else the component on "Sounds Manager",
    // then kept. Null when the scene has none.
    static SoundsManger* instance();

    // audioSource1 .. audioSource20 are audioSources[0] .. [19].
    std::array<Source, kPoolSize> audioSources{};
    Source audioSourceLooping;
    // Next pool position, 0..19.
    int audioCurrentIndex = 0;
    // The pending loop start.
    engine::Coroutine loopSoundRoutine;

    // 1-based, as the pool is numbered (1..20); null outside.
    const Source& audioSource(int number) const;

    void Awake() override;
    void OnDestroy() override;

    // PlayAudioClip(clip) after `delay` seconds (0: next frame).
    void PlaySound(const Clip& clip, float delay = 0);
    // One-shot on the next pool source; nothing when the sound setting is off.
    void PlayAudioClip(const Clip& clip);
    // Loops the clip on the looping source after `delay` seconds, when the sound setting
    // is on then. A pending loop start is replaced.
    void PlayLoopSound(const Clip& clip, float delay = 0);
    // Cancels a pending loop start; a looping clip ends at the end of its current pass.
    void StopLoopingSound();

    // The streak step; nothing while ViewManager.allowFlip is off (auto-complete).
    void PlayFoundationDropSound();
    void resetConsecutiveFoundationDrop();

    // Fade on each of the 20 pool sources.
    void StopAllOneShotAudio();
    // Fade on every source of every sound manager of the loaded scenes.
    void StopAllSounds();
    // Volume ramps to 0 over 0.25 s of game time, then the source stops and gets back its
    // resting volume: 1, or 0.5 when auto-complete runs as the fade starts.
    void FadeAudio(const Source& source);

    // ISoundPlayer (the rules' calls).
    void PlayCardPlaced() override;
    void PlayHint() override;

private:
    static inline engine::ObjectHandle<SoundsManger> _instance;
};

}  // namespace Quenbrook::Managers
