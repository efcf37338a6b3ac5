// One whole deal from a deck line to four kings on the foundations, through
// the engine, the command builder, the executor and the table model, then
// undone step by step back to the deal.
#include <gtest/gtest.h>

#include "rules/commands/CommandBuilder.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/EngineManagerCommands.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using Quenbrook::logic::QuenbrookEngine;

std::string WinnableLine() { return DeckLine(deck_codes::WinnableCodes()); }

// One line per card with face, zone and position, so two equal dumps mean the same logical board.
std::string BoardDump(QuenbrookEngine& engine) {
    std::string text;
    for (const auto& card : engine.GetAllCards()) text += card.ToString() + "\n";
    return text;
}

class RulesWholeDeal : public RulesFixture {};

TEST_F(RulesWholeDeal, PlaysToTheWinAndUndoesBackToTheDeal) {
    G().isOneCardSet = true;
    auto cards = Quenbrook::Utilites::SolutionParser().DeckParse(WinnableLine());
    ASSERT_TRUE(cards);
    QuenbrookEngine engine(*cards);
    Quenbrook::logic::ManagerLogic keeper;
    Ctx().engine = &engine;
    Ctx().managerLogic = &keeper;
    Quenbrook::Commands::EngineManagerCommands manager(engine, keeper);
    Quenbrook::Commands::CommandBuilder builder(engine, manager, *controller);
    Quenbrook::Commands::CommandExecutor executor;
    auto stack = engine.GetStackHolderId();
    // The table model is dealt from the engine's own starting cards. The two models must start
    // equal, since each command then changes both.
    controller->Init(stack.NULL_CARD(), stack.DECK_STACK_HOLDER(), stack.FOUNDATION_STACK_HOLDER(),
                     stack.TABLEAU_STACK_HOLDER(), engine.GetStartingCards(),
                     Quenbrook::Interfaces::MakeDealContract());
    keeper.InitScoring();

    const std::string dealtView = view->DumpPiles();
    const std::string dealtBoard = BoardDump(engine);
    EXPECT_EQ(dealtView.substr(0, dealtView.find("T3")), "T1: 7d\nT2: ~8s 7h\n");
    // The first entry is the deal, and each step adds one more after running exactly one command.
    // The undo loop relies on this one-to-one match.
    std::vector<std::string> dumps{dealtView};
    int recycles = 0;

    auto toFoundation = [&](CardItem* card) {
        // A root card stands for an empty pile and cannot be moved.
        if (card->isRoot || !card->isOppened) return false;
        int place = engine.GetBetterPlace(card->Id);
        // GetBetterPlace may also name a column. Such moves are turned down here, so cards only
        // ever go up to a foundation.
        if (place == -1 || !view->FindCardItem(place)->CardInFoundationStack()) return false;
        // Parent and face are read before the move, because the move changes the parent and may
        // turn the card beneath. The command needs the earlier state to undo itself.
        CardItem* beneath = card->getParentCard();
        executor.Execute(builder.CreateMoveCardCmd(card->Id, place, beneath->Id, beneath->isOppened), true);
        engine.PlayDropAnimation();
        return true;
    };
    // The cap ends a deal that gets stuck; the IsComplete check after the loop then fails instead
    // of the test hanging.
    for (int step = 0; step < 500 && !engine.IsComplete(); ++step) {
        bool moved = false;
        for (CardItem* column : view->tableuStacks)
            if (!moved) moved = toFoundation(column->getLastChildCard());
        // The order is columns from left to right, then the waste top, then a draw. The stock is
        // recycled only when it is empty.
        if (!moved) moved = toFoundation(view->GetWasteStack().getLastChildCard());
        if (!moved) {
            if (!engine.IsDeckEmpty()) {
                executor.Execute(builder.CreateShiftDeckCommand(), true);
            } else {
                executor.Execute(builder.CreateTurnDeckCommand(), true);
                ++recycles;
            }
        }
        dumps.push_back(view->DumpPiles());
    }

    ASSERT_TRUE(engine.IsComplete());
    EXPECT_EQ(view->DumpPiles(),
              "T1:\nT2:\nT3:\nT4:\nT5:\nT6:\nT7:\n"
              "F1: Ad 2d 3d 4d 5d 6d 7d 8d 9d 10d Jd Qd Kd\n"
              "F2: Ah 2h 3h 4h 5h 6h 7h 8h 9h 10h Jh Qh Kh\n"
              "F3: Ac 2c 3c 4c 5c 6c 7c 8c 9c 10c Jc Qc Kc\n"
              "F4: As 2s 3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks\n"
              "Stock:\nWaste:\n");
    EXPECT_EQ(recycles, 1);
    EXPECT_EQ(G().countDeckTurn, 1);
    // 52 cards at 10 points and 21 uncovered cards at 5 make 520 + 105 = 625.
    EXPECT_EQ(keeper.score, 52 * 10 + 21 * 5);  // every card up, every face-down card uncovered
    EXPECT_TRUE(engine.IsTableauHasAllOpenCard());
    // Drawn cards stay in holder 0 on the logical board, so zero means that stock and waste are
    // both used up.
    EXPECT_EQ(engine.Data().GetCountElementsInHolder(0), 0);
    EXPECT_EQ(rec.Count("PlayFoundationDropSound"), 52);

    // The last dump is the won table. Without it, the back of the list is the state before the
    // latest command, which is what one undo has to restore.
    dumps.pop_back();
    while (executor.HasCommands()) {
        executor.Unexecute();
        ASSERT_EQ(view->DumpPiles(), dumps.back()) << "after undoing to step " << dumps.size() - 1;
        dumps.pop_back();
    }
    // An empty list shows there were as many undos as recorded steps.
    EXPECT_TRUE(dumps.empty());
    EXPECT_EQ(view->DumpPiles(), dealtView);
    EXPECT_EQ(BoardDump(engine), dealtBoard);
    // Undo also has to take back the points and the counted deck turn, not just the cards.
    EXPECT_EQ(keeper.score, 0);
    EXPECT_EQ(G().countDeckTurn, 0);
    for (int id = 1; id <= 52; ++id) {
        SCOPED_TRACE(id);
        // The foundation marks on both models must be cleared as well; the dumps compared above do
        // not print them.
        EXPECT_FALSE(view->FindCardItem(id)->isPlayedForFoundation);
        EXPECT_FALSE(engine.GetFoundationCardMove(id));
    }
}

}  // namespace
}  // namespace rules_test
