#pragma once
// A clean engine, game state and preference store per test, a fixed "now",
// events switched on, and a content host on 127.0.0.1 serving either the
// shipped sample host (data/host) or a copy with a list of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Tasks.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Http.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "progression/events/AssetBundleHolder.h"
#include "progression/events/AssetBundleServerManager.h"
#include "progression/events/EventController.h"
#include "rules/context/RulesContext.h"
#include "rules/state/DateTime.h"
#include "rules/state/GameData.h"
#include "rules/state/PlayerPrefManager.h"
#include "tools/content-host/StaticServer.h"

namespace eventtest {

namespace fs = std::filesystem;
using Quenbrook::Utilites::DateTime;
using Quenbrook::Utilites::GameData;

inline fs::path SampleHost() {
    return fs::path(QUENBROOK_SOURCE_DIR) / "data" / "host";
}

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> n{0};
        root_ = fs::temp_directory_path() /
                ("quenbrook-event-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(root_);
        ASSERT_TRUE(engine::AppFolders::Init(root_ / "app"));
        engine::AppFolders::SetResources(fs::path(QUENBROOK_SOURCE_DIR) / "data");
        ASSERT_TRUE(engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath()));
        Reset();
        engine::Clock::SetLocalOffset(std::chrono::seconds(0));
        SetNow(2026, 12, 27, 12);
        platform::RemoteConfig::SetDefaults(
            {{"enable_event", true}, {"enable_upcoming_event_notification", 24}});
    }
    void TearDown() override {
        Settle();
        Reset();
        server_.reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Reset() {
        engine::App::Reset();
        engine::Clock::Reset();
        platform::RemoteConfig::Reset();
        platform::Analytics::Reset();
        GameData::ResetForTests();
        Quenbrook::RulesContext::Reset();
        Quenbrook::Managers::PlayerPrefManager::ResetForTests();
        AssetBundleHolder::ResetForTests();
        AssetBundleServerManager::contentHost.clear();
        AssetBundleServerManager::eventsInfoHost.clear();
        AssetBundleServerManager::contentTestHost.clear();
        engine::Http::ClearRequestLog();
    }
    // Lets downloads and worker jobs finish so nothing outlives the test.
    static void Settle() {
        for (int i = 0; i < 2000 && engine::Http::InFlight() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Tasks::WaitIdle();
    }
    static void SetNow(int y, int m, int d, int hh = 0, int mm = 0) {
        engine::Clock::SetNow(DateTime::FromYmd(y, m, d, hh, mm).ToSysSeconds());
    }
    static GameData& Data() { return GameData::Instance(); }

    // Serves `folder` and points the content manager at it.
    void Serve(const fs::path& folder) {
        server_ = std::make_unique<contenthost::StaticServer>(folder);
        ASSERT_TRUE(server_->Start(0));
        AssetBundleServerManager::contentHost = server_->BaseUrl();
    }
    // A copy of the sample host's events with `eventsInfo` as the list.
    fs::path HostWithList(const std::string& eventsInfo) {
        const fs::path host = root_ / "host";
        fs::create_directories(host / "quenbrook");
        for (const char* sub : {"Assets", "Data"})
            fs::copy(SampleHost() / "quenbrook" / sub, host / "quenbrook" / sub, fs::copy_options::recursive);
        std::ofstream(host / "quenbrook" / "EventsInfo.json") << eventsInfo;
        return host;
    }

    // Steps frames (with real sleeps, so downloads can land) until `done`.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::App::Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // The manager's check and fetches are over.
    static bool Idle() {
        auto* m = AssetBundleServerManager::Instance();
        return m && !m->Busy() && engine::Http::InFlight() == 0 && engine::Tasks::Pending() == 0;
    }
    // The manager's first frame (its check), then until all is over.
    static bool RunChecks() {
        engine::App::RunHeadless(2);
        return RunUntil(Idle);
    }
    // Paths the host was asked for, in order.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& line : server_->Requests()) {
            auto a = line.find(' '), b = line.find(' ', a + 1);
            out.push_back(line.substr(a + 1, b - a - 1));
        }
        return out;
    }
    static fs::path DataFolder() { return engine::AppFolders::DataPath(); }

    fs::path root_;
    std::unique_ptr<contenthost::StaticServer> server_;
};

}  // namespace eventtest
