/*
 * Sends one-shot clips around a ring of sources and loops through a source of their own. Delayed
 * starts and fades run as coroutines on this component, and the sound setting is read when a clip
 * is due, not when it is requested. Awake has to come first, since it creates missing sources and
 * makes the component reachable for the rules. The drop streak is kept in SoundSettings and so
 * does not end with this component.
 */
#include "screens/SoundsManger.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"

namespace Quenbrook::Managers {

using Utilites::GameData;
using Utilites::SoundSettings;

namespace {

bool SoundOn() {
    return GameData::Instance().isSoundSet;
}

// ViewManager.allowFlip: off while auto-complete runs.
bool AllowFlip() {
    return RulesContext::Current().allowFlip;
}

}  // namespace

SoundsManger* SoundsManger::instance() {
    // An instance already being destroyed is passed over. A failed search stores null, so the next
    // call searches again.
    if (auto* live = _instance.get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Find(kObjectName);
    auto* found = go ? go->GetComponent<SoundsManger>() : nullptr;
    _instance = found;
    return found;
}

const SoundsManger::Source& SoundsManger::audioSource(int number) const {
    // Static, so that the returned reference stays valid. Numbers 0 and 21 both yield this empty
    // source, which callers test for.
    static const Source none;
    return number >= 1 && number <= kPoolSize ? audioSources[number - 1] : none;
}

void SoundsManger::Awake() {
    _instance = this;
    auto& audio = engine::audio::AudioSystem::Instance();
    for (int k = 0; k < kPoolSize; ++k)
        if (!audioSources[k]) audioSources[k] = audio.CreateSource("audioSource" + std::to_string(k + 1));
    if (!audioSourceLooping) audioSourceLooping = audio.CreateSource("audioSourceLooping");
    RulesContext::Current().soundService = this;
}

void SoundsManger::OnDestroy() {
    auto& context = RulesContext::Current();
    // Cleared only if it is still this one; another manager may have registered itself since, and
    // the rules would lose it.
    if (context.soundService == this) context.soundService = nullptr;
}

void SoundsManger::PlaySound(const Clip& clip, float delay) {
    // The clip is captured by value because the routine runs on after the caller's reference may
    // have ended.
    StartCoroutine(engine::LambdaRoutine([this, clip, delay]() -> engine::Routine {
        co_await engine::WaitForSeconds{delay};
        PlayAudioClip(clip);
    }));
}

void SoundsManger::PlayAudioClip(const Clip& clip) {
    if (!SoundOn()) return;
    const int i = audioCurrentIndex;
    int number;  // 1-based pool source
    // The index is the zero-based slot played last: 0 plays source 2 and becomes 1, 18 plays
    // source 20 and becomes 19, and 19 wraps to source 1 and 0.
    if (i < kPoolSize - 1) {
        number = i + 2;
        audioCurrentIndex = i + 1;
    } else {
        number = 1;
        audioCurrentIndex = 0;
    }
    const Source& source = audioSource(number);
    if (source && clip) source->PlayOneShot(clip);
    // Playing source 3 fades 13, and playing 13 fades 3, half the ring away.
    FadeAudio(audioSource(number <= 10 ? number + 10 : number - 10));
}

void SoundsManger::PlayLoopSound(const Clip& clip, float delay) {
    // A second pending start would escape StopLoopingSound and loop on for good.
    if (loopSoundRoutine) StopCoroutine(loopSoundRoutine);
    loopSoundRoutine = StartCoroutine(engine::LambdaRoutine([this, clip, delay]() -> engine::Routine {
        co_await engine::WaitForSeconds{delay};
        if (!SoundOn() || !audioSourceLooping) co_return;
        audioSourceLooping->SetLoop(true);
        audioSourceLooping->SetClip(clip);
        if (clip) audioSourceLooping->Play();
    }));
}

void SoundsManger::StopLoopingSound() {
    if (loopSoundRoutine) StopCoroutine(loopSoundRoutine);
    loopSoundRoutine = {};
    if (audioSourceLooping) audioSourceLooping->SetLoop(false);
}

void SoundsManger::PlayFoundationDropSound() {
    if (!AllowFlip()) return;
    auto& settings = SoundSettings::Instance();
    // Streak 0 plays foundationDrop and becomes 1; at 7 it stays on foundationDrop8 until reset.
    // The streak advances even with sound off, as that setting is tested later in PlayAudioClip.
    const int streak = settings.consecutiveFoundationDrop;
    PlaySound(settings.FoundationDropClip(streak), 0);
    settings.consecutiveFoundationDrop = streak < 7 ? streak + 1 : 7;
}

void SoundsManger::resetConsecutiveFoundationDrop() {
    SoundSettings::Instance().consecutiveFoundationDrop = 0;
}

void SoundsManger::StopAllOneShotAudio() {
    for (const Source& s : audioSources) FadeAudio(s);
}

void SoundsManger::StopAllSounds() {
    // The fades of other managers' sources also run as coroutines on this manager.
    for (auto* manager : engine::GameObject::FindObjectsOfType<SoundsManger>(true)) {
        for (const Source& s : manager->audioSources) FadeAudio(s);
        FadeAudio(manager->audioSourceLooping);
    }
}

void SoundsManger::FadeAudio(const Source& source) {
    if (!source) return;
    StartCoroutine(engine::LambdaRoutine([source]() -> engine::Routine {
        // Read once, so a change of allowFlip during the fade does not alter the ramp. With a
        // resting volume of 1, the volume is 0.5 after 0.125 s.
        const float resting = AllowFlip() ? 1.0f : 0.5f;
        float elapsed = 0;
        while (elapsed < kFadeSeconds) {
            source->SetVolume(resting * (1 - elapsed / kFadeSeconds));
            co_await engine::WaitForFrame{};
            elapsed += engine::Time::deltaTime;
        }
        source->Stop();
        // Without this the source would stay near silent for its next clip.
        source->SetVolume(resting);
    }));
}

void SoundsManger::PlayCardPlaced() {
    // Plays at once, without the coroutine that PlaySound starts.
    PlayAudioClip(SoundSettings::Instance().cardPlaced);
}

void SoundsManger::PlayHint() {
    PlayAudioClip(SoundSettings::Instance().hint);
}

}  // namespace Quenbrook::Managers
