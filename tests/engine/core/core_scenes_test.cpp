/*
 * Checks scene switching: when a load takes effect, what survives it, how names are matched and
 * how an asynchronous load reports its state. The fixture registers two scenes whose builder
 * functions each create one logged object, so finding "Home" or "Table" shows which builder ran. A
 * load is just a request until the frame ends, so tests call Frame before they look at the result.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {
class SceneTest : public EngineTest {
protected:
    // The engine is set up before scenes are reset and registered, and TearDown goes the opposite
    // way, so the scene manager is reset while the engine still stands.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Reset(true);
        SceneManager::RegisterScene("Homepage", [](Scene&) {
            GameObject::Create("Home")->AddComponent<Recorder>().logUpdates = false;
        });
        SceneManager::RegisterScene("Gameplay", [](Scene&) {
            GameObject::Create("Table")->AddComponent<Recorder>().logUpdates = false;
        });
    }
    void TearDown() override {
        SceneManager::Reset(true);
        EngineTest::TearDown();
    }
};
}  // namespace

TEST_F(SceneTest, LoadSceneSwitchesAtEndOfFrameAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Homepage");
    Frame();
    ASSERT_TRUE(SceneManager::IsActive("Homepage"));
    GameObject* service = GameObject::Create("Service");
    service->AddComponent<Recorder>().logUpdates = false;
    DontDestroyOnLoad(service);
    ObjectHandle<GameObject> home(GameObject::Find("Home"));
    Frame();
    Log().clear();

    SceneManager::LoadScene("Gameplay");
    EXPECT_TRUE(SceneManager::IsActive("Homepage"));  // not before the end of the frame
    Frame();
    EXPECT_FALSE(home.IsAlive());
    EXPECT_EQ(GameObject::Find("Service"), service);
    EXPECT_NE(GameObject::Find("Table"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Gameplay");
    // The old scene is torn down completely before the new builder runs. Service appears nowhere
    // in the log, so it was neither disabled nor woken a second time.
    EXPECT_EQ(Log(), (Strings{"Home:OnDisable", "Home:OnDestroy", "Table:Awake", "Table:OnEnable"}));
}

TEST_F(SceneTest, SceneNamesCompareWithoutCase) {
    SceneManager::LoadScene("Gameplay");
    Frame();
    EXPECT_TRUE(SceneManager::IsActive("GamePlay"));
    EXPECT_FALSE(SceneManager::IsActive("Homepage"));
    EXPECT_TRUE(SceneManager::HasScene("HOMEPAGE"));
    SceneManager::LoadScene("homepage");  // the registered name is the one reported
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Homepage");
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Gameplay");
    op->allowSceneActivation = false;
    bool completed = false;
    // Copies isDone from inside the callback, so the check on completed also proves that the flag
    // is set before callbacks run.
    op->OnCompleted([&](AsyncOperation& o) { completed = o.isDone; });
    // Far more frames than a load needs; it stays at 0.9 because of the flag, not for lack of
    // time.
    Frame(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("Table"), nullptr);
    EXPECT_FALSE(SceneManager::IsActive("Gameplay"));

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(SceneManager::IsActive("Gameplay"));
    EXPECT_NE(GameObject::Find("Table"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsReportedNotLoaded) {
    SceneManager::LoadScene("Homepage");
    Frame();
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frame();
    // A failed load still counts as done, so code waiting for isDone does not hang; failed tells
    // the two outcomes apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(SceneManager::IsActive("Homepage"));
}
