/*
 * Checks the input lock of UtilityCanvas against a small HUD with one button whose clicks are
 * counted. Loading a scene runs Build, which makes the HUD and a new lock. The tests then call the
 * lock and see whether a press still reaches the button. A fake tutorial, handed to the lock
 * through tutorialLocator, counts how often it is stopped and resumed. The sequence table drives
 * timed and untimed blocks together and compares two states after every step: whether input is
 * blocked, and the isBlocking flag, which can differ.
 */
#include "screens/UtilityCanvas.h"

#include <functional>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITestDriver.h"

using engine::GameObject;
using engine::SceneManager;
using engine::ui::UITestDriver;

namespace {

// Stands in for the table's tutorial. It just counts, so a test can tell one stop from two and a
// block from a resume.
class FakeTutorial : public IInputLockTutorial {
public:
    void ResetAnimation() override { ++resets; }
    void MoveToTargetSubject() override { ++resumes; }
    int resets = 0;
    int resumes = 0;
};

class InputLockTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The locator looks at tutorialPresent on each call, so a test can make the tutorial
        // appear or vanish between two lookups.
        UtilityCanvas::tutorialLocator = [this]() -> IInputLockTutorial* {
            return tutorialPresent ? &tutorial : nullptr;
        };
        for (const char* name : {"GamePlay", "Homepage"})
            SceneManager::RegisterScene(name, [this](engine::Scene&) { Build(); });
    }
    void TearDown() override {
        // The locator's lambda holds this fixture's pointer, so it has to be cleared before the
        // fixture goes; a later lookup would otherwise read a dead object.
        UtilityCanvas::tutorialLocator = nullptr;
        ScreensTest::TearDown();
    }

    // A HUD with one button under the lock's canvas, sorted above it.
    void Build() {
        GameObject* hud = engine::ui::UICanvas::CreateRoot("HUD", 0);
        auto* button = Element("Play", hud, {0, 0}, {300, 120});
        button->AddComponent<engine::ui::Image>();
        button->AddComponent<engine::ui::Button>().onClick.AddListener([this] { ++clicks; });

        // Taken again on each scene load, so lock points at the object of the scene just built and
        // not at one that went with the old scene.
        lock = &UtilityCanvas::CreateSceneObject();
    }
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        Frames(2);  // the switch, then the first frame of the new scene
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(lock, nullptr);
    }

    FakeTutorial tutorial;
    bool tutorialPresent = true;
    UtilityCanvas* lock = nullptr;
    int clicks = 0;
};

// One step of a call sequence and the state expected after it.
struct Step {
    std::function<void(UtilityCanvas&)> act;
    // Expected IsInputBlocked(): true while an untimed or a timed block holds.
    bool blocked;
    // Expected isBlocking, which follows the untimed calls. A timed block alone leaves it false,
    // so {Timed(1), true, false} is a normal row.
    bool flag;
};

void Block(UtilityCanvas& u) {
    u.BlockAllInputs();
}
void Unblock(UtilityCanvas& u) {
    u.UnBlockAllInputs();
}
std::function<void(UtilityCanvas&)> Timed(float s) {
    return [s](UtilityCanvas& u) { u.BlockAllInputs(s); };
}
std::function<void(UtilityCanvas&)> Wait(double s) {
    // Runs the app in steps of 1/60 s, so Wait(1.1) takes about 66 steps and ends past a
    // one-second block.
    return [s](UtilityCanvas&) { engine::App::RunHeadlessFor(s, 1.0 / 60.0); };
}

