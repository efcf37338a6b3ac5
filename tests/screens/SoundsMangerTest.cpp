/*
 * Drives the sound manager frame by frame and checks what it did through the audio system's play
 * record. One-shot sounds go round a pool of sources, looping sounds use a source of their own,
 * and delays and fades advance when Frames or Seconds step the engine. The foundation drop streak
 * lives in SoundSettings and the auto-complete state in RulesContext, so both are shared with the
 * manager and reset by the base fixture. The last test swaps the resources folder for a temporary
 * one to check how clip names are read, and puts it back.
 */
#include "screens/SoundsManger.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"

using engine::audio::AudioSystem;
using engine::audio::PlayRecord;
using Quenbrook::Managers::SoundsManger;
using Quenbrook::Utilites::SoundSettings;

namespace {

class SoundsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        auto* go = engine::GameObject::Create(SoundsManger::kObjectName);
        sounds = &go->AddComponent<SoundsManger>();
        clip = SoundSettings::Instance().menu;
        ASSERT_NE(clip, nullptr) << "shipped clip \"menu\" missing";
    }

    // Pool number (1..20) of a recorded source index, 0 for other sources.
    int PoolNumber(int sourceIndex) const {
        for (int n = 1; n <= SoundsManger::kPoolSize; ++n)
            if (sounds->audioSource(n)->index() == sourceIndex) return n;
        return 0;
    }
    std::vector<PlayRecord> Records(PlayRecord::Kind kind) const {
        std::vector<PlayRecord> out;
        for (const auto& r : AudioSystem::Instance().Record())
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    std::vector<std::string> OneShotClips() const {
        std::vector<std::string> out;
        for (const auto& r : Records(PlayRecord::Kind::OneShot)) out.push_back(r.clip);
        return out;
    }

    SoundsManger* sounds = nullptr;
    SoundSettings::Clip clip;
};

TEST_F(SoundsTest, PoolRunsRoundRobinFromSourceTwoAndFadesTheSourceTenAway) {
    struct Case {
        int play;  // 1-based play of a fresh manager
        int source;
        int faded;
    };
    // Play p uses source p % 20 + 1 and fades (p + 10) % 20 + 1: play 10 uses 11 and fades 20 % 20
    // + 1 = 1. The cases cover the start, both wraps and the second round.
    const std::vector<Case> cases = {{1, 2, 12},   {9, 10, 20}, {10, 11, 1},
                                     {19, 20, 10}, {20, 1, 11}, {21, 2, 12}};
    // One play every 0.3 s, so each play's fade has stopped its source before the next play.
    std::vector<int> used, faded;
    for (int play = 1; play <= 21; ++play) {
        AudioSystem::Instance().ClearRecord();
        sounds->PlayAudioClip(clip);
        used.push_back(PoolNumber(AudioSystem::Instance().Record().back().source));
        Seconds(0.3);
        const auto stops = Records(PlayRecord::Kind::Stop);
        // Exactly one stop gives its source number. Any other count is kept as 0 or a negative
        // number, so two stops read as -2 and cannot match an expected source.
        faded.push_back(stops.size() == 1 ? PoolNumber(stops[0].source) : -static_cast<int>(stops.size()));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE("play " + std::to_string(c.play));
        EXPECT_EQ(used[c.play - 1], c.source);
        EXPECT_EQ(faded[c.play - 1], c.faded);
        // The faded source is the one the pool used ten plays earlier (and uses ten plays later).
        EXPECT_EQ(c.play > 10 ? used[c.play - 11] : used[c.play + 9], c.faded);
    }
    // 21 plays on 20 sources leave the index at 21 % 20 = 1.
    EXPECT_EQ(sounds->audioCurrentIndex, 1);
}

