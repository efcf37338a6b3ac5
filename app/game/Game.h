#pragma once
// The game behind one call: folders, preference store, drawing, input, the
// scenes, and the frame loop in a window or headless.
#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include "engine/render/Renderer.h"

namespace Quenbrook {

struct GameOptions {
    std::string dataDir;            // empty: the default app root
    bool headless = false;          // off-screen drawing on the virtual clock
    std::optional<long> frames;     // run this many frames, then quit
    std::optional<double> seconds;  // run this long (game time), then quit
    std::string screenshot;         // write the last frame as PNG
    std::optional<std::uint64_t> seed;
    int width = 720;  // window or off-screen size in pixels
    int height = 1280;
    std::string remoteConfig;  // remote-configuration source address
    std::string webHost;       // web host: deck lists and web pages; empty plays offline
    std::string contentHost;   // content host: live events and their bundles
    std::string ads;           // simulated ad network: "key=value,key=value"
    std::string adsConfig;     // simulated ad network: a JSON settings file
};

// One run of the game. Start sets everything up and loads the loading scene;
// Run steps the frame loop until the game quits; the destructor takes it
// all down. Tests start a headless session and step it themselves.
class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    bool Start(const GameOptions& options);
    int Run();
    bool Screenshot(const std::string& path);

private:
    GameOptions options_;
    engine::render::Renderer renderer_;
    bool started_ = false;
    std::vector<int> sceneContent_;  // removed again when the session ends
};

// Runs the game to its end; returns the process exit code.
int RunGame(const GameOptions& options);

}  // namespace Quenbrook
