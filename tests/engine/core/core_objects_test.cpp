/*
 * Checks the object tree: when component callbacks run, when destruction takes effect, how lookups
 * and transforms treat parents, and how trees are cloned. A test builds objects, steps time with
 * Frame and compares the outcome. Callback order is read from the shared Log, which Recorder and
 * Card fill with lines such as "A:Awake"; several tests clear it after setup so that the
 * comparison covers just the steps under test. Small components defined between the tests count
 * updates, throw, or alter the tree while it is being updated.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

TEST_F(EngineTest, LifecycleRunsAwakeEnableStartUpdateInOrder) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Log(), (Strings{"A:Awake", "A:OnEnable"}));  // at once on an active object
    Frame(2);
    EXPECT_EQ(Log(), (Strings{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:Update"}));
}

TEST_F(EngineTest, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("Child", root);
    // The child is active itself; the inactive root alone holds back Awake, and the frame that
    // follows must not release it.
    child->AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    root->SetActive(true);
    EXPECT_EQ(Log(), (Strings{"Child:Awake", "Child:OnEnable"}));
}

TEST_F(EngineTest, ExitRunsChildrenFirstAndDestroyIsDeferred) {
    GameObject* p = GameObject::Create("P");
    p->AddComponent<Recorder>().logUpdates = false;
    GameObject* c = GameObject::Create("C", p);
    c->AddComponent<Recorder>().logUpdates = false;
    Frame();
    Log().clear();

    p->SetActive(false);
    EXPECT_EQ(Log(), (Strings{"C:OnDisable", "P:OnDisable"}));
    // Switching back on logs OnEnable again, so the log is cleared once more before the destroy
    // sequence is compared.
    p->SetActive(true);
    Log().clear();

    // The handles are taken while both objects exist, because p and c dangle after the next Frame
    // and must not be dereferenced then.
    ObjectHandle<GameObject> hp(p), hc(c);
    Destroy(p);
    EXPECT_TRUE(hp.IsAlive());                  // still there until the end of the frame
    EXPECT_EQ(GameObject::Find("P"), nullptr);  // but no longer found
    EXPECT_TRUE(Log().empty());
    Frame();
    EXPECT_FALSE(hp.IsAlive());
    EXPECT_FALSE(hc.IsAlive());
    // All OnDisable calls come before the first OnDestroy, and within each group the child
    // precedes its parent.
    EXPECT_EQ(Log(), (Strings{"C:OnDisable", "P:OnDisable", "C:OnDestroy", "P:OnDestroy"}));
}

TEST_F(EngineTest, DestroyWithDelayWaitsOnTheScaledClock) {
    ObjectHandle<GameObject> h(GameObject::Create("Later"));
    Destroy(h.get(), 0.5f);
    // A frame is 1/60 s, so 29 frames make 0.483 s, short of the 0.5 s delay; the 30th reaches it.
    Frame(29);
    EXPECT_TRUE(h.IsAlive());
    Frame(1);
    EXPECT_FALSE(h.IsAlive());
}

namespace {
// Leaves Update at its base version, which is what lets the engine drop it from the per-frame
// list.
struct NoUpdate : Component {};
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};
// Changes the tree from inside Update: adds a sibling, destroys another, reparents itself.
struct Mutator : Component {
    GameObject* victim = nullptr;
    void Update() override {
        GameObject::Create("Spawned")->AddComponent<Counter>();
        if (victim) DestroyImmediate(victim);
        // Cleared after the first destroy, since Update runs again next frame and the pointer
        // would then refer to a deleted object.
        victim = nullptr;
        transform().SetParent(nullptr);
    }
};
}  // namespace

TEST_F(EngineTest, ComponentsWithoutUpdateLeaveTheFrameList) {
    GameObject::Create("Quiet")->AddComponent<NoUpdate>();
    auto& counter = GameObject::Create("Busy")->AddComponent<Counter>();
    Frame(3);
    EXPECT_EQ(counter.updates, 3);
    // Two components exist, but NoUpdate has left the list, so just the Counter is still visited.
    EXPECT_EQ(World::UpdaterCount(), 1);
}

TEST_F(EngineTest, ThrowingUpdateIsContainedAndOthersStillRun) {
    GameObject::Create("Bad")->AddComponent<Thrower>();
    auto& counter = GameObject::Create("Good")->AddComponent<Counter>();
    // The thrower was created first and throws in each of the three frames; a count of 3 shows
    // that neither the rest of a frame nor later frames were lost.
    Frame(3);
    EXPECT_EQ(counter.updates, 3);
}

TEST_F(EngineTest, ChangingTheTreeDuringUpdateIsSafe) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Counter>();
    auto& m = GameObject::Create("Mutator", parent)->AddComponent<Mutator>();
    m.victim = victim;
    Frame(3);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(m.transform().parent(), nullptr);
    // The victim's own Counter went with it; had it survived, the search would find four.
    EXPECT_EQ(GameObject::FindObjectsOfType<Counter>().size(), 3u);  // one spawned per frame
}

TEST_F(EngineTest, DisabledComponentSkipsUpdateAndStartWaits) {
    GameObject* g = GameObject::Create("G");
    auto& r = g->AddComponent<Recorder>();
    r.SetEnabled(false);
    Frame(2);
    // Awake and OnEnable ran inside AddComponent, before SetEnabled(false) could act. Start is
    // missing although two frames passed.
    EXPECT_EQ(Log(), (Strings{"G:Awake", "G:OnEnable", "G:OnDisable"}));
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(Log().back(), "G:Update");
    // The late Start lands directly before the first Update, in the same frame.
    EXPECT_EQ(Log()[Log().size() - 2], "G:Start");
}

TEST_F(EngineTest, FindByNameAndPathAndComponentLookups) {
    GameObject* hud = GameObject::Create("HUD");
    GameObject* bar = GameObject::Create("Bar", hud);
    GameObject* button = GameObject::Create("UndoButton", bar);
    auto& counter = button->AddComponent<Counter>();

    EXPECT_EQ(GameObject::Find("UndoButton"), button);
    EXPECT_EQ(GameObject::Find("HUD/Bar/UndoButton"), button);
    EXPECT_EQ(GameObject::Find("/HUD/Bar"), bar);
    EXPECT_EQ(GameObject::Find("Bar/UndoButton"), nullptr);  // a path starts at a root
    EXPECT_EQ(hud->transform().Find("Bar/UndoButton"), &button->transform());
    EXPECT_EQ(hud->GetComponentInChildren<Counter>(), &counter);
    EXPECT_EQ(counter.GetComponentInParent<Counter>(), &counter);

    // The button itself stays active, yet searches by name and by component now skip it because
    // its parent is off.
    bar->SetActive(false);
    EXPECT_EQ(GameObject::Find("UndoButton"), nullptr);
    EXPECT_EQ(hud->GetComponentInChildren<Counter>(), nullptr);
    EXPECT_EQ(hud->GetComponentInChildren<Counter>(true), &counter);
    EXPECT_NE(hud->transform().Find("Bar/UndoButton"), nullptr);  // relative find sees inactive ones
}

TEST_F(EngineTest, WorldTransformFollowsParentsAndSetParentKeepsWorld) {
    GameObject* p = GameObject::Create("P");
    p->transform().SetLocalPosition({100, 0, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("C", p);
    c->transform().SetLocalPosition({10, 0, 0});

    // The child's local (10, 0, 0) is scaled by 2 to (20, 0, 0), turned by 90 degrees to (0, 20,
    // 0), then moved by the parent's position to (100, 20, 0).
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 20, 1e-3);  // rotated onto +y and scaled by 2
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4);
    EXPECT_NEAR(c->transform().lossyScale().x, 2, 1e-5);

    // Moving the parent moves the cached child.
    p->transform().SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().position().x, 0, 1e-3);

    // With true the world placement is kept, so what came from the parent moves into the local
    // values: y 20, rotation 90 and scale 2.
    c->transform().SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().position().y, 20, 1e-3);
    EXPECT_NEAR(c->transform().localRotation(), 90, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);

    GameObject* d = GameObject::Create("D");
    d->transform().SetLocalPosition({5, 5, 0});
    // With false the local numbers stay as they are, and the object's world placement changes
    // under the rotated and scaled parent.
    d->transform().SetParent(&p->transform(), false);
    EXPECT_EQ(d->transform().localPosition(), Vector3(5, 5, 0));

    // A parent inside the subtree is refused.
    p->transform().SetParent(&d->transform());
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(EngineTest, SiblingOrderIsDrawOrder) {
    GameObject* pile = GameObject::Create("Pile");
    GameObject* a = GameObject::Create("a", pile);
    GameObject* b = GameObject::Create("b", pile);
    GameObject* c = GameObject::Create("c", pile);
    // The order goes from a, b, c to b, c, a; moving c to the front afterwards gives c, b, a.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(pile->transform().GetChild(2), &a->transform());
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    c->transform().SetSiblingIndex(-5);  // clamped
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
}

namespace {
struct Card : Component {
    int rank = 0;
    // Copy-constructs the new card from this one inside the target, so rank is already set when
    // the copy's Awake logs it. Assigning rank after AddComponent would be too late on an active
    // object.
    Component* CloneTo(GameObject& target) const override { return &target.AddComponent<Card>(*this); }
    void Awake() override { Log().push_back("Card:Awake:" + std::to_string(rank)); }
};
}  // namespace

TEST_F(EngineTest, InstantiateCopiesTreeAndAwakesAfterTheWholeCopy) {
    GameObject* origin = GameObject::Create("Origin");
    origin->AddComponent<Card>().rank = 7;
    GameObject::Create("Face", origin)->AddComponent<Card>().rank = 8;
    origin->SetActive(false);
    // The originals woke inside AddComponent, before their ranks were assigned, so those lines
    // carry rank 0 and are discarded here.
    Log().clear();

    GameObject* copy = Instantiate(*origin);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Log().empty());
    // The copy took over the inactive state of its origin, which held Awake back. Activation now
    // wakes the root's card first, then the one on Face.
    copy->SetActive(true);
    EXPECT_EQ(Log(), (Strings{"Card:Awake:7", "Card:Awake:8"}));
    EXPECT_EQ(copy->transform().Find("Face")->gameObject().GetComponent<Card>()->rank, 8);
    EXPECT_NE(copy->GetComponent<Card>(), origin->GetComponent<Card>());
}

TEST_F(EngineTest, DestroyingAComponentKeepsItsObject) {
    GameObject* g = GameObject::Create("G");
    auto& r = g->AddComponent<Recorder>();
    auto& counter = g->AddComponent<Counter>();
    Frame();
    Log().clear();
    ObjectHandle<Recorder> h(&r);
    Destroy(&r);
    EXPECT_EQ(g->GetComponent<Recorder>(), &r);  // until the end of the frame
    Frame();
    // The Update line shows that a component marked for destruction still takes part in the frame
    // of the Destroy call.
    EXPECT_EQ(Log(), (Strings{"G:Update", "G:OnDisable", "G:OnDestroy"}));
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    Frame();
    // The counter ran in all three frames, so removing its neighbour on the same object did not
    // make it skip one.
    EXPECT_EQ(counter.updates, 3);
}

TEST_F(EngineTest, OnlyComponentsThatCanStartWaitForStart) {
    GameObject* popup = GameObject::Create("Popup");
    for (int i = 0; i < 20; ++i)
        GameObject::Create("Row", popup)->AddComponent<Recorder>().logUpdates = false;
    popup->SetActive(false);  // hidden in the frame it was built
    auto& off = GameObject::Create("Off")->AddComponent<Recorder>();
    off.SetEnabled(false);
    // The rows and the disabled recorder were added in an active state and then switched off, so
    // they must also leave the waiting list, not just be kept from entering it.
    EXPECT_EQ(World::PendingStartCount(), 0) << "nothing that cannot start is walked each frame";
    Frame(2);
    Log().clear();

    popup->SetActive(true);
    off.SetEnabled(true);
    // Twenty rows under the popup plus the one re-enabled recorder.
    EXPECT_EQ(World::PendingStartCount(), 21);
    auto starts = [] {
        int n = 0;
        // Adds 1 for each line containing ":Start", so the OnEnable and OnDisable lines from
        // toggling the popup do not affect the result.
        for (const auto& line : Log()) n += line.find(":Start") != std::string::npos;
        return n;
    };
    Frame();
    EXPECT_EQ(starts(), 21);
    EXPECT_EQ(World::PendingStartCount(), 0);
    popup->SetActive(false);
    popup->SetActive(true);
    Frame();
    EXPECT_EQ(starts(), 21) << "each starts once";
}
