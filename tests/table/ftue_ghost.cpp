// Hint ghosts: the arc a copy travels along, where copies land, one to three
// moves flown in order under the input lock, the HUD's hint shown as a
// ghost, and a ghost whose card leaves the table.
#include "ftue_fixture.h"

#include "engine/ui/Constraints.h"
#include "table/tutorial/GhostPath.h"

namespace ftue_test {
namespace {

namespace GhostPath = Quenbrook::Utilites::GhostPath;
using engine::Vector3;

TEST(FtueGhostPath, ControlPointBowsTheArcUpwardByAThirtySecond) {
    struct Case {
        const char* name;
        Vector3 start, target, control;
    };
    const Case cases[] = {
        // d = (320, 0): midpoint (160, 0) raised by 320 / 32.
        {"to the right", {0, 0, 0}, {320, 0, 0}, {160, 10, 0}},
        // d = (-320, 0): s = -1/32, still raised.
        {"to the left", {0, 0, 0}, {-320, 0, 0}, {-160, 10, 0}},
        // d = (64, -640): s = 1/32 -> (32 + 20, -320 + 2).
        {"down and right", {0, 0, 0}, {64, -640, 0}, {52, -318, 0}},
        // d = (-64, -640): s = -1/32 -> (-32 - 20, -320 + 2).
        {"down and left", {100, 200, 0}, {36, -440, 0}, {48, -118, 0}},
        {"straight down is a line", {10, 500, 0}, {10, -100, 0}, {10, 200, 0}},
        {"no move", {5, 5, 0}, {5, 5, 0}, {5, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 got = GhostPath::ControlPoint(c.start, c.target);
        EXPECT_NEAR(got.x, c.control.x, 1e-3f);
        EXPECT_NEAR(got.y, c.control.y, 1e-3f);
        EXPECT_NEAR(got.z, c.control.z, 1e-3f);
        const auto path = GhostPath::GetCardPath(c.start, c.target);
        ASSERT_EQ(path.size(), 5u);
        EXPECT_EQ(path[0], c.start);
        EXPECT_EQ(path[1], c.start);
        EXPECT_EQ(path[2], got);
        EXPECT_EQ(path[3], c.target);
        EXPECT_EQ(path[4], c.target);
    }
    EXPECT_EQ(GhostPath::AngleDir({0, 0, 1}, {3, -7, 0}, {0, 1, 0}), 1);
    EXPECT_EQ(GhostPath::AngleDir({0, 0, 1}, {-3, 7, 0}, {0, 1, 0}), -1);
    EXPECT_NEAR(GhostPath::PointerAngle({-1, 0, 0}), 180.0f, 1e-3f);
    EXPECT_NEAR(GhostPath::PointerAngle({0, -2, 0}), -90.0f, 1e-3f);
}

class FtueGhost : public FtueFixture {
protected:
    // The small deal (column tops Ad, 2d, Kh, 3c, As, 9h, 8s) with the tutorial done.
    void SetUp() override {
        FtueFixture::SetUp();
        WriteDeckFile("g_config.txt", {DeckLine(SmallCodes())});
        OpenTutorialScene(false);
    }
    Vector3 At(int id) { return table->ViewOf(id)->transform().position(); }
    float CopyY(int index) { return ftue->CardCopyHolder(index)->transform().GetChild(0)->localPosition().y; }
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
        return engine::App::RunHeadlessUntil(done, static_cast<int>(seconds * 60));
    }
};

TEST_F(FtueGhost, WhereACopyLands) {
    TapCard(Card(SmallCodes(), "Ad"));  // a card on a foundation, and column 1 empty
    Run(1.5);
    struct Case {
        const char* name;
        int target;
        bool shifted;
    };
    const Case cases[] = {
        {"a face-up card in a column", Id("3c"), true},
        {"an empty column", -105, false},
        {"an empty foundation", -102, false},
        {"a card on a foundation", Id("Ad"), false},
        {"the waste pile", -300, true},
        {"a card in the stock", Id("2s"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstTimeUserExperience::IsRootCardFoundationOrAnEmptyRoot(*Model().FindCardItem(c.target)),
                  c.shifted)
            << c.name;
    EXPECT_FLOAT_EQ(GhostPath::CopyOffsetY(false, 3, 1920), 0.0f);
    EXPECT_NEAR(GhostPath::CopyOffsetY(true, 1, 1920), -60.8f, 1e-3f);
    EXPECT_NEAR(GhostPath::CopyOffsetY(true, 2, 1920), -121.6f, 1e-3f);
}

TEST_F(FtueGhost, OneToThreeMovesFlyInTurnAndEarlierCopiesWaitWhereTheyLanded) {
    struct Move {
        std::string card;
        int dest;  // 0: the card named by destCode
        std::string destCode;
        float copyY;
    };
    // 3c onto the 2d (a column card: shifted once); 9h onto an empty foundation;
    // 8s onto the 2d as well (shifted twice, so it lies on the first copy).
    const std::vector<Move> all = {{"3c", 0, "2d", -60.8f}, {"9h", -102, "", 0.0f}, {"8s", 0, "2d", -121.6f}};
    for (size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(std::to_string(n) + " move(s)");
        std::vector<int> ids;
        for (size_t i = 0; i < n; ++i) {
            ids.push_back(Id(all[i].card));
            ids.push_back(all[i].dest ? all[i].dest : Id(all[i].destCode));
        }
        auto& viewer = table->viewController();
        const float started = engine::Time::time;
        if (n == 1) viewer.GhostCard(ids[0], ids[1]);
        if (n == 2) viewer.GhostCard(ids[0], ids[1], ids[2], ids[3]);
        if (n == 3) viewer.GhostCard(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
        EXPECT_TRUE(lock->IsInputBlocked());
        ASSERT_TRUE(ftue->GhostHintRunning());

        for (size_t i = 0; i < n; ++i) {
            ASSERT_TRUE(RunUntil([&] { return ftue->CardCopyCount() == static_cast<int>(i) + 1; }));
            EXPECT_FALSE(RealCardShown(ids[2 * i])) << "the real card hides under its copy";
            EXPECT_NEAR(CopyY(static_cast<int>(i)), all[i].copyY, 0.01f);
            for (size_t j = 0; j < i; ++j) {
                // Released where it landed: on its destination, no longer tied to the pointer.
                auto* holder = ftue->CardCopyHolder(static_cast<int>(j));
                EXPECT_FALSE(holder->GetComponent<engine::ui::ParentConstraint>()->constraintActive);
                EXPECT_LT(Vector3::Distance(holder->transform().position(), At(ids[2 * j + 1])), 1.0f);
            }
        }
        ASSERT_TRUE(RunUntil([&] { return !ftue->GhostHintRunning(); }));
        // 0.1 s of delay and 0.7 s of travel per move, after one frame.
        EXPECT_NEAR(engine::Time::time - started, 0.8f * n, 0.1f);
        EXPECT_EQ(ftue->CardCopyCount(), 0);
        EXPECT_FALSE(lock->IsInputBlocked());
        EXPECT_NEAR(ftue->opacityCanvas->alpha(), 0.0f, 0.01f);
        for (size_t i = 0; i < n; ++i) {
            Run(0.05);
            EXPECT_TRUE(RealCardShown(ids[2 * i]));
        }
        EXPECT_EQ(Model().FindCardItem(Id("3c"))->getRootCard()->Id, -108) << "a ghost moves nothing";
    }
}

TEST_F(FtueGhost, TheHudsHintIsShownAsAGhost) {
    vm->OnHintsPressed();  // the ace of diamonds to the first foundation
    ASSERT_TRUE(RunUntil([&] { return ftue->CardCopyCount() == 1; }, 1.0));
    EXPECT_TRUE(lock->IsInputBlocked());
    auto* holder = ftue->CardCopyHolder(0);
    const Vector3 from = At(Id("Ad")), to = At(-101);
    Run(0.3);  // mid-flight, on the arc between the column and the foundation
    const Vector3 mid = holder->transform().position();
    EXPECT_GT(mid.y, std::min(from.y, to.y));
    EXPECT_LT(Vector3::Distance(mid, from), Vector3::Distance(from, to));
    EXPECT_NE(mid, to);
    ASSERT_TRUE(RunUntil([&] { return !ftue->GhostHintRunning(); }));
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_EQ(ftue->CardCopyCount(), 0);
    EXPECT_EQ(Model().FindCardItem(Id("Ad"))->getRootCard()->Id, -105);
}

TEST_F(FtueGhost, AGhostWhoseCardIsGoneEndsCleanly) {
    // Gone before the ghost looks the card up (the deal removed in the same frame).
    table->viewController().GhostCard(Id("3c"), Id("2d"), Id("9h"), -102);
    table->RemoveCards();
    Run(0.2);
    EXPECT_FALSE(ftue->GhostHintRunning());
    EXPECT_EQ(ftue->CardCopyCount(), 0);
    EXPECT_FALSE(lock->IsInputBlocked());

    // Gone under a copy in flight.
    vm->OnNewGame();
    Run(3.0);
    table->viewController().GhostCard(Id("3c"), Id("2d"));
    ASSERT_TRUE(RunUntil([&] { return ftue->CardCopyCount() == 1; }, 1.0));
    table->RemoveCards();
    Run(0.1);
    EXPECT_FALSE(ftue->GhostHintRunning());
    EXPECT_EQ(ftue->CardCopyCount(), 0);
    EXPECT_FALSE(lock->IsInputBlocked());
}

}  // namespace
}  // namespace ftue_test
