// Card faces from the chosen face set, the larger-card switch, and the win and
// foundation effects.
#include "table_fixture.h"

#include "engine/render/ParticleSystem.h"
#include "table/BouncingCards.h"
#include "table/CardImage.h"
#include "table/FoundationDropFxController.h"
#include "table/ImageSettings.h"
#include "table/WinEffects.h"
#include "table/WinningAnimationWithInGameCards.h"

namespace table_test {
namespace {

using Quenbrook::Models::CardImage;
using Quenbrook::Utilites::ImageSettings;

class TableArt : public TableFixture {
protected:
    // A face drawn with set 0 of `settings` changed by `change`.
    CardImage::Shown Draw(int suit, int rank,
                          const std::function<void(ImageSettings::CardFaceGroup&)>& change) {
        // The settings are shared, so the group is changed in place and put back from a copy.
        // SetCard must run between the two, as it reads the settings when it draws; the result is
        // returned by value and is not affected by the restore.
        auto& group = ImageSettings::Instance().cardFaceGroups[0];
        auto saved = group;
        change(group);
        auto* go = engine::GameObject::Create("Face", canvas);
        auto& image = go->AddComponent<CardImage>();
        image.SetCard(suit, rank);
        group = saved;
        return image.shown;
    }
};

TEST_F(TableArt, RankAsTextOrPictureAndCourtPictures) {
    // Draw changes group 0, so set 0 must be the chosen one for the change to show.
    G().visualCardFacesSet = 0;
    // Ranks count from 0 here: 9 is the ten and 12 the king. Suit 1 is a red suit, so the text
    // takes colorRed.
    auto textTen = Draw(1, 9, [](auto& g) {
        g.useImageTextNumber = false;
        g.colorRed = {0.8f, 0.1f, 0.1f, 1};
    });
    EXPECT_EQ(textTen.rankText, "10");
    EXPECT_EQ(textTen.rankColor, (engine::Color{0.8f, 0.1f, 0.1f, 1}));
    EXPECT_FALSE(textTen.rankAsPicture);

    auto pictureTen = Draw(1, 9, [](auto& g) { g.useImageTextNumber = true; });
    EXPECT_TRUE(pictureTen.rankAsPicture);
    EXPECT_EQ(pictureTen.rankPicture, 9);
    EXPECT_TRUE(pictureTen.rankPictureRed);

    // A rank listed in cardsRankHasIcon gets a court picture in place of the main suit. Once 12 is
    // missing from the list, the king has picture -1 and shows the main suit again.
    auto courtKing = Draw(3, 12, [](auto& g) { g.cardsRankHasIcon = {10, 11, 12}; });
    EXPECT_EQ(courtKing.courtPicture, 2);
    EXPECT_FALSE(courtKing.mainSuit);
    auto plainKing = Draw(3, 12, [](auto& g) { g.cardsRankHasIcon = {10, 11}; });
    EXPECT_EQ(plainKing.courtPicture, -1);
    EXPECT_TRUE(plainKing.mainSuit);

    EXPECT_FALSE(Draw(-1, -2, [](auto&) {}).drawn) << "containers are never drawn";
}

TEST_F(TableArt, LargerCardsChangeTheOpenSpacingAndTheLayout) {
    DealAndSettle();
    // Switches on and then off again, so the return to the normal spacing of -90 is checked as
    // well as the change to -77.
    for (bool larger : {true, false}) {
        G().isLargeCardSet = larger;
        table->UpdateViewSettings();
        Run(0.3);
        const float spacing = larger ? -77.0f : -90.0f;
        EXPECT_EQ(TableView::rangeBetweenOpenCard, static_cast<int>(spacing));
        for (CardItem* column : table->Model().GetTableuStacks())
            EXPECT_EQ(column->offsetForAllChildsOpened.y, spacing);
        EXPECT_EQ(View("9h").GetComponent<CardImage>()->shown.largeLayout, larger);
    }
}

TEST_F(TableArt, FoundationEffectPlaysOnlyForSlotsOneToFour) {
    auto& fx = FoundationDropFxController::Create(canvas->transform());
    // Slots count from 1 and the arrays from 0, so slot 2 is stored at index 1. Slots 0 and 5 lie
    // just outside the range and must start nothing.
    fx.UpdateSlot(2, static_cast<int>(FoundationDropFxController::Suit::Heart));
    EXPECT_EQ(fx.slotSuit[1], FoundationDropFxController::Suit::Heart);
    for (int slot : {0, 5}) fx.ActivateParticleSlot(slot);
    for (auto* particles : fx.slotParticle) EXPECT_FALSE(particles->isPlaying());
    fx.ActivateParticleSlot(2);
    // Two frames give the started effect time to emit its first particles.
    engine::App::RunHeadless(2);
    EXPECT_TRUE(fx.slotParticle[1]->isPlaying());
    EXPECT_GT(fx.slotParticle[1]->particleCount(), 0);
    // Create also registers the new controller as the drop effect of the rules context.
    EXPECT_EQ(&Quenbrook::RulesContext::Current().dropFx(), &fx);
}

TEST_F(TableArt, BouncingCardsSpawnInWavesWithTheChosenFaceSet) {
    G().visualCardFacesSet = 2;
    auto* holder = engine::ui::UICanvas::CreateElement("Bouncing", &canvas->transform());
    // The holder is inactive before the component is added, so the waves can be set before
    // activation starts the sequence.
    holder->SetActive(false);
    auto& bouncing = holder->AddComponent<BouncingCards>();
    struct Case {
        size_t waves;
        size_t spawnedAt1s;
        size_t spawnedAt3s;
    };
    // With no waves nothing may spawn. With three waves 5 cards exist after 1 s and 12 after 3 s,
    // so the later waves are still arriving between the two checks.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 5, 12}}) {
        bouncing.bounceExecutionSequence.assign(c.waves, {});
        holder->SetActive(true);
        EXPECT_EQ(bouncing.textureSet, 2);
        Run(1.0);
        EXPECT_EQ(bouncing.spawned.size(), c.spawnedAt1s) << c.waves << " waves";
        Run(2.0);
        EXPECT_EQ(bouncing.spawned.size(), c.spawnedAt3s) << c.waves << " waves";
        // Deactivating clears the spawned cards, which lets the next case count from zero on the
        // same component.
        holder->SetActive(false);
        EXPECT_TRUE(bouncing.spawned.empty());
    }
    EXPECT_EQ(BouncingCards::TextureSetFor(0), 0);
    EXPECT_EQ(BouncingCards::TextureSetFor(3), 1);
}

TEST_F(TableArt, KingsFanShowsTheCurrentFaceSetAndFadesItselfOut) {
    // The list holds the bouncing cards first and the kings' fan second, both inactive until a win
    // shows one.
    auto effects = Quenbrook::Table::BuildWinEffects(&canvas->transform());
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_NE(effects[0]->GetComponent<BouncingCards>(), nullptr);
    for (auto* fx : effects) EXPECT_FALSE(fx->activeSelf());
    auto* fan = effects[1]->GetComponent<WinningAnimationWithInGameCards>();
    ASSERT_NE(fan, nullptr);
    ASSERT_EQ(fan->cardImages.size(), 4u);
    // The fan is shown twice on the same object: the second activation must pick up the new face
    // set (text ranks in set 0, picture ranks in set 1) and start the fade timing afresh.
    for (int set : {0, 1}) {
        G().visualCardFacesSet = set;
        effects[1]->SetActive(true);
        EXPECT_EQ(fan->cardImages[0]->shown.rankAsPicture, set == 1) << "face set " << set;
        // At 5 s the fade has not begun. The next run reaches 8.5 s, just past its end at 6 + 2 =
        // 8 s.
        Run(5.0);
        EXPECT_TRUE(effects[1]->activeSelf());
        Run(3.5);  // the fade is asked for at 6 s and lasts 2 s
        EXPECT_FALSE(effects[1]->activeSelf()) << "face set " << set;
    }
}

}  // namespace
}  // namespace table_test
