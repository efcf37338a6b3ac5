/*
 * Turns WAV files or raw samples into 16-bit clips and derives what playback needs from them.
 * FromWavFile converts the file and hands over to FromSamples, which registers the clip with
 * AudioSystem. For playback, ChunkFor takes the resampled copy from SamplesAtPitch and converts it
 * to the open device's format. Both caches are keyed by PitchStep, but the mixer chunks depend on
 * the device and must be released before it closes, while the pitched samples stay valid.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

namespace {

constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& path, std::string name) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &wav, &buffer, &length)) {
        spdlog::error("audio: cannot read {}: {}", path.string(), SDL_GetError());
        return nullptr;
    }
    // Files with more than two channels are folded down to stereo by the conversion; the sample
    // rate is left alone.
    int channels = std::clamp<int>(wav.channels, 1, 2);
    SDL_AudioCVT cvt{};
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                                  static_cast<Uint8>(channels), wav.freq);
    if (built < 0) {
        spdlog::error("audio: cannot convert {}: {}", path.string(), SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size. 1000 bytes of
    // 8-bit mono need 2000 for 16-bit output.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    std::size_t outBytes = length;
    if (built == 1) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            spdlog::error("audio: cannot convert {}: {}", path.string(), SDL_GetError());
            return nullptr;
        }
        // The converted length can differ from both the input and the work buffer, so only len_cvt
        // bytes count as sound.
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<std::int16_t> samples(outBytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return FromSamples(std::move(name), std::move(samples), channels, wav.freq);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Drops an incomplete last frame, so that frames() times channels covers the data exactly: 7
    // stereo samples become 6.
    samples.resize(samples.size() - samples.size() % channels);
    clip->samples_ = std::move(samples);
    // Registration lets AudioSystem::Shutdown find this clip's mixer chunks before the device
    // closes.
    AudioSystem::Instance().Track(clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
    return AudioSystem::Instance().LoadClip(name);
}

AudioClip::~AudioClip() {
    ReleaseChunks();
}

// Clamping bounds the steps to 10..400, which also keeps the divisions by step away from zero. A
// pitch of 1.256 becomes 126.
int AudioClip::PitchStep(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f));
}

double AudioClip::LengthAtPitch(float pitch) const {
    // Uses the rounded step, not the raw pitch, so the duration agrees with the resampled copy: 2
    // s at pitch 1.6 lasts 1.25 s.
    return length() * 100.0 / PitchStep(pitch);
}

const std::vector<std::int16_t>& AudioClip::SamplesAtPitch(float pitch) {
    int step = PitchStep(pitch);
    if (step == 100 || samples_.empty()) return samples_;
    auto it = pitched_.find(step);
    if (it != pitched_.end()) return it->second;
    // Linear-interpolation resample: a higher pitch is a shorter, faster copy.
    double ratio = step / 100.0;
    std::size_t inFrames = frames();
    // At pitch 2, 1000 frames become 500; at 0.5 they become 2000. Very short clips keep at least
    // one frame.
    std::size_t outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(inFrames / ratio));
    std::vector<std::int16_t> out(outFrames * channels_);
    for (std::size_t f = 0; f < outFrames; ++f) {
        double pos = f * ratio;
        std::size_t i0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        // The last frame has no successor, so it is blended with itself. At pitch 0.5 the final
        // position of 1000 frames is 999.5, and both indices are 999.
        std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        double t = pos - static_cast<double>(i0);
        for (int c = 0; c < channels_; ++c) {
            double v = samples_[i0 * channels_ + c] * (1.0 - t) + samples_[i1 * channels_ + c] * t;
            out[f * channels_ + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    // Map nodes do not move, so references returned earlier survive later insertions.
    return pitched_.emplace(step, std::move(out)).first->second;
}

Mix_Chunk* AudioClip::ChunkFor(float pitch) {
    int step = PitchStep(pitch);
    auto it = chunks_.find(step);
    if (it != chunks_.end()) return it->second.chunk;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Zero means that no device is open, so there is no format to convert to.
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) return nullptr;
    const std::vector<std::int16_t>& src = SamplesAtPitch(pitch);
    if (src.empty()) return nullptr;
    SDL_AudioCVT cvt{};
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels_), frequency_, format,
                                  static_cast<Uint8>(channels), freq);
    if (built < 0) {
        spdlog::error("audio: cannot convert clip '{}': {}", name_, SDL_GetError());
        return nullptr;
    }
    std::size_t inBytes = src.size() * sizeof(std::int16_t);
    Chunk chunk;
    chunk.bytes.resize(inBytes * std::max(1, cvt.len_mult));
    std::memcpy(chunk.bytes.data(), src.data(), inBytes);
    std::size_t outBytes = inBytes;
    if (built == 1) {
        cvt.buf = chunk.bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    chunk.bytes.resize(outBytes);
    // The chunk points into bytes without copying them, so the final resize has to come first.
    chunk.chunk = Mix_QuickLoad_RAW(chunk.bytes.data(), static_cast<Uint32>(chunk.bytes.size()));
    if (!chunk.chunk) return nullptr;
    Mix_Chunk* out = chunk.chunk;
    // Moving the vector keeps its heap buffer, and with it the chunk's pointer; a copy would leave
    // the chunk pointing at freed memory.
    chunks_.emplace(step, std::move(chunk));
    return out;
}

void AudioClip::ReleaseChunks() {
    for (auto& [step, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);  // halts any channel still playing it
    // The sample bytes go only after the chunks are freed, since a playing channel reads from them
    // until it is halted.
    chunks_.clear();
}

}  // namespace engine::audio
