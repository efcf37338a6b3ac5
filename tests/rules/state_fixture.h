/*
 * Gives each test its own copy of state that is otherwise shared by the whole process, and undoes
 * it afterwards. SetUp points the folders at a new temporary root, opens the store, fixes the
 * clock, resets the game singletons and swaps the default logger. TearDown puts the logger back,
 * closes the store and removes the root last. Because the state behind these calls is static,
 * tests in one process must run one after another.
 */
#pragma once
// A clean world for the game-state tests: a private app root and preference
// store, resources without a "Game Data" asset unless a test writes one, a
// fixed clock, fresh GameData, and the log lines of the test kept for reading.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"

namespace state_test {

// Binary mode keeps control bytes and line ends as stored, so texts compare exactly. A file that
// can't be opened reads as an empty string.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart. Process ids get reused, hence the removal of an old folder next.
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-state-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        std::filesystem::create_directories(root_ / "resources" / "assets");
        engine::AppFolders::SetResources(root_ / "resources");
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));

        // Sunday 2026-03-15 10:30:00 UTC, local time two hours ahead.
        engine::Clock::SetNow(std::chrono::sys_days(std::chrono::year(2026) / 3 / 15) +
                              std::chrono::hours(10) + std::chrono::minutes(30));
        engine::Clock::SetLocalOffset(std::chrono::hours(2));

        // After this the next Instance call builds the object afresh, which leaves a test time to
        // write its asset first.
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        Quenbrook::Managers::PlayerPrefManager::SetFirstRunSources(
            {[] { return true; }, [] { return true; }, [] { return std::string("9.9.9"); }});

        // The ring holds the last 256 lines and drops older ones, so Logged can search no further
        // back than that. It goes in last, so lines logged by the steps above don't reach it.
        sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        previous_ = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("state-test", sink_));
    }

    void TearDown() override {
        spdlog::set_default_logger(previous_);
        engine::PlayerPrefs::Close();
        Quenbrook::Managers::PlayerPrefManager::ResetFirstRunSources();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        Quenbrook::Utilites::GameData::ResetForTests();
        engine::Clock::Reset();
        engine::AppFolders::SetResources(QUENBROOK_SOURCE_DIR "/data");
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(root_, ec);
    }

    // Commits and reopens the store, as a new process would see it.
    void ReopenStore() {
        // GameData in memory is left alone; a test that wants to prove a load has to reset it too.
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
    }

    void WriteAsset(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return. An ofstream creates no folders, which is why SetUp makes the assets folder.
        std::ofstream(root_ / "resources" / "assets" / "Game Data.json") << text;
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : sink_->last_formatted()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    static Quenbrook::Utilites::GameData& G() { return Quenbrook::Utilites::GameData::Instance(); }

    std::filesystem::path root_;

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace state_test
