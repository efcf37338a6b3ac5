/*
 * Owns the audio device, the channel table, the clip cache and the list of live sources. Init
 * picks the mixer or falls back to a silent back end, on which sources run by clock without
 * output. Voices claim a channel through AcquireChannel and later prove with ChannelOwnedBy that
 * it is still theirs. Sources are held as raw pointers and clips created elsewhere as weak ones,
 * so neither is kept alive here; clips loaded by name stay cached.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"

namespace engine::audio {

namespace {

constexpr int kInitialChannels = 32;
// Doubling from 32 reaches this limit in three steps: 64, 128, 256.
constexpr int kMaxChannels = 256;

bool DummyDriverRequested() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

AudioSystem& AudioSystem::Instance() {
    // Never destroyed: sources and clips held in statics elsewhere may outlive any exit order.
    static AudioSystem* instance = new AudioSystem();
    return *instance;
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

AudioBackend AudioSystem::Init(AudioMode mode) {
    bool silent = mode == AudioMode::Silent || (mode == AudioMode::Auto && DummyDriverRequested());
    // Asking again for the running back end changes nothing. After a failed open the back end is
    // Silent, so a later request for the mixer tries the device again.
    if (backend_ == AudioBackend::Mixer && !silent) return backend_;
    if (backend_ == AudioBackend::Silent && silent) return backend_;
    Shutdown();
    // Set before the device is tried, so each early return below leaves a usable silent back end.
    backend_ = AudioBackend::Silent;
    if (silent) {
        if (mode == AudioMode::Auto) spdlog::info("audio: dummy driver requested, using the silent back end");
        return backend_;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("audio: no audio subsystem ({}), using the silent back end", SDL_GetError());
        return backend_;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        spdlog::warn("audio: cannot open the device ({}), using the silent back end", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return backend_;
    }
    mixerOpen_ = true;
    Mix_AllocateChannels(kInitialChannels);
    // One entry per mixer channel, holding the serial of its latest voice; the table must grow
    // along with the channels.
    channelOwner_.assign(kInitialChannels, 0);
    backend_ = AudioBackend::Mixer;
    spdlog::info("audio: mixer open");
    return backend_;
}

void AudioSystem::Shutdown() {
    for (AudioSource* s : sources_) {
        // Voices are halted first, while the channel table and the clock they rely on are still in
        // place.
        for (auto& v : s->voices_) s->HaltVoice(v);
        s->voices_.clear();
    }
    if (mixerOpen_) {
        for (auto& weak : tracked_)
            if (auto clip = weak.lock()) clip->ReleaseChunks();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen_ = false;
    }
    channelOwner_.clear();
    backend_ = AudioBackend::None;
}

std::shared_ptr<AudioSource> AudioSystem::CreateSource(std::string name) {
    // A source made before Init still gets a running clock, so its sounds begin and end as usual.
    if (backend_ == AudioBackend::None) Init(AudioMode::Silent);
    std::shared_ptr<AudioSource> source(new AudioSource(*this, nextSourceIndex_++, std::move(name)));
    sources_.push_back(source.get());
    return source;
}

void AudioSystem::Untrack(AudioSource* source) {
    std::erase(sources_, source);
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    auto path = ChildPath(AppFolders::Resources() / "sounds", name + ".wav");
    // The path is empty when it cannot be formed, so this test has to come before it is
    // dereferenced.
    if (!IsSafeName(name) || !path) {
        spdlog::error("audio: refusing clip name '{}'", name);
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        spdlog::error("audio: no clip '{}' at {}", name, path->string());
        return nullptr;
    }
    auto clip = AudioClip::FromWavFile(*path, name);
    // Only successes are cached, so a clip that failed is looked up again on the next request.
    if (clip) clips_.emplace(name, clip);
    return clip;
}

void AudioSystem::Track(const std::shared_ptr<AudioClip>& clip) {
    // Expired entries are swept on each addition, which keeps short-lived clips from piling up.
    std::erase_if(tracked_, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
    tracked_.push_back(clip);
}

void AudioSystem::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    // Setting a source's own volume again leaves it unchanged but recomputes its channels with the
    // new master.
    for (AudioSource* s : sources_) s->SetVolume(s->volume());
}

double AudioSystem::Now() const {
    // The device plays in real time, so its voices follow SDL's ticks; silent ones follow the
    // engine's clock. Shutdown discards the voices, so no stored time crosses from one clock to
    // the other.
    if (backend_ == AudioBackend::Mixer) return SDL_GetTicks64() / 1000.0;
    return Time::unscaledTimeAsDouble;
}

int AudioSystem::LiveVoices() const {
    int n = 0;
    for (AudioSource* s : sources_) n += s->Voices();
    return n;
}

void AudioSystem::Log(PlayRecord r) {
    record_.push_back(std::move(r));
}

int AudioSystem::AcquireChannel(std::uint64_t serial) {
    if (backend_ != AudioBackend::Mixer) return -1;
    int count = static_cast<int>(channelOwner_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (!Mix_Playing(ch)) {
            // Overwriting the serial disowns the voice that used this channel before, so its late
            // volume or halt calls have no effect.
            channelOwner_[ch] = serial;
            return ch;
        }
    }
    if (count >= kMaxChannels) return -1;
    int grown = std::min(kMaxChannels, count * 2);
    Mix_AllocateChannels(grown);
    channelOwner_.resize(grown, 0);
    // All old channels are busy, so the first new one is taken: growing from 32 to 64 hands out
    // channel 32.
    channelOwner_[count] = serial;
    return count;
}

bool AudioSystem::ChannelOwnedBy(int channel, std::uint64_t serial) const {
    // Voices without a channel carry -1, and the table is empty once shut down; both count as not
    // owned.
    return channel >= 0 && channel < static_cast<int>(channelOwner_.size()) &&
           channelOwner_[channel] == serial;
}

}  // namespace engine::audio
