#include "app/game/Game.h"

#include "app/game/GameLinks.h"
#include "app/game/Scenes.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Http.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvas.h"
#include "platform/UrlOpener.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/notifications/LocalNotifications.h"
#include "rules/context/RulesContext.h"
#include "rules/state/GameData.h"
#include "services/BootScenes.h"
#include "services/Services.h"

namespace Quenbrook {
namespace {

// Log lines go to the console and to quenbrook.log in the app root (beside
// the data folder, so the developer reset keeps them).
void SetUpLogging() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::vector<spdlog::sink_ptr> sinks{console};
    try {
        auto path = engine::AppFolders::Root() / "quenbrook.log";
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true));
    } catch (const spdlog::spdlog_ex& e) {
        console->log(spdlog::details::log_msg("quenbrook", spdlog::level::warn, e.what()));
    }
    auto logger = std::make_shared<spdlog::logger>("quenbrook", sinks.begin(), sinks.end());
    spdlog::set_default_logger(logger);
    spdlog::flush_on(spdlog::level::warn);
}

// Quits the frame loop once the run limit of the options is reached.
void InstallRunLimit(const GameOptions& options) {
    if (!options.frames && !options.seconds) return;
    engine::App::OnInput([options] {
        bool framesDone = options.frames && engine::Time::frameCount >= *options.frames;
        bool secondsDone = options.seconds && engine::Time::time >= *options.seconds;
        if (framesDone || secondsDone) engine::App::Quit();
    });
}

// QUENBROOK_FRAME_STATS=FILE: the step and repaint counters, rewritten in place
// after each draw (bench/idle_cost.sh reads them).
void InstallFrameStats() {
    const char* path = std::getenv("QUENBROOK_FRAME_STATS");
    if (!path || !*path) return;
    std::FILE* file = std::fopen(path, "w");
    if (!file) return;
    engine::App::OnDraw([file] {
        auto r = engine::ui::UICanvas::Repaints();
        std::rewind(file);
        // Fixed widths: each write covers the last one.
        std::fprintf(file, "steps %20llu\nfull %20llu\npartial %20llu\npixels %20lld\n",
                     static_cast<unsigned long long>(engine::App::StepCount()),
                     static_cast<unsigned long long>(r.full), static_cast<unsigned long long>(r.partial),
                     static_cast<long long>(r.pixels));
        std::fflush(file);
    });
}

// Every few seconds of drawing, the fonts no text used since the last look are
// closed and the heap's free pages go back to the system (a walk of a few tens
// of microseconds): a still screen keeps only what it shows.
void InstallMemoryKeeper(engine::render::Renderer& renderer) {
    engine::HeapTrim::Configure();
    constexpr double kEvery = 5.0;
    // Hooks are copied when run: the next due time lives beside them.
    auto next = std::make_shared<double>(kEvery);
    engine::App::OnDraw([&renderer, next] {
        if (engine::Time::unscaledTimeAsDouble < *next) return;
        *next = engine::Time::unscaledTimeAsDouble + kEvery;
        if (renderer.IsReady()) renderer.Text().CloseUnusedFonts();
        engine::HeapTrim::Release();
    });
}

}  // namespace

bool GameSession::Start(const GameOptions& options) {
    options_ = options;
    // A session starts as a fresh process would: the shared game state and
    // the rules' context of an earlier session in this process are dropped.
    Utilites::GameData::ResetForTests();
    RulesContext::Reset();
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!engine::AppFolders::Init(options.dataDir)) return false;
    SetUpLogging();
    if (!engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath())) {
        spdlog::error("Can't open the preference store at {}", engine::AppFolders::PrefsPath().string());
        return false;
    }
    spdlog::info("Quenbrook {} data root {}", QUENBROOK_VERSION, engine::AppFolders::Root().string());

    bool drawing = options.headless ? renderer_.InitHeadless(options.width, options.height)
                                    : renderer_.InitWindow(options.width, options.height, "Quenbrook");
    if (!drawing) {
        spdlog::error("Can't open {}", options.headless ? "the off-screen surface" : "a window");
        engine::PlayerPrefs::Close();
        return false;
    }
    started_ = true;
    engine::ui::UICanvas::Install(&renderer_);
    engine::ui::EventSystem::SetPollSdl(!options.headless);
    InstallRunLimit(options);
    // Headless game time never outruns the network: while a request is in
    // flight, each frame waits up to its own length in real time.
    if (options.headless) engine::App::SetHeadlessPacer(&engine::Http::WaitWhileInFlight);
    InstallFrameStats();
    InstallMemoryKeeper(renderer_);

    Services::Configure({options.remoteConfig, options.webHost, options.contentHost});
    engine::audio::AudioSystem::Instance().Init(options.headless ? engine::audio::AudioMode::Silent
                                                                 : engine::audio::AudioMode::Auto);
    // Headless runs have no player: addresses are only recorded, the desktop
    // notifier stays quiet, and the simulated ads are watched to their end.
    platform::UrlOpener::SetMode(options.headless ? platform::UrlOpener::Mode::Record
                                                  : platform::UrlOpener::Mode::Auto);
    if (options.headless) platform::LocalNotifications::SetNotifierCommand("");
    platform::ads::AdNetwork::Reset();  // no ad loaded by an earlier session in this process
    platform::ads::AdNetworkSettings::Configure(options.ads, options.adsConfig, options.headless);
    Links::InstallGameLinks();
    Services::RegisterScenes();
    sceneContent_ = AddGameSceneContent();
    engine::SceneManager::LoadScene("Loading");
    return true;
}

int GameSession::Run() {
    if (options_.headless) {
        engine::App::RunHeadless(std::numeric_limits<int>::max());
        spdlog::info("Headless run ended on scene {} after {:.1f} s of game time",
                     engine::SceneManager::GetActiveScene().name, engine::Time::time);
    } else {
        engine::App::RunRealtime();
    }
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) return 1;
    return 0;
}

bool GameSession::Screenshot(const std::string& path) {
    return engine::ui::UICanvas::Screenshot(renderer_, path);
}

GameSession::~GameSession() {
    if (!started_) return;
    // The worker stops first: a picture still decoding gives up rather than
    // holding up the quit.
    engine::Tasks::Shutdown();
    engine::App::Reset();
    for (int id : sceneContent_) Services::RemoveSceneContent(id);
    Links::RemoveGameLinks();
    renderer_.Shutdown();
    engine::PlayerPrefs::Close();
}

int RunGame(const GameOptions& options) {
    GameSession session;
    if (!session.Start(options)) return 1;
    return session.Run();
}

}  // namespace Quenbrook