TEST_F(SoundsTest, FadeRampsOverAQuarterSecondThenStopsAtRestingVolume) {
    auto& s = sounds->audioSource(5);
    s->PlayOneShot(clip);
    sounds->FadeAudio(s);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    // Six frames of 1/60 s cover 0.4 of the 0.25 s ramp, so the volume should be near 1 - 0.4 =
    // 0.6.
    Frames(6);  // 0.1 s
    EXPECT_NEAR(s->volume(), 1.0f - 0.1f / 0.25f, 1e-3);
    EXPECT_TRUE(s->isPlaying());
    Frames(9);  // 0.25 s
    EXPECT_FALSE(s->isPlaying());
    // The volume comes back up once the source has stopped, so its next sound is not silent.
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);

    // Started during auto-complete, the fade leaves the source at half volume for later plays.
    Quenbrook::RulesContext::Current().allowFlip = false;
    sounds->FadeAudio(s);
    Frames(20);
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
}

TEST_F(SoundsTest, LoopStartsAfterItsDelayAndStopEndsIt) {
    auto loop = SoundSettings::Instance().autoEndLoop;
    sounds->PlayLoopSound(loop, 0.5f);
    Seconds(0.4);
    EXPECT_FALSE(sounds->audioSourceLooping->isPlaying());
    Seconds(0.2);
    ASSERT_TRUE(sounds->audioSourceLooping->isPlaying());
    EXPECT_TRUE(sounds->audioSourceLooping->loop());
    const auto plays = Records(PlayRecord::Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "autoEndLoop");
    EXPECT_EQ(plays[0].source, sounds->audioSourceLooping->index());

    sounds->StopLoopingSound();
    EXPECT_FALSE(sounds->audioSourceLooping->loop()) << "the current pass plays out";
    // With looping off the source stops at the end of the pass, so one whole clip length and a
    // margin is enough wherever the pass stood.
    Seconds(loop->length() + 0.1);
    EXPECT_FALSE(sounds->audioSourceLooping->isPlaying());
}

TEST_F(SoundsTest, StopBeforeTheDelayAndASecondRequestLeaveNoLoopBehind) {
    auto loop = SoundSettings::Instance().spinningWheelMidLoop;
    sounds->PlayLoopSound(loop, 0.5f);
    sounds->StopLoopingSound();
    // One second is well past the 0.5 s delay, so a start that was not cancelled would be in the
    // record.
    Seconds(1);
    EXPECT_TRUE(Records(PlayRecord::Kind::Play).empty());

    // A second request replaces the pending one, so one stop cancels both.
    sounds->PlayLoopSound(loop, 0.3f);
    sounds->PlayLoopSound(loop, 0.5f);
    sounds->StopLoopingSound();
    Seconds(1);
    EXPECT_TRUE(Records(PlayRecord::Kind::Play).empty());
}

TEST_F(SoundsTest, FoundationDropStreakRisesHoldsAtTheTopAndResets) {
    // The sequence has eight clips, so the ninth play checks that the streak holds on the last
    // one. The stored count is an index from 0, so its top is 7.
    for (int i = 0; i < 9; ++i) {
        sounds->PlayFoundationDropSound();
        Frames(1);
    }
    EXPECT_EQ(OneShotClips(),
              (std::vector<std::string>{"foundationDrop", "foundationDrop2", "foundationDrop3",
                                        "foundationDrop4", "foundationDrop5", "foundationDrop6",
                                        "foundationDrop7", "foundationDrop8", "foundationDrop8"}));
    EXPECT_EQ(SoundSettings::Instance().consecutiveFoundationDrop, 7);

    sounds->resetConsecutiveFoundationDrop();
    sounds->PlayFoundationDropSound();
    Frames(1);
    EXPECT_EQ(OneShotClips().back(), "foundationDrop");

    // During auto-complete the streak neither sounds nor grows.
    Quenbrook::RulesContext::Current().allowFlip = false;
    const auto before = OneShotClips().size();
    sounds->PlayFoundationDropSound();
    Frames(1);
    EXPECT_EQ(OneShotClips().size(), before);
    EXPECT_EQ(SoundSettings::Instance().consecutiveFoundationDrop, 1);
}

