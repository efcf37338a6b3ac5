#pragma once
// A clean home scene for the daily-bonus and wheel tests: a private app root
// and preference store, a fixed local wall clock that the frame pump moves
// together with the engine clock, silent recorded audio, default remote
// values (overridable per key) and fresh game state.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvas.h"
#include "platform/RemoteConfig.h"
#include "progression/MetaGameHooks.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "screens/SoundSettings.h"
#include "screens/SoundsManger.h"
#include "screens/UtilityCanvas.h"
#include "services/FirebaseManager.h"

namespace metatest {

class MetaTest : public ::testing::Test {
protected:
    // Exact in binary, so waits and the wall clock stay in step.
    static constexpr double kFrame = 1.0 / 64.0;
    static constexpr auto kOffset = std::chrono::hours(1);

    void SetUp() override {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-meta-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));

        engine::App::Reset();
        engine::ui::EventSystem::Reset();
        engine::ui::EventSystem::SetPollSdl(false);
        engine::ui::UICanvas::Install();
        engine::audio::AudioSystem::Instance().Init(engine::audio::AudioMode::Silent);
        engine::audio::AudioSystem::Instance().ClearRecord();
        engine::Clock::SetLocalOffset(kOffset);
        SetLocal(2026, 3, 15, 20, 0, 0);

        Quenbrook::RulesContext::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        Quenbrook::Managers::PlayerPrefManager::SetFirstRunSources(
            {[] { return true; }, [] { return true; }, [] { return std::string("9.9.9"); }});
        Quenbrook::Utilites::SoundSettings::ResetForTests();
        platform::RemoteConfig::Reset();
        MetaGameHooks::Reset();
        G().CurrentLevel = 5;
        G().isSoundSet = true;
        canvas_ = engine::ui::UICanvas::CreateRoot("Home Canvas");
    }

    void TearDown() override {
        MetaGameHooks::Reset();
        engine::ui::UICanvas::Uninstall();
        engine::ui::EventSystem::Reset();
        engine::App::Reset();
        platform::RemoteConfig::Reset();
        engine::PlayerPrefs::Close();
        Quenbrook::Managers::PlayerPrefManager::ResetFirstRunSources();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::Utilites::SoundSettings::ResetForTests();
        Quenbrook::RulesContext::Reset();
        engine::Clock::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static Quenbrook::Utilites::GameData& G() { return Quenbrook::Utilites::GameData::Instance(); }

    // Sets the local wall time.
    static void SetLocal(int y, int mo, int d, int h, int mi, int s) {
        using namespace std::chrono;
        engine::Clock::SetNow(sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s) - kOffset);
    }
    static std::string LocalStamp(int y, int mo, int d, int h, int mi, int s) {
        return Quenbrook::Utilites::DateTime::FromYmd(y, mo, d, h, mi, s).ToString();
    }

    // Frames covering `seconds`; the wall clock moves with the engine clock.
    static void Run(double seconds, double dt = kFrame) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::Clock::Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::duration<double>(dt)));
            engine::App::Step(dt);
        }
    }
    // The first frame (the components' Start).
    static void FirstFrame() { Run(kFrame); }

    // Remote values: the in-code defaults with these keys replaced.
    static void Remote(const std::map<std::string, nlohmann::json>& overrides) {
        std::vector<std::pair<std::string, nlohmann::json>> table;
        for (const auto& k : Quenbrook::Managers::Analytics::FirebaseManager::RemoteKeys()) {
            auto it = overrides.find(k.key);
            table.emplace_back(k.key, it != overrides.end() ? it->second : k.defaultValue);
        }
        platform::RemoteConfig::SetDefaults(table);
    }

    // A sound manager and an input lock, as the home scene has.
    void AddSceneServices() {
        engine::GameObject::Create(Quenbrook::Managers::SoundsManger::kObjectName)
            ->AddComponent<Quenbrook::Managers::SoundsManger>();
        auto* lock = engine::GameObject::Create(UtilityCanvas::kObjectName);
        lock->AddComponent<UtilityCanvas>();
    }

    // A new process: the store reopened and "Setting" read back into fresh state.
    static void Restart() {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::Managers::PlayerPrefManager::Get();
    }

    std::filesystem::path root_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace metatest
