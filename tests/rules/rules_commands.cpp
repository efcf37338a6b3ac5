// Command objects, the executor and the hint list player.
#include <gtest/gtest.h>

#include "rules/commands/CommandExecutor.h"
#include "rules/commands/CommandListUpdater.h"
#include "rules/commands/HintCmd.h"
#include "rules/commands/ScoreCmd.h"
#include "rules/commands/ShakeCardCmd.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using namespace Quenbrook::Commands;

// Writes each call to a shared log and has no guard against repeats, so a call that a wrapper lets
// through twice shows up twice.
struct Step : Quenbrook::Interfaces::ICommand {
    Step(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void execute() override { log.push_back(name + ".execute"); }
    void unexecute() override { log.push_back(name + ".unexecute"); }
    std::vector<std::string>& log;
    std::string name;
};

// Records the visual operations by name.
struct ViewLog : Quenbrook::Interfaces::IViewCommands {
    std::vector<std::string> calls;
    void Init(int, int, const std::vector<int>&, const std::vector<int>&,
              const std::vector<Quenbrook::Models::Card>&,
              const Quenbrook::Interfaces::DealContract&) override {}
    void Restart(const std::vector<int>&, std::function<void()>) override {}
    void TurnCard(int, bool) override {}
    void MoveCard(int, int, bool, bool) override {}
    void TurnDeck(bool) override {}
    int ShiftDeck(bool) override { return 0; }
    void BlinkCard(int) override {}
    void UnBlinkCards() override {}
    void ShakeCard(int id) override { calls.push_back("Shake " + std::to_string(id)); }
    void HighLightCard(int id, int dest) override {
        calls.push_back("HighLight " + std::to_string(id) + " " + std::to_string(dest));
    }
    void GhostCard(int a, int b) override {
        calls.push_back("Ghost1 " + std::to_string(a) + " " + std::to_string(b));
    }
    // The longer overloads log just their names, so the hint test checks which one is chosen, not
    // the ids passed on.
    void GhostCard(int, int, int, int) override { calls.push_back("Ghost2"); }
    void GhostCard(int, int, int, int, int, int) override { calls.push_back("Ghost3"); }
};

// Adds up the scores it receives, so a command followed by its undo must bring the sum back to 0.
struct ScoreLog : Quenbrook::Interfaces::IManagerCommands {
    int score = 0;
    void Move(int, int) override {}
    void TurnCard(int) override {}
    void ShiftDeck() override {}
    void UndoShiftDeck() override {}
    void ReverseDeck(bool) override {}
    void Score(int s) override { score += s; }
    void SetFoundationCard(int, bool) override {}
    void SetTableauCard(int, bool) override {}
};

TEST(RulesCommands, PairRunsBothChildrenInTheSameOrderEachWayOnce) {
    std::vector<std::string> log;
    auto pair = Pair(std::make_shared<Step>(log, "A"), std::make_shared<Step>(log, "B"));
    pair->execute();
    // The second call must have no effect: the pair remembers that it has run, and likewise that
    // it has been undone.
    pair->execute();
    pair->unexecute();
    pair->unexecute();
    // The undo also goes from A to B, not backwards, so children of a pair must not rely on being
    // undone in reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"A.execute", "B.execute", "A.unexecute", "B.unexecute"}));
    log.clear();
    auto single = Pair(std::make_shared<Step>(log, "A"));
    single->execute();
    single->unexecute();
    EXPECT_EQ(log, (std::vector<std::string>{"A.execute", "A.unexecute"}));
}

TEST(RulesCommands, HintCommandPicksHighlightOrGhosts) {
    ViewLog view;
    struct Row {
        // Up to three pairs of card and destination, with -1 for an unused id. A card equal to its
        // destination means a highlight. The last row has a lone 5 in the second pair: it fits
        // neither one ghost nor two, so it falls through to three.
        int ids[6];
        const char* call;
    } rows[] = {
        {{7, 7, -1, -1, -1, -1}, "HighLight 7 7"}, {{7, 20, -1, -1, -1, -1}, "Ghost1 7 20"},
        {{7, 20, 9, 20, -1, -1}, "Ghost2"},        {{7, 20, 9, 20, 4, 30}, "Ghost3"},
        {{7, 20, -1, 5, -1, -1}, "Ghost3"},
    };
    for (const auto& row : rows) {
        view.calls.clear();
        HintCmd(view, row.ids[0], row.ids[1], row.ids[2], row.ids[3], row.ids[4], row.ids[5]).execute();
        EXPECT_EQ(view.calls, std::vector<std::string>{row.call});
    }
    ShakeCardCmd shake(view, 3);
    shake.execute();
    shake.execute();
    EXPECT_EQ(view.calls.back(), "Shake 3");
    // EXPECT_THROW checks just the type, so the inner try compares the message and then throws
    // again for the macro to see.
    EXPECT_THROW(
        {
            try {
                shake.unexecute();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "no undo");
                throw;
            }
        },
        std::logic_error);
}

