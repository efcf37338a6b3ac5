// A headless boot against a remote-configuration host that is slow to
// answer: the virtual clock waits for the host in real time, so the boot
// reaches its first scene however fast the frames themselves run.
#include "tests/e2e/links_fixture.h"

#include "engine/core/Time.h"

namespace links_e2e {
namespace {

constexpr std::chrono::milliseconds kHostDelay{1500};

class SlowHostJourney : public LinksGame {
protected:
    void SetUp() override {
        LinksGame::SetUp();
        server_ = std::make_unique<ConfigServer>(server_->Body(), kHostDelay);
        // A fresh player: nothing activated earlier, the host's answer is awaited.
        std::filesystem::remove(dir_ / "remote_config_active.json");
    }
};

TEST_F(SlowHostJourney, JourneyHeadlessBootWaitsForASlowHostAndReachesHome) {
    Launch();
    // Virtual frames only, no sleeps of the test's own: far more frames than
    // the boot needs run in much less real time than the host takes.
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("Homepage"); }, 30))
        << "still on " << (engine::SceneManager::IsActive("Loading") ? "the loading screen" : "another scene")
        << " after " << engine::Time::time << " s of game time";
    EXPECT_EQ(server_->Requests(), 1);

    // The home screen answers the player.
    RunFor(1.0);
    ASSERT_TRUE(engine::ui::UITestDriver::Press("Play"));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::IsActive("GamePlay"); }));
}

}  // namespace
}  // namespace links_e2e
