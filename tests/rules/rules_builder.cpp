// The command builder's trees and scores, run through the executor onto the
// table model and the logical board.
#include <gtest/gtest.h>

#include <set>

#include "rules/commands/CommandBuilder.h"
#include "rules/commands/CommandExecutor.h"
#include "rules/commands/EngineManagerCommands.h"
#include "rules/logic/ManagerLogic.h"
#include "rules/logic/QuenbrookEngine.h"
#include "rules/utilities/SolutionParser.h"
#include "rules_fixture.h"

namespace rules_test {
namespace {

using namespace Quenbrook::Commands;
using Quenbrook::Interfaces::IManagerCommands;
using Quenbrook::logic::ManagerLogic;
using Quenbrook::logic::QuenbrookEngine;

// A deck line with the given codes at the given entries (1-based), the other
// entries filled with the remaining cards in a fixed order.
std::string LineWith(const std::map<int, std::string>& at) {
    std::vector<std::string> codes(52);
    std::set<std::string> used;
    for (const auto& [entry, code] : at) {
        // Entries count from 1, so entry 3 fills codes[2]. The index is not checked: an entry must
        // lie between 1 and 52.
        codes[entry - 1] = code;
        used.insert(code);
    }
    auto rest = AllCodes();
    size_t next = 0;
    for (auto& slot : codes) {
        // A slot that is still empty was not asked for and takes the next unused card. As no more
        // cards are used up than slots are filled, the search does not run past the end of a
        // 52-card list.
        if (!slot.empty()) continue;
        while (used.contains(rest[next])) ++next;
        slot = rest[next++];
    }
    return DeckLine(codes);
}

// Logs the logical operations, then forwards them.
struct ManagerLog : IManagerCommands {
    // Keeps references, so the inner object and the log must outlive it. Each logged call is
    // written down before it is forwarded, which puts it ahead of anything the inner call may log.
    explicit ManagerLog(IManagerCommands& inner, std::vector<std::string>& log) : inner(inner), log(log) {}
    void Move(int a, int b) override {
        log.push_back("L.Move");
        inner.Move(a, b);
    }
    void TurnCard(int a) override {
        log.push_back("L.Turn");
        inner.TurnCard(a);
    }
    void ShiftDeck() override {
        log.push_back("L.Shift");
        inner.ShiftDeck();
    }
    void UndoShiftDeck() override {
        log.push_back("L.UndoShift");
        inner.UndoShiftDeck();
    }
    void ReverseDeck(bool b) override {
        log.push_back("L.Reverse");
        inner.ReverseDeck(b);
    }
    void Score(int s) override {
        log.push_back("L.Score " + std::to_string(s));
        inner.Score(s);
    }
    // The two flag setters are forwarded without a log entry, so the expected lists below hold
    // just moves, turns, deck operations and scores.
    void SetFoundationCard(int a, bool b) override { inner.SetFoundationCard(a, b); }
    void SetTableauCard(int a, bool b) override { inner.SetTableauCard(a, b); }
    IManagerCommands& inner;
    std::vector<std::string>& log;
};

// Logs the visual operations that change the table, then forwards them.
struct ViewerLog : Quenbrook::Controllers::ViewController {
    // Writes to the same vector as ManagerLog, so one list shows how the visual and the logical
    // calls follow each other. The L. and V. prefixes tell them apart.
    ViewerLog(Quenbrook::Utilites::ViewHelper& view, std::vector<std::string>& log)
        : ViewController(view), log(log) {}
    void TurnCard(int id, bool open) override {
        log.push_back(std::string("V.Turn ") + (open ? "up" : "down"));
        ViewController::TurnCard(id, open);
    }
    void MoveCard(int id, int dest, bool back, bool anim) override {
        log.push_back("V.Move");
        ViewController::MoveCard(id, dest, back, anim);
    }
    std::vector<std::string>& log;
};

// Wires the builder to both sides of the game: logical calls go through ManagerLog to the engine
// and the score keeper, visual calls through ViewerLog to the table view. Tests call Deal first,
// then compare the two sides after a move or an undo.
class RulesBuilder : public RulesFixture {
protected:
    // The order of construction matters: the manager refers to the engine, the logger to the
    // manager, and the builder to the engine and both loggers. The shared context gets a plain
    // pointer, while the fixture keeps ownership of the engine.
    void Deal(const std::string& line) {
        auto cards = *Quenbrook::Utilites::SolutionParser().DeckParse(line);
        engine = std::make_unique<QuenbrookEngine>(cards);
        Ctx().engine = engine.get();
        Ctx().managerLogic = &keeper;
        manager = std::make_unique<EngineManagerCommands>(*engine, keeper);
        logged = std::make_unique<ManagerLog>(*manager, log);
        viewer = std::make_unique<ViewerLog>(*view, log);
        builder = std::make_unique<CommandBuilder>(*engine, *logged, *viewer);
        // The four ids from -101 are the foundations and the seven from -105 the columns. Tests
        // use -101 and -102 directly as destinations.
        viewer->Init(-1, -100, {-101, -102, -103, -104}, {-105, -106, -107, -108, -109, -110, -111},
                     engine->GetStartingCards(), Quenbrook::Interfaces::MakeDealContract());
        keeper.InitScoring();
    }
    // A tap-move as the game controller builds it: the view beneath and its face.
    void Move(const std::string& card, int dest) {
        // The parent is read before the command is built, because the move changes it and the undo
        // needs the old place and face. It is used without a null check, so the card must lie on
        // another card or on a pile's base.
        CardItem* beneath = ByCode(card)->getParentCard();
        // The flag true puts the command on the undo stack, which the Unexecute calls in the tests
        // rely on.
        executor.Execute(builder->CreateMoveCardCmd(Id(card), dest, beneath->Id, beneath->isOppened), true);
    }
    // Reads the face from the engine's own card, to be compared with isOppened in the view.
    bool LogicalOpen(int id) { return engine->Data().IdAnalizator(id).card().isOpened; }

