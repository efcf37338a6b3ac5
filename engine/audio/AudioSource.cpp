/*
 * Keeps a list of voices, one per sound in progress, and drives them through the mixer or, on the
 * silent back end, by clock alone. Play and PlayOneShot both go through StartVoice, which logs the
 * request, claims a channel and stores the voice. Each voice carries a serial, and a channel is
 * touched only while AudioSystem still lists that serial as its owner. Finished voices are not
 * reported; Prune drops them when a query, a new sound or a fade comes along.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine::audio {

namespace {

// With an infinite end a looping voice never expires by clock, and taking the minimum with a
// fade's end still yields the fade's.
constexpr double kForever = std::numeric_limits<double>::infinity();
// Shared by all sources so that serials stay unique across channels. It starts at 1 because 0
// marks a channel without an owner.
std::uint64_t g_nextVoice = 1;

int Millis(double seconds) {
    // The mixer reads an expiry of zero or less as no limit, so a tiny remainder is raised to 1
    // ms.
    return std::max(1, static_cast<int>(std::lround(seconds * 1000.0)));
}

}  // namespace

AudioSource::AudioSource(AudioSystem& system, int index, std::string name)
    : system_(system), index_(index), name_(std::move(name)) {}

AudioSource::~AudioSource() {
    for (auto& v : voices_) HaltVoice(v);
    // The system holds raw pointers to its sources, so this one must leave the list before it is
    // gone.
    system_.Untrack(this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& v : voices_) ApplyVolume(v);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.1f, 4.0f);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    for (auto& v : voices_) ApplyVolume(v);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    double now = system_.Now();
    for (auto& v : voices_) {
        // Fading voices are skipped so that switching the loop back on cannot cancel their end. A
        // voice that began without looping has only one pass queued and cannot be extended.
        if (v.oneShot || !v.startedLooping || v.fadeEnd >= 0 || !Alive(v, now)) continue;
        bool owned = system_.ChannelOwnedBy(v.channel, v.serial);
        if (!loop && v.loop) {
            // Let the pass that is sounding now finish.
            double passes = std::floor((now - v.start) / v.pass);
            // Started at 10 s with 2 s passes and switched off at 15 s: two passes are complete,
            // so the end is 16 s and the channel expires in 1000 ms.
            v.end = v.start + (passes + 1.0) * v.pass;
            v.loop = false;
            if (owned) Mix_ExpireChannel(v.channel, Millis(v.end - now));
        } else if (loop && !v.loop) {
            v.loop = true;
            v.end = kForever;
            // The channel was started with endless repeats, so lifting the expiry is enough to
            // loop on.
            if (owned) Mix_ExpireChannel(v.channel, -1);
        }
    }
}

void AudioSource::Play() {
    // The earlier Play() is halted even when there is no clip to replace it.
    for (auto& v : voices_)
        if (!v.oneShot) HaltVoice(v);
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    if (!clip_) {
        spdlog::debug("audio: source {} has no clip to play", index_);
        return;
    }
    StartVoice(clip_, false, 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    StartVoice(clip, true, std::max(0.0f, volumeScale));
}

void AudioSource::StartVoice(const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale) {
    Prune();
    double now = system_.Now();
    Voice v;
    v.serial = g_nextVoice++;
    v.clip = clip;
    v.oneShot = oneShot;
    v.loop = v.startedLooping = !oneShot && loop_;
    v.scale = scale;
    v.start = now;
    v.pass = clip->LengthAtPitch(pitch_);
    v.end = v.loop ? kForever : now + v.pass;
    // Logged before anything can fail, so a sound that finds no channel is still on record. The
    // volume noted leaves out mute and master volume.
    system_.Log({oneShot ? PlayRecord::Kind::OneShot : PlayRecord::Kind::Play, clip->name(), index_,
                 volume_ * scale, pitch_, v.loop, now});
    if (v.pass <= 0) return;  // an empty clip sounds for no time at all
    if (system_.Backend() == AudioBackend::Mixer) {
        Mix_Chunk* chunk = clip->ChunkFor(pitch_);
        v.channel = chunk ? system_.AcquireChannel(v.serial) : -1;
        if (v.channel >= 0) {
            // Set before playback starts, so the first samples do not sound at the level left by
            // the channel's previous user.
            ApplyVolume(v);
            if (Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0) < 0) {
                spdlog::warn("audio: cannot play '{}': {}", clip->name(), Mix_GetError());
                return;
            }
        } else {
            spdlog::warn("audio: no free channel for '{}'", clip->name());
            return;
        }
    }
    voices_.push_back(std::move(v));
}

void AudioSource::Stop() {
    system_.Log({PlayRecord::Kind::Stop, {}, index_, volume_, pitch_, loop_, system_.Now()});
    for (auto& v : voices_) HaltVoice(v);
    voices_.clear();
}

void AudioSource::FadeOut(float seconds) {
    if (seconds <= 0.0f) {
        Stop();
        return;
    }
    double now = system_.Now();
    system_.Log({PlayRecord::Kind::FadeOut, {}, index_, volume_, pitch_, loop_, now});
    Prune();
    for (auto& v : voices_) {
        if (v.fadeEnd >= 0 && v.fadeEnd <= now + seconds) continue;  // an earlier fade ends sooner
        v.fadeStart = now;
        v.fadeEnd = now + seconds;
        // A short sound still ends at its own time, even when the fade would last longer.
        v.end = std::min(v.end, v.fadeEnd);
        v.loop = false;
        if (system_.ChannelOwnedBy(v.channel, v.serial)) Mix_FadeOutChannel(v.channel, Millis(seconds));
    }
}

bool AudioSource::Alive(const Voice& v, double now) const {
    if (system_.Backend() == AudioBackend::Mixer)
        return system_.ChannelOwnedBy(v.channel, v.serial) && Mix_Playing(v.channel) != 0;
    if (system_.Backend() == AudioBackend::None) return false;
    // Without a device, the clock alone decides when a sound is over.
    return now < v.end;
}

float AudioSource::Level(const Voice& v, double now) const {
    float level = mute_ ? 0.0f : volume_ * v.scale * system_.MasterVolume();
    if (v.fadeEnd > v.fadeStart && now >= v.fadeStart) {
        double t = std::clamp((now - v.fadeStart) / (v.fadeEnd - v.fadeStart), 0.0, 1.0);
        // Volume 0.8, scale 0.5 and full master give 0.4; 0.5 s into a 2 s fade, 0.3 remains.
        level *= static_cast<float>(1.0 - t);
    }
    return level;
}

void AudioSource::ApplyVolume(Voice& v) const {
    // During a fade the mixer moves the channel volume itself, so nothing is written over it.
    if (!system_.ChannelOwnedBy(v.channel, v.serial) || v.fadeEnd >= 0) return;
    Mix_Volume(v.channel, static_cast<int>(std::lround(Level(v, system_.Now()) * MIX_MAX_VOLUME)));
}

void AudioSource::HaltVoice(Voice& v) {
    // The channel may have passed to another voice since; halting it unchecked would cut off that
    // sound.
    if (system_.ChannelOwnedBy(v.channel, v.serial)) Mix_HaltChannel(v.channel);
    v.end = std::min(v.end, system_.Now());
}

void AudioSource::Prune() const {
    double now = system_.Now();
    std::erase_if(voices_, [&](const Voice& v) { return !Alive(v, now); });
}

bool AudioSource::isPlaying() const {
    Prune();
    return !voices_.empty();
}

int AudioSource::Voices() const {
    Prune();
    return static_cast<int>(voices_.size());
}

float AudioSource::CurrentLevel() const {
    Prune();
    double now = system_.Now();
    float level = 0.0f;
    // Takes the loudest voice rather than a sum, so overlapping sounds do not add up.
    for (const Voice& v : voices_) level = std::max(level, Level(v, now));
    return level;
}

}  // namespace engine::audio
