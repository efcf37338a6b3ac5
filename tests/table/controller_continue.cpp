// The saved unfinished match: quit mid-deal and restore (the steps come back
// and undo still works on them), the stored texts, and stored matches that
// cannot be laid out.
#include <nlohmann/json.hpp>

#include "controller_fixture.h"

namespace controller_test {
namespace {

using Json = nlohmann::ordered_json;

class ControllerContinue : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // Level 1 picks the second line of g_config.txt, the SmallCodes deal that C() looks its
        // ids up in. It has to follow the base SetUp, which resets GameData.
        G().levelReached = 1;
    }
    CardItem& C(const std::string& code) { return Card(SmallCodes(), code); }

    // Ad and 2d up (4d opens), one draw, 8s onto 9h and its undo: three steps.
    void PlayAFewSteps() {
        TapCard(C("Ad"));
        Run(0.5);
        TapCard(C("2d"));
        Run(0.5);
        TapStock();
        Run(0.5);
        TapCard(C("8s"));
        Run(0.5);
        // The undo takes the step of 8s back out, so four actions leave three steps: Ad, 2d and
        // the draw.
        vm->OnUndoPressed();
        Run(0.5);
    }
};

TEST_F(ControllerContinue, QuitMidDealRestoresThePilesTheStepsAndTheirUndo) {
    OpenScene();
    const std::string dealt = Dump();
    PlayAFewSteps();
    const std::string played = Dump();
    // keeper is reached through this scene's vm, which RestartApp drops, so the numbers are copied
    // out and later checks ask the new vm.
    const auto& keeper = *vm->GetManagerLogic();
    const int moves = keeper.moves, score = keeper.score;
    ASSERT_EQ(cgm->Steps().size(), 3u);
    auto status = Json::parse(engine::PlayerPrefs::GetString(ContinueGameMode::kStatusInMatch));
    EXPECT_EQ(status["move"], moves);
    EXPECT_EQ(status["score"], score);

    RestartApp();
    OpenScene();
    EXPECT_TRUE(cgm->HasDataInMatch());
    EXPECT_TRUE(cgm->RestoreDone());
    EXPECT_EQ(Dump(), played);
    EXPECT_EQ(cgm->Steps().size(), 3u);
    // Restored steps alone are not enough: the executor has to count three as well, because the
    // loop below undoes them in a scene where none was played.
    EXPECT_EQ(vm->Executor().Count(), 3u);
    EXPECT_EQ(vm->GetManagerLogic()->moves, moves);
    EXPECT_EQ(vm->GetManagerLogic()->score, score);

    // Last step first: the draw goes back, then 2d, which covers 4d again, then Ad.
    for (int i = 0; i < 3; ++i) {
        vm->OnUndoPressed();
        Run(0.5);
    }
    EXPECT_EQ(Dump(), dealt);
    EXPECT_FALSE(C("4d").isOppened) << "undo of a replayed move restores the parent's face";
    EXPECT_TRUE(cgm->Steps().empty());

    // Play on after the restore: the table answers as in a fresh deal.
    TapCard(C("Ad"));
    Run(0.5);
    // Seven characters reach up to the newline after Ad, so the check also fails when a second
    // card lies on it.
    EXPECT_EQ(Dump().substr(Dump().find("F1"), 7), "F1: Ad\n");
}

TEST_F(ControllerContinue, RestartKeepsTheDeckLineAndEmptiesTheStoredMatch) {
    OpenScene();
    const std::string dealt = Dump();
    PlayAFewSteps();
    vm->OnRestartPressed();
    Run(3.0);
    EXPECT_EQ(Dump(), dealt);
    EXPECT_EQ(G().attempts, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefManager::kLevelAttempts), 1);
    // The fallback text tells an emptied key from one that is gone: the restart has to leave the
    // key with an empty value.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ContinueGameMode::kDataInMatch, "absent"), "");
    EXPECT_EQ(
        Json::parse(engine::PlayerPrefs::GetString(ContinueGameMode::kClickCard))["dataCardResumes"].size(),
        0u);
    EXPECT_FALSE(G().deckData.empty());
    EXPECT_FALSE(G().deckData[0].empty());
    // Points come back for a card scored before the restart.
    TapCard(C("Ad"));
    EXPECT_EQ(vm->GetManagerLogic()->score, 10);
}

