// Several game sessions in one process: each ends by removing what it added,
// so the next one builds its scenes once, as the first did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game/Game.h"
#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "services/BootScenes.h"

namespace {

struct SessionShape {
    std::size_t contentBuilders = 0;
    std::size_t homeRoots = 0;  // top-level objects of the home scene
};

SessionShape RunSessionToHome(int n) {
    auto dir = std::filesystem::temp_directory_path() /
               ("quenbrook-e2e-sessions-" + std::to_string(n) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SessionShape shape;
    {
        Quenbrook::GameSession game;
        Quenbrook::GameOptions options;
        options.dataDir = dir.string();
        options.headless = true;
        EXPECT_TRUE(game.Start(options));
        EXPECT_TRUE(
            engine::App::RunHeadlessUntil([] { return engine::SceneManager::IsActive("Homepage"); }, 60 * 30));
        engine::App::RunHeadlessUntil([] { return false; }, 30);
        shape.contentBuilders = Quenbrook::Services::SceneContentCount();
        shape.homeRoots = engine::SceneManager::GetActiveScene().GetRootGameObjects().size();
    }
    EXPECT_EQ(Quenbrook::Services::SceneContentCount(), 0u) << "session " << n << " left builders behind";
    std::filesystem::remove_all(dir);
    return shape;
}

}  // namespace

TEST(GameSessions, EachSessionBuildsItsScenesOnce) {
    SessionShape first = RunSessionToHome(1);
    SessionShape second = RunSessionToHome(2);
    EXPECT_GT(first.contentBuilders, 0u);
    EXPECT_EQ(second.contentBuilders, first.contentBuilders);
    EXPECT_EQ(second.homeRoots, first.homeRoots);
}
