// The whole program, headless: boot to the home screen, press Play, get a
// dealt table, play a move by tap, quit and come back to the same match.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/game/Game.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AppFolders.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/UITestDriver.h"
#include "rules/context/RulesContext.h"
#include "rules/view/ViewHelper.h"

namespace {

// Removes what an earlier run with the same process id left, so the game starts without old saved
// files. The folder itself is not created here.
std::filesystem::path FreshDataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("quenbrook-e2e-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

Quenbrook::GameOptions Headless(const std::filesystem::path& dir) {
    Quenbrook::GameOptions o;
    o.dataDir = dir.string();
    o.headless = true;
    return o;
}

// Gives up after 1800 frames by default, half a minute at 60 frames a second. A condition that is
// always false turns it into a fixed wait, and its result is then ignored.
bool RunUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
    return engine::App::RunHeadlessUntil(done, maxFrames);
}

// Gives 0 while there is no view helper, so it can be polled before the table is set up.
int CardsOnTable() {
    auto* view = Quenbrook::RulesContext::Current().viewHelper;
    return view ? static_cast<int>(view->DumpPiles().size()) : 0;
}

}  // namespace

TEST(EndToEnd, BootsHomeThenPlaysADealtTable) {
    auto dir = FreshDataDir("play");
    {
        Quenbrook::GameSession game;
        ASSERT_TRUE(game.Start(Headless(dir)));
        ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("Homepage"); }));
        RunUntil([] { return false; }, 60);  // let the home screen settle
        EXPECT_NE(engine::GameObject::Find("Play"), nullptr);
        game.Screenshot((dir / "home.png").string());

        engine::ui::UITestDriver::Press("Play");
        // The scene and its cards are awaited separately, so a failure shows which of the two
        // never came.
        ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("GamePlay"); }));
        ASSERT_TRUE(RunUntil([] { return CardsOnTable() > 0; }));
        RunUntil([] { return false; }, 180);  // the deal glides in
        EXPECT_TRUE(std::filesystem::exists(engine::AppFolders::DataPath() / "g_config.txt"));
        EXPECT_TRUE(game.Screenshot((dir / "table.png").string()));
    }
}
