#pragma once
// One sound source: a clip for Play(), any number of overlapping one-shots,
// per-source volume and pitch, a loop flag that, switched off while looping,
// lets the current pass finish, and a timed fade-out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip;
class AudioSystem;

class AudioSource {
public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    int index() const { return index_; }
    const std::string& name() const { return name_; }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0..1; applies at once to what is sounding.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    // Applies to plays started afterwards.
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    // Off while looping: the current pass plays to its end. On again before that: loops on.
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays clip() from the start (looping when loop()), replacing an earlier Play(); one-shots
    // go on.
    void Play();
    // Mixes the clip in on top of whatever this source plays; volume = volume() x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops every sound of this source.
    void Stop();
    // Ramps what is sounding down to silence over `seconds`, then stops it; volume() is kept.
    void FadeOut(float seconds);

    bool isPlaying() const;
    int Voices() const;  // sounds still going
    // Effective volume of the loudest voice (fades included); 0 when silent.
    float CurrentLevel() const;

private:
    friend class AudioSystem;
    AudioSource(AudioSystem& system, int index, std::string name);

    struct Voice {
        std::uint64_t serial = 0;
        std::shared_ptr<AudioClip> clip;
        bool oneShot = false;
        bool loop = false;  // loops on until switched off
        bool startedLooping = false;
        float scale = 1.0f;  // one-shot volume scale
        double start = 0;
        double pass = 0;  // seconds per pass
        double end = 0;   // infinity while looping
        double fadeStart = -1;
        double fadeEnd = -1;
        int channel = -1;
    };

    void StartVoice(const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale);
    bool Alive(const Voice& v, double now) const;
    float Level(const Voice& v, double now) const;
    void Prune() const;
    void ApplyVolume(Voice& v) const;
    void HaltVoice(Voice& v);

    AudioSystem& system_;
    int index_;
    std::string name_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    mutable std::vector<Voice> voices_;
};

}  // namespace engine::audio