    // Members are destroyed from last to first: the executor with its stored commands goes before
    // the builder, the loggers and the engine, and the log they write to goes last.
    std::vector<std::string> log;
    ManagerLogic keeper;
    std::unique_ptr<QuenbrookEngine> engine;
    std::unique_ptr<EngineManagerCommands> manager;
    std::unique_ptr<ManagerLog> logged;
    std::unique_ptr<ViewerLog> viewer;
    std::unique_ptr<CommandBuilder> builder;
    CommandExecutor executor;
};

TEST_F(RulesBuilder, MoveOffAFaceDownCardFlipsAndScoresAndUndoesInOrder) {
    // Columns hold 1, 2, 3 and 4 cards, so their tops are entries 1, 3, 6 and 10. Entry 2 lies
    // face down under the 7, and its id is 2 as well.
    Deal(LineWith({{3, "7h"}, {6, "8s"}, {10, "8c"}}));  // tops of columns 2, 3 and 4
    const int under = 2;                                 // the face-down card beneath the 7
    log.clear();
    Move("7h", Id("8s"));
    // +5 for the flip, +5 for the dealt card's first move onto a column (as after a restart).
    EXPECT_EQ(log, (std::vector<std::string>{"V.Turn up", "V.Move", "L.Turn", "L.Move", "L.Score 5",
                                             "L.Score 5"}));
    EXPECT_TRUE(view->FindCardItem(under)->isOppened);
    EXPECT_TRUE(LogicalOpen(under));
    EXPECT_EQ(ByCode("7h")->getParentCard(), ByCode("8s"));
    EXPECT_EQ(keeper.score, 10);
    EXPECT_EQ(ByCode("7h")->scoreAdd, "+5");

    // Off a face-up card: no flip and no score; the card beneath stays face up both ways.
    log.clear();
    Move("7h", Id("8c"));
    // The view is told to turn the card up even though it is up already, but the engine gets no
    // turn, so L.Turn is missing here.
    EXPECT_EQ(log, (std::vector<std::string>{"V.Turn up", "V.Move", "L.Move"}));
    EXPECT_TRUE(ByCode("8s")->isOppened);
    executor.Unexecute();
    EXPECT_TRUE(ByCode("8s")->isOppened);
    EXPECT_EQ(ByCode("7h")->getParentCard(), ByCode("8s"));

    log.clear();
    executor.Unexecute();
    // The undo runs the steps in the same order as the move, not in reverse, with the turn and the
    // scores inverted: 10 - 5 - 5 = 0.
    EXPECT_EQ(log, (std::vector<std::string>{"V.Turn down", "V.Move", "L.Turn", "L.Move", "L.Score -5",
                                             "L.Score -5"}));
    EXPECT_FALSE(view->FindCardItem(under)->isOppened);
    EXPECT_FALSE(LogicalOpen(under));
    EXPECT_EQ(ByCode("7h")->getParentCard()->Id, under);
    EXPECT_EQ(engine->GetParentID(Id("7h")), under);
    EXPECT_EQ(keeper.score, 0);
}

TEST_F(RulesBuilder, FirstMoveToTheTableauScoresOnce) {
    // The columns take 1 + 2 + ... + 7 = 28 cards, so entry 29 is the first card drawn from the
    // stock.
    Deal(LineWith({{6, "8s"}, {10, "8c"}, {29, "7h"}}));
    ByCode("8s")->isTableu = ByCode("8c")->isTableu = true;  // as a restarted deal marks column cards
    executor.Execute(builder->CreateShiftDeckCommand(), true);
    // -300 is the id of the waste's base: the 7 is the sole card there after one draw.
    ASSERT_EQ(ByCode("7h")->getParentCard()->Id, -300);
    Move("7h", Id("8s"));
    EXPECT_EQ(keeper.score, 5);
    EXPECT_TRUE(ByCode("7h")->isPlayedForTableau);
    EXPECT_TRUE(engine->Data().IdAnalizator(Id("7h")).card().isMovedToTableau);
    // The 7 already carries its played mark, so going from column to column adds nothing and the
    // score stays at 5.
    Move("7h", Id("8c"));
    EXPECT_EQ(keeper.score, 5);
    // The first undo takes back the scoreless move between columns; the second returns the card to
    // the waste, removes the 5 points and clears the mark.
    executor.Unexecute();
    executor.Unexecute();
    EXPECT_EQ(keeper.score, 0);
    EXPECT_FALSE(ByCode("7h")->isPlayedForTableau);
    Move("7h", Id("8s"));  // back from the waste: scores again
    EXPECT_EQ(keeper.score, 5);
}

// The same draw and move as in the test before, but the column marks come from Deal alone.
TEST_F(RulesBuilder, AFreshlyDealtColumnCardScoresAsAfterARestart) {
    Deal(LineWith({{6, "8s"}, {29, "7h"}}));  // no marks set by hand
    EXPECT_TRUE(ByCode("8s")->isTableu);
    EXPECT_FALSE(ByCode("7h")->isTableu) << "a stock card is not on a column";
    executor.Execute(builder->CreateShiftDeckCommand(), true);
    Move("7h", Id("8s"));
    EXPECT_EQ(keeper.score, 5);
    EXPECT_TRUE(ByCode("7h")->isPlayedForTableau);
}

TEST_F(RulesBuilder, FoundationScoresAndTheRefundWhenACardComesBack) {
    Deal(LineWith({}));
    struct Row {
        int start;
        // Coming back costs 15 and does not also earn the 5 for a column: 40 - 15 = 25. With 12
        // points the result would be -3, so it stops at 0.
        int expected;
    } rows[] = {{12, 0}, {40, 25}};
    for (const auto& row : rows) {
        Arrange({{"F1", "Ac 2c 3c 4c 5c 6c 7c 8c 9c"}, {"T1", "10h"}});
        ByCode("10h")->isTableu = true;
        // Arrange is followed by setting the marks by hand, as if the 9 had been played to the
        // foundation earlier; the row before has cleared this one.
        ByCode("9c")->isPlayedForFoundation = true;
        keeper.score = row.start;
        Move("9c", Id("10h"));
        EXPECT_EQ(keeper.score, row.expected);
        EXPECT_EQ(ByCode("9c")->scoreSub, "-15");
        EXPECT_FALSE(ByCode("9c")->isPlayedForFoundation);
        EXPECT_TRUE(ByCode("9c")->isPlayedForTableau);
    }
    Arrange({{"T1", "Ah"}});
    keeper.score = 0;
    Move("Ah", -101);
    EXPECT_EQ(keeper.score, 10);
    Move("Ah", -102);  // from one foundation to another: no score
    EXPECT_EQ(keeper.score, 10);
    // The first undo takes back the move between foundations, which changes no score; the second
    // takes back the 10 points and the foundation marks.
    executor.Unexecute();
    executor.Unexecute();
    EXPECT_EQ(keeper.score, 0);
    EXPECT_FALSE(ByCode("Ah")->isPlayedForFoundation);
    EXPECT_FALSE(ByCode("Ah")->isFoundation);
    EXPECT_TRUE(ByCode("Ah")->isTableu);  // lies on a column again
}

TEST_F(RulesBuilder, RecyclePenaltiesByModeAndCount) {
    Deal(LineWith({}));
    struct Row {
        bool oneCard;
        // The number of recycles already made. In draw one the first is free and later ones cost
        // 100; in draw three a count of 2 is still free and a count of 3 costs 20.
        int countBefore;
        int score;
        int expected;
        const char* label;
    } rows[] = {
        {true, 0, 250, 250, ""},  {true, 1, 250, 150, "-100"}, {true, 2, 150, 50, "-100"},
        {true, 1, 30, 0, "-100"}, {false, 2, 250, 250, ""},    {false, 3, 250, 230, "-20"},
        {false, 3, 5, 0, "-20"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.countBefore) + (row.oneCard ? " draw one" : " draw three"));
        Arrange({{"Waste", "3d 9s"}});
        // The same card serves every row, so a label left by the row before would show up in a
        // free recycle, where none is expected.
        ByCode("3d")->scoreSub = "";
        G().isOneCardSet = row.oneCard;
        // Mode, count and score are set before the command is created, since the penalty depends
        // on them.
        G().countDeckTurn = row.countBefore;
        keeper.score = row.score;
        auto recycle = builder->CreateTurnDeckCommand();
        recycle->execute();
        EXPECT_EQ(keeper.score, row.expected);
        EXPECT_EQ(G().countDeckTurn, row.countBefore + 1);
        EXPECT_EQ(ByCode("3d")->scoreSub, row.label);  // on the bottom waste card
        recycle->unexecute();
        EXPECT_EQ(G().countDeckTurn, row.countBefore);
        // The undo gives back what was really taken: 30 points fall to 0 under a penalty of 100,
        // and return to 30, not to 100.
        EXPECT_EQ(keeper.score, row.score);
    }
}

TEST_F(RulesBuilder, DrawOfThreeWithTwoLeftIsTwoDraws) {
    Deal(LineWith({}));
    auto& stock = view->GetStockStack();
    while (stock.getChildCardsList().size() > 2) builder->CreateShiftDeckCommand()->execute();
    // Asks for two draws in one command, so that a single undo puts both cards back.
    auto draw = builder->CreateShiftDeckCommand(2);
    draw->execute();
    EXPECT_FALSE(stock.hasChildCard());
    // 52 cards less the 28 in the columns leave 24, and now the whole stock lies on the waste.
    EXPECT_EQ(view->GetWasteStack().getChildCardsList().size(), 24u);
    draw->unexecute();
    EXPECT_EQ(stock.getChildCardsList().size(), 2u);
    // The two sides order the stock in opposite ways: the engine's first element is the view's
    // last child, and the undo must restore both alike.
    EXPECT_EQ(engine->Data().GetHolder()[0].element[0].id, stock.getLastChildCard()->Id);
}

TEST_F(RulesBuilder, EngineKeepsBothSidesOfTheScoredForFlags) {
    Deal(LineWith({}));
    // Returns a copy, so each call reads the engine's current state, while the reference below
    // follows the view's card.
    auto logical = [&](int id) { return engine->Data().IdAnalizator(id).card(); };
    CardItem& card = *view->FindCardItem(5);
    engine->SetTableauCardMove(5, true);
    engine->RemoveFoundationCardMove(5);
    EXPECT_TRUE(card.isTableu && card.isPlayedForTableau && logical(5).isMovedToTableau);
    EXPECT_FALSE(card.isFoundation || card.isPlayedForFoundation || logical(5).isMovedToFoundation);
    // Clears just the view's played mark; the card still counts as lying on a column, and the
    // engine's moved mark stays.
    engine->RemovePlayedForTableau(5);
    EXPECT_FALSE(card.isPlayedForTableau);
    EXPECT_TRUE(card.isTableu && logical(5).isMovedToTableau);
    // The first argument is the foundation, the second the column. The call on the view's card
    // reaches the engine's marks too.
    card.updateCardInfo(true, false);  // as the saved-match restore sets them
    EXPECT_TRUE(card.isFoundation && card.isPlayedForFoundation && logical(5).isMovedToFoundation);
    EXPECT_FALSE(card.isTableu || logical(5).isMovedToTableau);
    engine->SetFoundationCardMove(777, true);  // not a card: nothing breaks
}

TEST_F(RulesBuilder, ContractConversionMakesOneEntryPerContract) {
    using Quenbrook::Models::Contract;
    Deal(LineWith({}));
    std::vector<Contract> script{Contract(Contract::State::ShiftDeckThrice),
                                 Contract(Contract::State::Nothing), Contract(Contract::State::TurnCard, 2),
                                 Contract(Contract::State::ReverseDeck)};
    // The counts fit three entries for ShiftDeckThrice when the flag is true and one when it is
    // false, with Nothing left out: 3 + 0 + 1 + 1 = 5 against 1 + 0 + 1 + 1 = 3.
    EXPECT_EQ(builder->ConvertContractCommand(script, true).size(), 5u);
    EXPECT_EQ(builder->ConvertContractCommand(script, false).size(), 3u);
    keeper.score = 0;
    // Card 1 is the single card of column 1, so it can go straight to the first foundation, for 10
    // points.
    auto auto_ = builder->ConvertAutoCompleteContract({Contract(Contract::State::Move, 1, -101)}, true);
    ASSERT_EQ(auto_.size(), 1u);
    auto_[0]->execute();
    EXPECT_EQ(keeper.score, 10);
    EXPECT_EQ(ByCode("Ad")->getParentCard()->Id, -101);
}

}  // namespace
}  // namespace rules_test
