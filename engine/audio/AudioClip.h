#pragma once
// A decoded sound: 16-bit PCM (mono or stereo) kept in memory. Pitched copies
// are resampled once per pitch step and cached, since the mixer has no pitch
// control of its own.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

class AudioClip {
public:
    // Any WAV SDL can read, converted to signed 16-bit at its own rate. Null (logged) on failure.
    static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& path, std::string name);
    // Interleaved samples; channels 1 or 2.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels = 1, int frequency = 44100);
    // The shipped clip "<Resources>/sounds/<name>.wav", loaded once (see AudioSystem::LoadClip).
    static std::shared_ptr<AudioClip> Load(const std::string& name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / frequency_ : 0.0f; }
    // Seconds one pass lasts at that pitch.
    double LengthAtPitch(float pitch) const;
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // The pitch is quantised to 1/100; 1 returns samples() itself.
    const std::vector<std::int16_t>& SamplesAtPitch(float pitch);
    static int PitchStep(float pitch);

    // Mixer back end: the chunk for this pitch in the opened device's format (cached).
    Mix_Chunk* ChunkFor(float pitch);
    // Frees the mixer chunks (before the device closes; also halts their channels).
    void ReleaseChunks();

private:
    AudioClip() = default;

    struct Chunk {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    std::string name_;
    int frequency_ = 44100;
    int channels_ = 1;
    std::vector<std::int16_t> samples_;
    std::map<int, std::vector<std::int16_t>> pitched_;
    std::map<int, Chunk> chunks_;
};

}  // namespace engine::audio
