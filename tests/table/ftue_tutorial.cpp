// The first-time tutorial on the table: which hinted moves count, when it
// ends and what it stores, the message of each kind of step, and a step of
// the real tutorial deal (dim, lifted piles, refused taps, pointer loop,
// drag and drop).
#include "ftue_fixture.h"

#include <map>

#include "engine/ui/Image.h"

namespace ftue_test {
namespace {

class FtueTutorial : public FtueFixture {
protected:
    // Hints handed to the tutorial one step at a time (the last one repeats).
    void Script(std::vector<Quenbrook::Models::Contract> hints) {
        script = std::move(hints);
        next = 0;
        ftue->hintSource = [this]() -> std::vector<Quenbrook::Models::Contract> {
            if (script.empty()) return {};
            const size_t at = std::min(next, script.size() - 1);
            ++next;
            return {script[at]};
        };
    }
    void NextStep() {
        ftue->MoveToTargetSubject();
        Run(0.3);
    }
    int PileIndex(int pileId) { return table->ViewOf(pileId)->transform().GetSiblingIndex(); }

    std::vector<Quenbrook::Models::Contract> script;
    size_t next = 0;
};

TEST_F(FtueTutorial, CountsDistinctHintedMovesAndEndsForGood) {
    struct Case {
        const char* name;
        std::string steps;  // one letter per step; 'S' is a stock draw
        int numberOfMoves;
        std::vector<int> reported;
        int movesLeft;
        bool ended;
    };
    const Case cases[] = {
        {"five moves end at the sixth card", "ABCDEF", 5, {1, 2, 3, 4}, 0, true},
        {"the same card again does not count", "AABB", 5, {1}, 4, false},
        {"the move after a draw does not count", "ASB", 5, {1}, 4, false},
        {"a repeated draw counts nothing more", "ASSB", 5, {1}, 4, false},
        {"no count when numberOfMoves is 0", "ABCDEFG", 0, {}, 0, false},
        {"the report is 6 minus the moves left", "ABC", 2, {4}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTutorialScene(true, false);
        ftue->numberOfMoves = c.numberOfMoves;
        const std::map<char, int> ids = {{'A', Id("Ad")}, {'B', Id("2d")}, {'C', Id("Kh")}, {'D', Id("3c")},
                                         {'E', Id("As")}, {'F', Id("9h")}, {'G', Id("8s")}, {'S', Id("2s")}};
        std::vector<Quenbrook::Models::Contract> hints;
        for (char s : c.steps) hints.push_back(s == 'S' ? Move(ids.at(s), ids.at(s)) : Move(ids.at(s), -102));
        Script(hints);
        Run(5.0);  // the deal's release of the input lock shows the first step
        for (size_t i = 1; i < c.steps.size(); ++i) NextStep();

        EXPECT_EQ(reports.moves, c.reported);
        EXPECT_EQ(ftue->numberOfMovesLeft, c.movesLeft);
        EXPECT_EQ(ftue->tutorialEnded, c.ended);
        EXPECT_EQ(G().TutorialDone, c.ended);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefManager::kTutorialDone, 0), c.ended ? 1 : 0);
        if (c.ended) {
            EXPECT_EQ(hud.Last(), FirstTimeUserExperience::kGoodbyeMessage);
            EXPECT_FALSE(ftueRoot->activeSelf());
            EXPECT_FALSE(ftue->background->activeSelf());
            EXPECT_FALSE(ftue->inputBlocker->activeSelf());
            EXPECT_TRUE(hud.buttonsInteractable);
            // Over for good: the next release of the lock shows nothing.
            ftue->MoveToTargetSubject();
            Run(0.5);
            EXPECT_FALSE(ftue->isolatedHintIsActive);
            Run(6.0);
            EXPECT_NEAR(PlateAlpha(), 0.0f, 0.01f) << "the goodbye fades out";
        }
        TearDown();
        SetUp();
        hud = {};
        reports = {};
    }
}

TEST_F(FtueTutorial, EachStepSaysWhereTheCardGoes) {
    OpenTutorialScene(true, false);
    Script({Move(Id("Ad"), -101)});
    Run(5.0);
    // Ad goes to the first foundation, leaving column 1 empty.
    TapCard(Card(SmallCodes(), "Ad"));
    Run(1.5);
    ASSERT_EQ(Model().FindCardItem(Id("Ad"))->getRootCard()->Id, -101);

    struct Case {
        const char* name;
        std::vector<Quenbrook::Models::Contract> hint;
        std::string message;
        bool buttonsInteractable;
    };
    const Case cases[] = {
        {"a card in a column", {Move(Id("2d"), Id("3c"))}, FirstTimeUserExperience::kToStackMessage, false},
        {"a card on a foundation",
         {Move(Id("2d"), Id("Ad"))},
         FirstTimeUserExperience::kToFoundationMessage,
         false},
        {"an empty column", {Move(Id("Kh"), -105)}, FirstTimeUserExperience::kToTableauMessage, false},
        {"an empty foundation", {Move(Id("As"), -102)}, FirstTimeUserExperience::kToFoundationMessage, false},
        {"a stock draw", {Move(Id("2s"), Id("2s"))}, FirstTimeUserExperience::kDrawMessage, false},
        // The message asks for a new deal, so the HUD's buttons stay usable.
        {"no hint at all", {}, FirstTimeUserExperience::kNoMovesMessage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ftue->hintSource = [&c] { return c.hint; };
        ftue->MoveToTargetSubject();
        Run(1.0);
        EXPECT_EQ(hud.Last(), c.message);
        EXPECT_NEAR(PlateAlpha(), 1.0f, 0.01f);
        EXPECT_EQ(hud.buttonsInteractable, c.buttonsInteractable);
        EXPECT_FALSE(ftue->inputBlocker->activeSelf());
        const bool draw = !c.hint.empty() && c.hint[0].cardId() == c.hint[0].destId();
        EXPECT_EQ(ftue->trigger->raycastTarget(), draw) << "only a draw step catches taps on the stock";
        if (c.hint.empty()) {
            EXPECT_EQ(ftue->background->transform().GetSiblingIndex(), 0) << "the table stays usable";
        }
        // Setting the lock takes the step down.
        lock->BlockAllInputs();
        EXPECT_NEAR(PlateAlpha(), 0.0f, 0.01f);
        EXPECT_TRUE(hud.buttonsInteractable);
        EXPECT_TRUE(ftue->inputBlocker->activeSelf()) << "moves remain: touches wait for the next step";
        lock->UnBlockAllInputs();
        Run(0.1);
    }
}

TEST_F(FtueTutorial, AStepOfTheTutorialDealLiftsTheHintedPilesAndGuidesTheMove) {
    OpenTutorialScene(true, false);
    ASSERT_TRUE(engine::App::RunHeadlessUntil([this] { return ftue->isolatedHintIsActive; }, 600));
    Run(0.3);
    // The first hint of the deal: the ace of diamonds on column 1 to the first foundation.
    EXPECT_EQ(hud.Last(), FirstTimeUserExperience::kToFoundationMessage);
    EXPECT_FALSE(hud.buttonsInteractable);
    EXPECT_FALSE(ftue->inputBlocker->activeSelf());
    EXPECT_NEAR(ftue->backgroundOpacityCanvas->alpha(), 1.0f, 0.01f);
    EXPECT_NEAR(ftue->opacityCanvas->alpha(), 1.0f, 0.01f);
    const int overlay = ftue->background->transform().GetSiblingIndex();
    const int last = ftue->background->transform().parent()->childCount() - 1;
    EXPECT_EQ(PileIndex(-105), last) << "the card's pile is drawn topmost";
    EXPECT_EQ(PileIndex(-101), last - 1);
    EXPECT_EQ(overlay, last - 2);
    EXPECT_EQ(ftue->isolatingMask->transform().position(), table->ViewOf(Id("Ad"))->transform().position());

    // A tap on a dimmed pile meets the dim; the hinted card takes it.
    auto hitAt = [](engine::Vector3 p) { return engine::ui::UICanvas::Raycast({p.x, p.y}).gameObject; };
    EXPECT_EQ(hitAt(table->ViewOf(Id("8s"))->transform().position()), ftue->background.get());
    engine::GameObject* onAce = hitAt(table->ViewOf(Id("Ad"))->transform().position());
    ASSERT_NE(onAce, nullptr);
    EXPECT_EQ(onAce->parent(), &table->ViewOf(Id("Ad"))->gameObject());

    // The pointer first rests on the card, 2 s later carries a see-through copy
    // to the foundation twice, then rests again.
    EXPECT_EQ(ftue->CardCopyCount(), 0);
    EXPECT_TRUE(ftue->pointer->activeSelf());
    Run(2.2);
    ASSERT_EQ(ftue->CardCopyCount(), 1);
    EXPECT_FALSE(RealCardShown(Id("Ad"))) << "the real card hides while its copy travels";
    EXPECT_FALSE(ftue->pointer->activeSelf());
    Run(2.5);
    EXPECT_EQ(ftue->CardCopyCount(), 0);
    EXPECT_TRUE(RealCardShown(Id("Ad")));
    EXPECT_TRUE(ftue->pointer->activeSelf());

    // The player follows: the next step guides the ace of spades; the first counted move.
    TapCard(Card(SmallCodes(), "Ad"));
    Run(1.5);
    EXPECT_EQ(reports.moves, std::vector<int>{1});
    EXPECT_TRUE(ftue->isolatedHintIsActive);
    EXPECT_EQ(ftue->lastHintCardId, Id("As"));
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_TRUE(RealCardShown(Id("Ad")));

    // A drag stops the pointer at once; the drop brings the step back.
    ASSERT_TRUE(engine::App::RunHeadlessUntil([this] { return ftue->CardCopyCount() == 1; }, 600));
    CardItem& ace = Card(SmallCodes(), "As");
    table->pressByCard(ace);
    table->startDragCard(ace);
    table->dragCard(table->ViewOf(ace)->transform().position() + engine::Vector3{0, -300, 0});
    EXPECT_EQ(ftue->CardCopyCount(), 0);
    EXPECT_NEAR(ftue->opacityCanvas->alpha(), 0.0f, 0.01f);
    EXPECT_TRUE(ftue->isBeingDragged);
    table->endDragCard(ace);
    EXPECT_FALSE(ftue->isBeingDragged);
    Run(0.5);
    EXPECT_TRUE(ftue->isolatedHintIsActive);
    EXPECT_NEAR(ftue->opacityCanvas->alpha(), 1.0f, 0.01f);
    EXPECT_TRUE(RealCardShown(Id("As")));
}

TEST_F(FtueTutorial, ADoneTutorialShowsNothingAndLeavesTheTableAlone) {
    OpenTutorialScene(false);
    EXPECT_TRUE(ftue->tutorialEnded);
    EXPECT_FALSE(ftue->background->activeSelf());
    EXPECT_FALSE(ftue->isolatedHintIsActive);
    EXPECT_FALSE(ftue->inputBlocker->activeSelf());
    EXPECT_TRUE(hud.messages.empty());
    TapCard(*Model().GetTableuStacks()[0]->getLastChildCard());
    Run(1.0);
    EXPECT_FALSE(lock->IsInputBlocked());
    EXPECT_FALSE(ftue->isolatedHintIsActive);
}

}  // namespace
}  // namespace ftue_test
