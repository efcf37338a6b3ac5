/*
 * Checks clip loading, source playback and the shipped sound files. Most playback tests use the
 * silent back end, which keeps a record of calls and ends voices by the engine clock, so a test
 * moves time with AdvanceTo and then asks a source for its voices or the system for its record.
 * One test repeats the basics through the real mixer on SDL's dummy device. The last one inspects
 * the samples of the shipped clips for clicks, loop seams and rising pitch.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"

using engine::Time;
using engine::audio::AudioBackend;
using engine::audio::AudioClip;
using engine::audio::AudioSystem;
using engine::audio::PlayRecord;

namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
        ASSERT_EQ(sys().Init(engine::audio::AudioMode::Silent), AudioBackend::Silent);
        // The AudioSystem is shared by the tests in this process, so plays recorded by an earlier
        // one would spoil the counts and indexes checked here.
        sys().ClearRecord();
    }
    void TearDown() override { Time::Reset(); }
    static AudioSystem& sys() { return AudioSystem::Instance(); }
    // A clip of `seconds` of a quiet square wave.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
        std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 44100));
        // The sign flips every 50 samples, so one period is 100 samples, or 441 Hz at 44100
        // samples a second.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 1000 : -1000;
        return AudioClip::FromSamples(name, std::move(s));
    }
    // Takes an absolute time, while Time::Advance wants a difference: from 0.1, AdvanceTo(0.35)
    // advances by 0.25. Times within a test must therefore rise.
    static void AdvanceTo(double t) { Time::Advance(t - Time::unscaledTimeAsDouble); }
};

// SDL's dummy audio device (no sound card needed) for one scope; the caller's choice is restored.
struct DummyAudioDriver {
    DummyAudioDriver() {
        const char* v = SDL_getenv("SDL_AUDIODRIVER");
        had = v != nullptr;
        // Copied into a string before the variable is overwritten, as SDL_setenv may invalidate
        // the pointer that SDL_getenv returned.
        if (had) saved = v;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyAudioDriver() {
        if (had)
            SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    // Tells an unset variable from one set to an empty string, so the destructor knows whether to
    // restore a value or remove the variable.
    bool had = false;
    std::string saved;
};

// Writes the bytes in the machine's own order, which matches WAV's little-endian fields on a
// little-endian machine.
void WriteU32(std::ofstream& o, std::uint32_t v) {
    o.write(reinterpret_cast<const char*>(&v), 4);
}
void WriteU16(std::ofstream& o, std::uint16_t v) {
    o.write(reinterpret_cast<const char*>(&v), 2);
}

}  // namespace

TEST_F(Audio, ShippedClipsLoadByNameWithTheirLength) {
    const char* names[] = {"cardDraw",
                           "cardPlaced",
                           "deckSuffled",
                           "foundationDrop",
                           "foundationDrop2",
                           "foundationDrop3",
                           "foundationDrop4",
                           "foundationDrop5",
                           "foundationDrop6",
                           "foundationDrop7",
                           "foundationDrop8",
                           "hint",
                           "undo",
                           "message",
                           "gameWon",
                           "invalidMove",
                           "menu",
                           "newGame",
                           "autoComplete",
                           "collectCoins",
                           "levelUp",
                           "auto",
                           "autoEndLoop",
                           "autoDone",
                           "postWin",
                           "spinningWheelStart",
                           "spinningWheelMidLoop",
                           "spinningWheelEnd",
                           "worldOpen",
                           "spinInitiated",
                           "incrementLevel",
                           "pop"};
    for (const char* name : names) {
        auto clip = sys().LoadClip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->frequency(), 44100) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.05f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name;
    }
    EXPECT_NEAR(sys().LoadClip("foundationDrop")->length(), 0.3f, 1e-3);
    // Comparing shared pointers compares addresses, so both calls must return the same object, not
    // two equal clips.
    EXPECT_EQ(sys().LoadClip("foundationDrop"), sys().LoadClip("foundationDrop"));  // cached
    EXPECT_EQ(AudioClip::Load("noSuchClip"), nullptr);
    // Seen from the sounds folder this path leads back to the shipped pop clip, so null means a
    // name containing a path is refused, not that the file is missing.
    EXPECT_EQ(sys().LoadClip("../sounds/pop"), nullptr);
    EXPECT_EQ(sys().LoadClip(""), nullptr);
}

TEST_F(Audio, WavOfAnotherFormatIsConvertedTo16Bit) {
    // 8-bit unsigned stereo at 22050 Hz, 0.5 s.
    auto path = rendertest::TempFile("u8stereo.wav");
    {
        // The inner scope closes the stream, which flushes the file before FromWavFile opens it.
        std::ofstream o(path, std::ios::binary | std::ios::trunc);
        const std::uint32_t frames = 11025, bytes = frames * 2;
        o.write("RIFF", 4);
        // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk
        // and 8 for the data header make 36, plus the samples.
        WriteU32(o, 36 + bytes);
        o.write("WAVEfmt ", 8);
        WriteU32(o, 16);
        // The fmt fields in order: PCM, 2 channels, sample rate, bytes per second, 2 bytes per
        // frame, 8 bits per sample. The byte rate and frame size must agree with the channels and
        // bits.
        WriteU16(o, 1);
        WriteU16(o, 2);
        WriteU32(o, 22050);
        WriteU32(o, 22050 * 2);
        WriteU16(o, 2);
        WriteU16(o, 8);
        o.write("data", 4);
        WriteU32(o, bytes);
        // 8-bit WAV samples are unsigned with silence at 128. Scaled to 16 bits, 255 becomes about
        // (255 - 128) * 256 = 32512, hence the check for more than 30000 below, and 128 becomes 0.
        for (std::uint32_t i = 0; i < frames; ++i) {
            o.put(static_cast<char>(255));  // left at full positive
            o.put(static_cast<char>(128));  // right at zero
        }
    }
    auto clip = AudioClip::FromWavFile(path, "u8");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4);
    EXPECT_GT(clip->samples()[0], 30000);
    EXPECT_EQ(clip->samples()[1], 0);
    EXPECT_EQ(AudioClip::FromWavFile(rendertest::TempFile("missing.wav"), "x"), nullptr);
}

TEST_F(Audio, SilentBackendRecordsPlaysWithSourceVolumeAndTime) {
    auto a = sys().CreateSource("pool1");
    auto b = sys().CreateSource("pool2");
    EXPECT_EQ(b->index(), a->index() + 1);
    auto clip = Clip("blip", 0.3);
    a->SetVolume(0.8f);
    AdvanceTo(1.5);
    a->PlayOneShot(clip, 0.5f);
    b->SetClip(clip);
    b->Play();
    ASSERT_EQ(sys().Record().size(), 2u);
    const PlayRecord& first = sys().Record()[0];
    EXPECT_EQ(first.kind, PlayRecord::Kind::OneShot);
    EXPECT_EQ(first.clip, "blip");
    EXPECT_EQ(first.source, a->index());
    // The record holds the product of the source's volume and the one-shot's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_DOUBLE_EQ(first.time, 1.5);
    EXPECT_EQ(sys().Record()[1].kind, PlayRecord::Kind::Play);
    EXPECT_EQ(sys().Record()[1].source, b->index());
    EXPECT_FLOAT_EQ(sys().Record()[1].volume, 1.0f);
}

TEST_F(Audio, OneShotsOverlapOnOneSourceAndEndOnTheClock) {
    auto s = sys().CreateSource();
    auto clip = Clip("blip", 0.3);
    s->PlayOneShot(clip);
    AdvanceTo(0.1);
    s->PlayOneShot(clip);
    EXPECT_EQ(s->Voices(), 2);
    EXPECT_TRUE(s->isPlaying());
    AdvanceTo(0.35);  // the first has ended, the second sounds until 0.4
    EXPECT_EQ(s->Voices(), 1);
    AdvanceTo(0.41);
    EXPECT_FALSE(s->isPlaying());

    // Play() replaces an earlier Play() but leaves one-shots alone; Stop() ends all.
    s->SetClip(Clip("long", 2.0));
    s->Play();
    s->PlayOneShot(clip);
    s->Play();
    // One voice for the restarted clip and one for the one-shot.
    EXPECT_EQ(s->Voices(), 2);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(sys().Record().back().kind, PlayRecord::Kind::Stop);
}

TEST_F(Audio, LoopEndsAfterItsCurrentPass) {
    auto s = sys().CreateSource("looping");
    s->SetClip(Clip("loop", 0.5));
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(sys().Record().back().loop);
    AdvanceTo(1.2);  // third pass (1.0 .. 1.5)
    EXPECT_TRUE(s->isPlaying());
    // Clearing the flag doesn't cut the sound: the pass that began at 1.0 plays on to 1.5.
    s->SetLoop(false);
    AdvanceTo(1.49);
    EXPECT_TRUE(s->isPlaying());
    AdvanceTo(1.51);
    EXPECT_FALSE(s->isPlaying());

    // Switched back on before the pass ends: it keeps looping.
    s->SetLoop(true);
    s->Play();
    // This play began at 1.51, so its first pass would end at 2.01. The flag is cleared and set
    // again before that, and 5.0 lies far enough beyond to show that the end was called off.
    AdvanceTo(1.7);
    s->SetLoop(false);
    s->SetLoop(true);
    AdvanceTo(5.0);
    EXPECT_TRUE(s->isPlaying());

    // A one-shot never loops, whatever the flag says.
    auto t = sys().CreateSource();
    t->SetLoop(true);
    t->PlayOneShot(Clip("blip", 0.3));
    // The one-shot began at 5.0 and lasts 0.3 s, so it is over at 5.3 even with the loop flag set.
    AdvanceTo(5.31);
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(Audio, FadeOutRampsDownThenStopsKeepingTheVolume) {
    auto s = sys().CreateSource();
    s->SetVolume(0.5f);
    s->SetClip(Clip("long", 3.0));
    s->Play();
    s->FadeOut(1.0f);
    AdvanceTo(0.5);
    // Halfway through the fade the level is half the volume: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(s->CurrentLevel(), 0.25f, 1e-3);
    AdvanceTo(1.01);
    // The clip lasts 3 s, so silence at 1.01 comes from the fade and not from the clip's end.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    // The fade reaching zero adds no Stop entry of its own.
    EXPECT_EQ(sys().Record().back().kind, PlayRecord::Kind::FadeOut);
}

TEST_F(Audio, PitchResamplesOncePerStep) {
    auto clip = Clip("blip", 0.4);
    EXPECT_EQ(clip->SamplesAtPitch(2.0f).size(), clip->samples().size() / 2);
    // The addresses are compared: nearby pitches share one stored buffer, and pitch 1 hands back
    // the clip's own samples without a copy.
    EXPECT_EQ(&clip->SamplesAtPitch(2.0f), &clip->SamplesAtPitch(2.001f));  // same step, cached
    EXPECT_EQ(&clip->SamplesAtPitch(1.0f), &clip->samples());
    EXPECT_NEAR(clip->LengthAtPitch(1.25f), 0.32, 1e-6);

    auto s = sys().CreateSource();
    s->SetPitch(2.0f);
    s->PlayOneShot(clip);
    EXPECT_FLOAT_EQ(sys().Record().back().pitch, 2.0f);
    // At pitch 2 the 0.4 s clip lasts 0.2 s, so the two checks sit just before and just after its
    // end.
    AdvanceTo(0.19);
    EXPECT_TRUE(s->isPlaying());
    AdvanceTo(0.21);
    EXPECT_FALSE(s->isPlaying());
}

// The mixer path on SDL's dummy device: real channels, no sound card needed.
TEST_F(Audio, MixerBackendPlaysOverlapsAndStops) {
    // Must come before Init, which opens the device the variable names. Its destructor also runs
    // when the test is skipped.
    DummyAudioDriver dummy;
    if (sys().Init(engine::audio::AudioMode::Mixer) != AudioBackend::Mixer) GTEST_SKIP() << "no audio device";
    auto s = sys().CreateSource("mixer");
    auto clip = sys().LoadClip("gameWon");
    ASSERT_TRUE(clip);
    s->SetPitch(1.5f);
    s->PlayOneShot(clip, 0.5f);
    s->PlayOneShot(clip);
    EXPECT_EQ(s->Voices(), 2);
    EXPECT_TRUE(s->isPlaying());
    s->SetVolume(0.3f);
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
    s->SetLoop(false);
    // The two one-shots and the clip. Changing the loop flag during playback neither restarts the
    // clip nor adds a voice.
    EXPECT_EQ(s->Voices(), 3);
    s->FadeOut(0.05f);
    // Stop has to end the voices at once, even with a fade under way.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    // SetPitch, SetVolume, SetClip and SetLoop leave no entries.
    EXPECT_EQ(sys().Record().size(), 5u);  // two one-shots, a play, the fade and the stop
    sys().Shutdown();
    // Asked for nothing in particular on the dummy driver: the silent, recording back end.
    EXPECT_EQ(sys().Init(), AudioBackend::Silent);
}

// Shipped clips start and end silent (no clicks); the two loops join seamlessly.
TEST_F(Audio, ShippedClipsHaveCleanEndsAndSeamlessLoops) {
    std::error_code ec;
    int checked = 0;
    // With an error_code a missing folder gives an empty loop instead of an exception; the count
    // after the loop then fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(QUENBROOK_SOURCE_DIR "/data/sounds", ec)) {
        std::string name = entry.path().stem().string();
        auto clip = sys().LoadClip(name);
        ASSERT_TRUE(clip) << name;
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 100u);
        int maxStep = 0;
        // Subtracting two 16-bit samples is done in int, so even the full swing from -32768 to
        // 32767 doesn't overflow.
        for (std::size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        int wrap = std::abs(s.front() - s.back());
        if (name == "autoEndLoop" || name == "spinningWheelMidLoop") {
            // When a loop wraps, its last sample is followed by its first. That jump may be no
            // larger than the largest one already inside the clip, so the seam doesn't stand out
            // as a click.
            EXPECT_LE(wrap, maxStep) << name;
        } else {
            // 64 is about 0.2 percent of 16-bit full scale.
            EXPECT_LE(std::abs(s.front()), 64) << name;
            EXPECT_LE(std::abs(s.back()), 64) << name;
        }
        ++checked;
    }
    // Matches the list of names in ShippedClipsLoadByNameWithTheirLength; adding or removing a
    // sound file means changing both.
    EXPECT_EQ(checked, 32);
    // The foundation series rises: each step's clip is a different (higher) tone than the last.
    for (int i = 2; i <= 8; ++i) {
        // The first clip of the series carries no number: i = 2 compares it with foundationDrop2,
        // and i = 3 compares foundationDrop2 with foundationDrop3.
        auto lower = sys().LoadClip(i == 2 ? "foundationDrop" : "foundationDrop" + std::to_string(i - 1));
        auto higher = sys().LoadClip("foundationDrop" + std::to_string(i));
        ASSERT_TRUE(lower && higher);
        // Zero crossings over the clip track the pitch.
        auto crossings = [](const std::vector<std::int16_t>& v) {
            int n = 0;
            // Counts sign changes, with zero taken as positive: -5, 0, 3, -1 gives 2.
            for (std::size_t k = 1; k < v.size(); ++k) n += (v[k - 1] < 0) != (v[k] < 0);
            return n;
        };
        EXPECT_GT(crossings(higher->samples()), crossings(lower->samples())) << i;
    }
}