TEST_F(InputLockTest, CallSequences) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the overlapping case, blocks of 1 s start at 0 and at 0.5. At 1.1 s the first has run out
    // but the second holds until 1.5, so input is still blocked; at 1.6 s it is free.
    const std::vector<Case> cases = {
        {"block, block, unblock: one unblock frees",
         {{Block, true, true}, {Block, true, true}, {Unblock, false, false}}},
        {"unblock while free does nothing", {{Unblock, false, false}}},
        {"block during a timed block is ignored",
         {{Timed(1), true, false}, {Block, true, false}, {Wait(1.1), false, false}, {Unblock, false, false}}},
        {"unblock during a timed block is ignored",
         {{Block, true, true}, {Timed(1), true, true}, {Unblock, true, true}, {Wait(1.1), false, true}}},
        {"a timed block ends with the flag left on",
         {{Block, true, true},
          {Timed(0.5f), true, true},
          {Wait(0.6), false, true},
          {Block, false, true},
          {Unblock, false, false},
          {Block, true, true}}},
        {"overlapping timed blocks hold until the last ends",
         {{Timed(1), true, false},
          {Wait(0.5), true, false},
          {Timed(1), true, false},
          {Wait(0.6), true, false},
          {Wait(0.5), false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the check in Load fails if the scene builder did not run, instead of
        // passing on the lock of the previous case.
        lock = nullptr;
        Load("Homepage");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.steps[i].act(*lock);
            EXPECT_EQ(lock->IsInputBlocked(), c.steps[i].blocked);
            EXPECT_EQ(lock->isBlocking, c.steps[i].flag);
        }
    }
}

TEST_F(InputLockTest, BlockerStopsATapAndFreesItAgain) {
    Load("GamePlay");
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(clicks, 1);

    lock->BlockAllInputs();
    // Press succeeds even when the blocker takes the tap, so the click count is what shows whether
    // the button was reached.
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(clicks, 1);
    lock->UnBlockAllInputs();
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(clicks, 2);

    lock->BlockAllInputs(0.5f);
    EXPECT_FALSE(UITestDriver::WouldHit("HUD/Play"));
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(clicks, 2);
    Seconds(0.5);
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(clicks, 3);
}

TEST_F(InputLockTest, TutorialStopsOnBlockAndResumesOnlyInTheTableScene) {
    Load("GamePlay");
    EXPECT_EQ(UtilityCanvas::instance(), lock);
    lock->UnBlockAllInputs();  // nothing to free: the tutorial is left alone
    lock->BlockAllInputs();
    lock->BlockAllInputs();
    lock->UnBlockAllInputs();
    // Two blocks and one unblock give one reset and one resume: the second block found input
    // already blocked and left the tutorial alone.
    EXPECT_EQ(tutorial.resets, 1);
    EXPECT_EQ(tutorial.resumes, 1);

    tutorial = {};
    Load("Homepage");
    EXPECT_EQ(UtilityCanvas::instance(), lock) << "the cached lock of the old scene is gone";
    lock->BlockAllInputs();
    lock->UnBlockAllInputs();
    EXPECT_EQ(tutorial.resets, 1);
    EXPECT_EQ(tutorial.resumes, 0);

    // No tutorial on the first frame: blocking does not stop one that appears later.
    tutorial = {};
    // Has to be off before the load, because the lock looks for its tutorial in the first frames.
    // Turning it on afterwards shows that BlockAllInputs does not look again.
    tutorialPresent = false;
    Load("GamePlay");
    tutorialPresent = true;
    lock->BlockAllInputs();
    EXPECT_EQ(tutorial.resets, 0);
}

TEST_F(InputLockTest, WinSkipScreenAndDisabledLockLeaveNoBlockBehind) {
    Load("GamePlay");
    int skips = 0;
    lock->winAnimSkipInputScreen->GetComponent<engine::ui::Button>()->onClick.AddListener([&] { ++skips; });
    lock->ShowWinAnimSkipScreen();
    // The press aims at the play button, but the skip screen lies over it and takes the tap: skips
    // goes up and clicks stays at 0.
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(clicks, 0);
    lock->CloseWinAnimSkipScreen();
    ASSERT_TRUE(UITestDriver::Press("HUD/Play"));
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(clicks, 1);

    lock->BlockAllInputs(5);
    lock->SetEnabled(false);  // its timed routine dies with it
    lock->SetEnabled(true);
    EXPECT_FALSE(lock->isBlockAllInputsStillActive);
    EXPECT_FALSE(lock->IsInputBlocked());
    // A timed block still marked active would make this call do nothing, as the table above shows.
    // The flag turning on proves that disabling cleared that mark.
    lock->BlockAllInputs();
    EXPECT_TRUE(lock->isBlocking);
}

}  // namespace