TEST_F(SoundsTest, SoundOffSilencesEverythingWhileTheStreakAdvances) {
    Quenbrook::Utilites::GameData::Instance().isSoundSet = false;
    sounds->PlayAudioClip(clip);
    sounds->PlaySound(clip, 0.1f);
    sounds->PlayLoopSound(SoundSettings::Instance().autoEndLoop, 0);
    sounds->PlayFoundationDropSound();
    sounds->PlayFoundationDropSound();
    Seconds(0.5);
    EXPECT_TRUE(AudioSystem::Instance().Record().empty());
    EXPECT_FALSE(sounds->audioSourceLooping->isPlaying());
    EXPECT_EQ(sounds->audioCurrentIndex, 0);
    // The pool index stays put because no source was used, but the streak has counted both drops.
    EXPECT_EQ(SoundSettings::Instance().consecutiveFoundationDrop, 2);

    // Tested at play time: a delayed sound asked while on, played after the switch off, stays silent.
    Quenbrook::Utilites::GameData::Instance().isSoundSet = true;
    sounds->PlaySound(clip, 0.2f);
    Quenbrook::Utilites::GameData::Instance().isSoundSet = false;
    Seconds(0.5);
    EXPECT_TRUE(AudioSystem::Instance().Record().empty());
}

TEST_F(SoundsTest, RulesReachTheManagerThroughTheContext) {
    EXPECT_EQ(SoundsManger::instance(), sounds);
    Quenbrook::RulesContext::Current().sounds().PlayCardPlaced();
    Quenbrook::RulesContext::Current().sounds().PlayHint();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"cardPlaced", "hint"}));

    // Destroying the manager must also take it out of the context, or the rules would call a dead
    // object.
    engine::DestroyImmediate(&sounds->gameObject());
    EXPECT_EQ(SoundsManger::instance(), nullptr);
    Quenbrook::RulesContext::Current().sounds().PlayHint();  // the do-nothing default again
    EXPECT_EQ(OneShotClips().size(), 2u);
}

TEST_F(SoundsTest, StopAllOneShotAudioFadesThePool) {
    for (int i = 0; i < 3; ++i) sounds->PlayAudioClip(clip);
    sounds->StopAllOneShotAudio();
    // Longer than the 0.25 s fade, after which the sources of the three plays, 2 to 4, have
    // stopped.
    Seconds(0.3);
    for (int n = 1; n <= SoundsManger::kPoolSize; ++n) EXPECT_FALSE(sounds->audioSource(n)->isPlaying()) << n;
}

}  // namespace

namespace {

TEST(SoundSettingsAsset, MapsMembersToClipsAndRefusesNamesOutsideTheSoundsFolder) {
    namespace fs = std::filesystem;
    const fs::path shipped = engine::AppFolders::Resources();
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("screens-sounds-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets");
    fs::create_directories(dir / "sounds");
    // Only these two clips are copied, so a member that resolves to another name finds no file;
    // cardDraw below ends up null for that reason.
    for (const char* clip : {"pop", "hint"})
        fs::copy_file(shipped / "sounds" / (std::string(clip) + ".wav"),
                      dir / "sounds" / (std::string(clip) + ".wav"));
    std::ofstream(dir / "assets" / "Game Sounds Settings.json")
        << R"({"menu": "pop", "undo": "../assets/Game Sounds Settings", "hint": 5})";

    engine::AppFolders::SetResources(dir);
    // The cache is cleared first, or clips loaded from the shipped folder could answer for the
    // temporary one. Resetting the settings then makes Instance read the new JSON.
    AudioSystem::Instance().ClearClipCache();
    SoundSettings::ResetForTests();
    auto& s = SoundSettings::Instance();
    ASSERT_NE(s.menu, nullptr);
    EXPECT_EQ(s.menu->name(), "pop");
    EXPECT_EQ(s.undo, nullptr);
    ASSERT_NE(s.hint, nullptr) << "a member that is not a name keeps its own clip";
    EXPECT_EQ(s.hint->name(), "hint");
    EXPECT_EQ(s.cardDraw, nullptr);

    // The folder, the cache and the settings are process-wide, so they go back to the shipped ones
    // before the temporary folder is removed.
    engine::AppFolders::SetResources(shipped);
    AudioSystem::Instance().ClearClipCache();
    SoundSettings::ResetForTests();
    fs::remove_all(dir);
}

}  // namespace