TEST_F(ControllerContinue, AStoredMatchThatCannotBeLaidOutIsDroppedForAFreshDeal) {
    OpenScene();
    const std::string dealt = Dump();
    PlayAFewSteps();
    const std::string goodSnapshot = engine::PlayerPrefs::GetString(ContinueGameMode::kDataInMatch);
    const std::string goodSteps = engine::PlayerPrefs::GetString(ContinueGameMode::kClickCard);
    ASSERT_FALSE(goodSnapshot.empty());

    // Each call parses the good snapshot anew, so no case inherits the damage of another. The pile
    // list sits under the private_ad key.
    auto mutate = [&](const std::function<void(Json&)>& change) {
        Json j = Json::parse(goodSnapshot);
        change(j["private_ad"]);
        return j.dump();
    };
    // Pile index in the snapshot: columns 0..6, foundations 7..10, stock 11, waste 12.
    struct Case {
        const char* name;
        std::string snapshot;
        std::string steps;
    };
    // The last two cases pair a good snapshot with bad steps, and the whole match has to go there
    // too. Ids run from 1 to 52, so 77 and 99 name no card.
    const Case cases[] = {
        {"not JSON", "{\"private_ad\": [", goodSteps},
        {"wrong member type", mutate([](Json& p) { p[0]["id"] = "x"; }), goodSteps},
        {"unknown card", mutate([](Json& p) { p[11]["dataCardResumes"][0]["id"] = 77; }), goodSteps},
        {"unknown pile", mutate([](Json& p) { p[12]["id"] = -999; }), goodSteps},
        {"repeated card",
         mutate([](Json& p) { p[11]["dataCardResumes"][1]["id"] = p[11]["dataCardResumes"][0]["id"]; }),
         goodSteps},
        {"missing card", mutate([](Json& p) { p[11]["dataCardResumes"].erase(0); }), goodSteps},
        {"overfull foundation", mutate([](Json& p) {
             // Cards are moved, not copied, so each still occurs once and just the pile size is
             // wrong: 13 from the stock join Ad and 2d, which makes 15.
             for (int i = 0; i < 13; ++i) {
                 p[7]["dataCardResumes"].push_back(p[11]["dataCardResumes"][0]);
                 p[11]["dataCardResumes"].erase(0);
             }
         }),
         goodSteps},
        {"step with an unknown card", goodSnapshot,
         R"({"id":0,"dataCardResumes":[{"id":99,"bestPlaceId":-101,"parentID":-105,"isOpen":false,"inFoundation":false,"inTableau":false}]})"},
        {"steps not JSON", goodSnapshot, "[[["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartApp();
        // Written between the restart and the new scene, the three keys replace what the previous
        // case's deal stored before the controller reads them.
        engine::PlayerPrefs::SetString(ContinueGameMode::kDataInMatch, c.snapshot);
        engine::PlayerPrefs::SetString(ContinueGameMode::kClickCard, c.steps);
        // Non-zero numbers, so that the move count of 0 checked below proves a reset.
        engine::PlayerPrefs::SetString(ContinueGameMode::kStatusInMatch,
                                       R"({"score":25,"timer":9,"move":5})");
        OpenScene();
        EXPECT_FALSE(cgm->HasDataInMatch());
        EXPECT_EQ(Dump(), dealt) << "a fresh deal of the level's line";
        EXPECT_FALSE(vm->HasUndo());
        EXPECT_EQ(engine::PlayerPrefs::GetString(ContinueGameMode::kDataInMatch), "");
        EXPECT_EQ(Json::parse(engine::PlayerPrefs::GetString(ContinueGameMode::kStatusInMatch))["move"], 0)
            << "the boot does not come back to a dropped match";
        TapCard(C("Ad"));
        Run(0.5);
        EXPECT_EQ(cgm->Steps().size(), 1u);
    }
}

TEST_F(ControllerContinue, ResetDeckNeverContinuesAStoredMatch) {
    OpenScene();
    const std::string dealt = Dump();
    PlayAFewSteps();
    RestartApp();
    // Set after RestartApp, which resets GameData and would clear the flag. Opening the scene uses
    // it up.
    G().resetDeck = true;
    OpenScene();
    EXPECT_FALSE(cgm->HasDataInMatch());
    EXPECT_FALSE(G().resetDeck);
    EXPECT_EQ(Dump(), dealt);
    EXPECT_FALSE(vm->HasUndo());
}

TEST_F(ControllerContinue, DrawThreeStepOfTwoCardsReplaysAsTwoDraws) {
    G().isOneCardSet = false;
    OpenScene();
    TapCard(C("Ad"));
    TapCard(C("2d"));
    Run(0.5);
    auto draws = [&](int n) {
        for (int i = 0; i < n; ++i) {
            TapStock();
            Run(0.4);
        }
    };
    // 24 stock cards make eight draws of three. 3d, the last of the line, ends on top of the waste
    // and can go up because Ad and 2d went first.
    draws(8);
    TapCard(C("3d"));  // the last card of the pass goes up: 23 cards go round again
    Run(0.4);
    draws(1);  // the recycle
    draws(8);  // seven draws of three, then one of two
    // 23 cards are seven draws of three and one of two, which empties the stock. The step records
    // that 2, and the replay has to draw by it.
    ASSERT_EQ(cgm->Steps().back(), (Quenbrook::Utilites::DataCardResume{-99, -99, 2, false, false, false}));
    const std::string played = Dump();
    const auto steps = cgm->Steps();

    RestartApp();
    G().isOneCardSet = false;
    OpenScene();
    EXPECT_EQ(Dump(), played);
    EXPECT_EQ(cgm->Steps(), steps);
    vm->OnUndoPressed();
    Run(0.5);
    EXPECT_EQ(Model().GetStockStack().getChildCardsList().size(), 2u) << "the replayed draw of two goes back";
}

}  // namespace
}  // namespace controller_test