TEST(RulesCommands, ListPlaysEveryTenthFrameAndHonoursPause) {
    std::vector<std::string> log;
    // Holds the frame of each step as a positive number and the frame of the closing callback as a
    // negative one, so one list shows both.
    std::vector<long> ran;
    long frame = 0;
    auto run = [&](bool pausing) {
        CommandListUpdater updater;
        ran.clear();
        std::vector<CommandPtr> list;
        for (auto name : {"1", "2", "3"}) list.push_back(std::make_shared<Step>(log, name));
        updater.Reset();
        updater.ExecuteList(
            list, [&] { ran.push_back(frame); }, [&] { ran.push_back(-frame); });
        // Starting at 1003 shows that steps fall on frames divisible by ten, not ten frames after
        // the start: the first runs at 1010. The closing callback waits for the next such frame
        // after the last step.
        for (frame = 1003; frame <= 1070; ++frame) {
            // The pause covers 1020 and 1030. Those turns are not made up later: the second step
            // runs at 1040, the third at 1050 and the end comes at 1060.
            if (pausing && frame == 1015) updater.Pause();
            if (pausing && frame == 1035) updater.Continue();
            updater.Update(frame);
        }
        return ran;
    };
    EXPECT_EQ(run(false), (std::vector<long>{1010, 1020, 1030, -1040}));
    EXPECT_EQ(run(true), (std::vector<long>{1010, 1040, 1050, -1060}));
}

class RulesScoreCmd : public RulesFixture {};

TEST_F(RulesScoreCmd, LabelsAreFixedTexts) {
    Arrange({{"T1", "5h"}});
    ScoreLog manager;
    CardItem* card = ByCode("5h");
    struct Row {
        // The label follows the sign and the flags, not the amount: -7 off the deck still reads
        // -15. For the deck the mode decides between -100 and -20, and a score of 0 counts as a
        // deduction.
        int score;
        bool isDeck, oneCard;
        bool add;
        const char* text;
    } rows[] = {
        {-7, false, true, false, "-15"}, {-100, true, true, false, "-100"}, {-20, true, false, false, "-20"},
        {0, true, false, false, "-20"},  {10, false, true, true, "+10"},    {5, false, true, true, "+5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        G().isOneCardSet = row.oneCard;
        // One card serves all the rows, so both labels are emptied to keep an earlier text from
        // passing the check.
        card->scoreAdd = card->scoreSub = "";
        ScoreCmd cmd(manager, row.score, card->Id, row.isDeck);
        cmd.execute();
        EXPECT_EQ(row.add ? card->scoreAdd : card->scoreSub, row.text);
        EXPECT_EQ(manager.score, row.score);
        cmd.unexecute();
        EXPECT_EQ(manager.score, 0);
    }
    card->scoreSub = "";
    // With NO_LABEL in place of a card id the score still changes, but no label is written.
    ScoreCmd(manager, -5, ScoreCmd::NO_LABEL, false).execute();
    EXPECT_EQ(manager.score, -5);
    EXPECT_EQ(card->scoreSub, "");
}

TEST_F(RulesScoreCmd, ExecutorKeepsTheUndoStack) {
    std::vector<std::string> log;
    CommandExecutor executor;
    // Undoing with an empty stack does nothing and records no event.
    executor.Unexecute();
    EXPECT_FALSE(rec.Has("UndoCardInMatch"));
    executor.Execute(std::make_shared<Step>(log, "A"), true);
    // B runs but is not kept, so the first undo below reaches A. The second finds the stack empty,
    // which is why the event is counted once.
    executor.Execute(std::make_shared<Step>(log, "B"), false);
    EXPECT_TRUE(executor.HasCommands());
    executor.Unexecute();
    executor.Unexecute();
    EXPECT_FALSE(executor.HasCommands());
    EXPECT_EQ(log, (std::vector<std::string>{"A.execute", "B.execute", "A.unexecute"}));
    EXPECT_EQ(rec.Count("UndoCardInMatch"), 1);
}

}  // namespace
}  // namespace rules_test
