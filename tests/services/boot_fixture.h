/*
 * Gives each test a temporary folder of its own, with resources and app data side by side, and
 * resets the process-wide state of engine, platform and services around it. Set-up has to run in
 * order: folders first, then the preference store, whose path comes from them, then the reset.
 * Tests write deck files or resources, start the code under test and step frames by hand, with
 * PumpUntil when worker threads must answer and with Frames when only frame time matters.
 */
#pragma once
// A clean engine, services, preference store and app root per boot test, with
// small built-in deck lists (a few decks of the shipped ones) in a private
// resources folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/Dependencies.h"
#include "platform/RemoteConfig.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "services/BootScenes.h"
#include "services/Services.h"

namespace boottest {

// The first `count` decks of a shipped list, as a list document.
inline std::string ShippedDecks(const std::string& name, size_t count, size_t skip = 0) {
    auto text =
        engine::files::ReadAll(std::filesystem::path(QUENBROOK_SOURCE_DIR) / "data/decks" / (name + ".json"));
    // A file that cannot be read becomes "{}", where "decks" is null with size 0, so the result is
    // an empty list and not an error.
    auto doc = nlohmann::json::parse(text.value_or("{}"));
    nlohmann::json decks = nlohmann::json::array();
    // With skip 10 and count 2 this takes the decks at index 10 and 11; a range past the end gives
    // fewer decks or none.
    for (size_t i = skip; i < skip + count && i < doc["decks"].size(); ++i) decks.push_back(doc["decks"][i]);
    return nlohmann::json{{"decks", decks}}.dump();
}

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        // Process id plus a running number keeps test processes that run side by side, and the
        // tests within one process, in separate folders.
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-boot-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        // A process id can come round again, so a folder left by an earlier run is removed first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources" / "decks");
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        engine::AppFolders::SetResources(root_ / "resources");
        // The install tests count lines, so the three decks here are part of what they expect.
        WriteResource("decks/g_config.json", ShippedDecks("g_config", 3));
        WriteResource("decks/dc_config.json", ShippedDecks("dc_config", 3));
        WriteResource("decks/t_config.json", ShippedDecks("t_config", 1));
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        ResetAll();
    }
    void TearDown() override {
        // The reset runs while the preference store is still open and the folders still exist.
        ResetAll();
        engine::PlayerPrefs::Close();
        // The static resources path must not keep pointing into the folder removed below.
        engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
        std::error_code ec;
        // With an error code, a failed removal does not throw out of the tear-down.
        std::filesystem::remove_all(root_, ec);
    }

    // Used before and after each test, and also between cases inside one test.
    static void ResetAll() {
        engine::App::Reset();
        // Work still queued for the main thread runs here, ahead of the later resets, so changes
        // it makes to the state they cover do not reach the next test.
        engine::MainThread::RunPending();
        platform::RemoteConfig::Reset();
        platform::Analytics::Reset();
        platform::CrashReporter::Reset();
        platform::Attribution::Reset();
        platform::Dependencies::SetResultForTests(std::nullopt);
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Managers::PlayerPrefManager::ResetFirstRunSources();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        Quenbrook::Services::ClearSceneContent();
        Quenbrook::Services::Configure({});
        engine::Http::ClearRequestLog();
        engine::Clock::Reset();
        engine::App::targetFrameRate = 60;
    }

    void WriteResource(const std::string& rel, const std::string& text) {
        ASSERT_TRUE(engine::files::WriteAll(root_ / "resources" / rel, text));
    }
    static std::filesystem::path DataFile(const std::string& name) {
        return engine::AppFolders::DataPath() / name;
    }
    static std::optional<std::string> ReadData(const std::string& name) {
        return engine::files::ReadAll(DataFile(name));
    }
    static void WriteData(const std::string& name, const std::string& text) {
        // Tests delete the whole data folder between cases, so it may be missing here.
        std::filesystem::create_directories(engine::AppFolders::DataPath());
        ASSERT_TRUE(engine::files::WriteAll(DataFile(name), text));
    }

    // Steps frames with a short real pause (worker answers arrive) until
    // `done` holds; false after `seconds` of real time.
    static bool PumpUntil(const std::function<bool()>& done, double seconds = 5) {
        // The limit is real time, while engine time moves 1/60 s per step. With 1 ms pauses, 5 s
        // allow at most about 5000 steps, or 83 s of engine time.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            engine::App::Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps without a real pause, so it suits logic driven by frames, not waiting for a worker
    // thread.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::App::Step(1.0 / 60.0);
    }

    std::filesystem::path root_;
};

}  // namespace boottest
