#include "app/game/Game.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvas.h"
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

}  // namespace

int RunGame(const GameOptions& options) {
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!engine::AppFolders::Init(options.dataDir)) return 1;
    SetUpLogging();
    if (!engine::PlayerPrefs::Open(engine::AppFolders::PrefsPath())) {
        spdlog::error("Can't open the preference store at {}", engine::AppFolders::PrefsPath().string());
        return 1;
    }
    spdlog::info("Quenbrook {} data root {}", QUENBROOK_VERSION, engine::AppFolders::Root().string());

    engine::render::Renderer renderer;
    bool drawing = options.headless ? renderer.InitHeadless(options.width, options.height)
                                    : renderer.InitWindow(options.width, options.height, "Quenbrook");
    if (!drawing) {
        spdlog::error("Can't open {}", options.headless ? "the off-screen surface" : "a window");
        engine::PlayerPrefs::Close();
        return 1;
    }
    engine::ui::UICanvas::Install(&renderer);
    engine::ui::EventSystem::SetPollSdl(!options.headless);
    InstallRunLimit(options);

    Services::Configure({options.remoteConfig, options.webHost, options.contentHost});
    Services::RegisterScenes();
    engine::SceneManager::LoadScene("Loading");

    if (options.headless) {
        while (!engine::App::IsQuitting()) engine::App::Step(1.0 / 60.0);
    } else {
        engine::App::RunRealtime();
    }

    int rc = 0;
    if (!options.screenshot.empty() && !engine::ui::UICanvas::Screenshot(renderer, options.screenshot)) rc = 1;

    engine::App::Reset();
    engine::Tasks::Shutdown();
    renderer.Shutdown();
    engine::PlayerPrefs::Close();
    return rc;
}

}  // namespace Quenbrook
