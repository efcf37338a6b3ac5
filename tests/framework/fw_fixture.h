/*
 * Gives framework tests a private folder under the temp directory, an opened preference store and
 * freshly reset global services, and clears them again afterwards. The services are reached
 * through process-wide statics, so ResetAll runs both before and after a test body. Tests supply
 * configuration as in-code values through Defaults, or as remote values through Publish, which
 * writes a file, fetches it and activates it while Pump steps the engine. The log capture swaps
 * the default logger for an in-memory one during its own lifetime.
 */
#pragma once
// A clean engine, preference store, remote values and recorded outside
// services (addresses, review flow) per framework test, with a log capture.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/RemoteConfig.h"
#include "platform/UrlOpener.h"
#include "platform/review/AppInfo.h"
#include "platform/review/ReviewService.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"

namespace fwtest {

class LogCapture {
public:
    // The initialiser saves the current logger before the body replaces it; in the other order the
    // destructor would restore the capture itself.
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
        auto logger = std::make_shared<spdlog::logger>("fw-capture", sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    // The sink writes into out_ by reference. This body runs before the members are destroyed, so
    // the default logger stops using the stream while it still exists.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

// Games won as the lifetime statistics report them.
class WinsStub : public Quenbrook::Interfaces::IStatsReports {
public:
    int won = 0;
    int gamesWon() const override { return won; }
};

class FwTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart and the counter keeps tests of one
        // process apart, so no two share a preference file.
        static std::atomic<int> n{0};
        root_ = std::filesystem::temp_directory_path() /
                ("quenbrook-fw-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        ResetAll();
        platform::UrlOpener::SetMode(platform::UrlOpener::Mode::Record);
        // Installed after ResetAll, which resets the context. The pointer refers to a fixture
        // member, so it holds only as long as the test object; TearDown resets the context before
        // that ends.
        Quenbrook::RulesContext::Current().statsService = &wins_;
    }
    void TearDown() override {
        ResetAll();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // the teardown.
        std::filesystem::remove_all(root_, ec);
    }

    static void ResetAll() {
        engine::App::Reset();
        // Hand-offs still queued at this point run before the services below are reset, so what
        // they change is reset as well.
        engine::MainThread::RunPending();
        platform::RemoteConfig::Reset();
        platform::UrlOpener::Reset();
        platform::ReviewService::Reset();
        platform::AppInfo::Reset();
        Quenbrook::Utilites::GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        engine::Clock::Reset();
    }

    static Quenbrook::Utilites::GameData& G() { return Quenbrook::Utilites::GameData::Instance(); }

    // In-code defaults, as the game's facade registers them.
    static void Defaults(const std::vector<std::pair<std::string, nlohmann::json>>& values) {
        platform::RemoteConfig::SetDefaults(values);
    }

    // Values fetched from the remote source and activated.
    void Publish(const nlohmann::json& values) {
        const auto file = root_ / "remote.json";
        ASSERT_TRUE(engine::files::WriteAll(file, values.dump()));
        platform::RemoteConfigSettings settings;
        settings.file = file;
        platform::RemoteConfig::Configure(settings);
        bool fetched = false, activated = false;
        // An age of zero rules out an answer from the cache, so a second Publish within one test
        // reads the file it has just written.
        platform::RemoteConfig::FetchAsync(std::chrono::seconds(0),
                                           [&](const platform::FetchTask&) { fetched = true; });
        ASSERT_TRUE(Pump([&] { return fetched; }));
        platform::RemoteConfig::ActivateAsync([&](bool) { activated = true; });
        ASSERT_TRUE(Pump([&] { return activated; }));
    }

    // Runs main-thread hand-offs (and a frame) until `done`; false after 5 s.
    static bool Pump(const std::function<bool()>& done) {
        // The limit is wall-clock time, while each round advances the engine by a fixed 1/60 s.
        // The 1 ms sleep gives background work a chance to finish between steps.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            engine::App::Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::App::Step(1.0 / 60.0);
    }
    static void RunFor(double seconds) { engine::App::RunHeadlessFor(seconds); }

    WinsStub wins_;
    std::filesystem::path root_;
};

}  // namespace fwtest
