#pragma once
// Sound output over SDL2_mixer, or a silent back end that plays nothing and
// records every play (clip name, source index, volume, time) for tests. The
// silent back end is chosen by itself when the device cannot be opened, when
// SDL's audio driver is "dummy", or when asked for (headless runs). Both back
// ends keep the same source state (isPlaying, loop ends, fades); the silent
// one reads time from the engine clock (unscaled), the mixer one real time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio {

enum class AudioBackend { None, Mixer, Silent };

// Auto: the mixer unless SDL_AUDIODRIVER is "dummy" (then silent). Mixer: try the device
// whatever the driver (falls back to silent when it cannot open). Silent: never open it.
enum class AudioMode { Auto, Mixer, Silent };

struct PlayRecord {
    enum class Kind { Play, OneShot, Stop, FadeOut };
    Kind kind = Kind::Play;
    std::string clip;  // empty for Stop / FadeOut
    int source = -1;   // AudioSource::index()
    float volume = 0;  // source volume x one-shot scale, at the start
    float pitch = 1;
    bool loop = false;
    double time = 0;  // AudioSystem::Now() at the call
};

class AudioSystem {
public:
    static AudioSystem& Instance();

    // Opens the device as the mode says; falls back to the silent back end on any failure.
    // Always leaves a working back end; returns the one chosen.
    AudioBackend Init(AudioMode mode = AudioMode::Auto);
    AudioBackend Init(bool silent) { return Init(silent ? AudioMode::Silent : AudioMode::Auto); }
    // Stops everything, frees the mixer chunks and closes the device.
    void Shutdown();
    AudioBackend Backend() const { return backend_; }
    bool IsSilent() const { return backend_ != AudioBackend::Mixer; }

    // A new source with the next index (0, 1, 2, ...); initialises the silent back end when
    // nothing is initialised yet.
    std::shared_ptr<AudioSource> CreateSource(std::string name = {});
    // "<Resources>/sounds/<name>.wav", cached by name. Null (logged) for unsafe names or missing files.
    std::shared_ptr<AudioClip> LoadClip(const std::string& name);
    void ClearClipCache() { clips_.clear(); }

    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // Seconds on the back end's clock.
    double Now() const;
    int LiveVoices() const;

    const std::vector<PlayRecord>& Record() const { return record_; }
    void ClearRecord() { record_.clear(); }

    // --- internal to AudioSource / AudioClip ---
    void Track(const std::shared_ptr<AudioClip>& clip);
    void Log(PlayRecord r);
    // A free mixer channel for a new voice, -1 if none (the mixer back end grows the channel count).
    int AcquireChannel(std::uint64_t voiceSerial);
    bool ChannelOwnedBy(int channel, std::uint64_t voiceSerial) const;
    void Untrack(AudioSource* source);

private:
    AudioSystem() = default;
    ~AudioSystem();

    AudioBackend backend_ = AudioBackend::None;
    bool mixerOpen_ = false;
    float master_ = 1.0f;
    int nextSourceIndex_ = 0;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<std::weak_ptr<AudioClip>> tracked_;
    std::vector<AudioSource*> sources_;
    std::vector<std::uint64_t> channelOwner_;
    std::vector<PlayRecord> record_;
};

}  // namespace engine::audio
