// An event played level by level on its map: stones, trails and the marker
// follow the level, the last win gives the trophy once, the end removes the
// event's own files and nothing else, and a won event does not start again.
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Constraints.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "event_fixture.h"
#include "progression/TrophyImageStore.h"
#include "progression/events/EventMapLayout.h"
#include "progression/events/EventMapView.h"
#include "screens/PopUpManager.h"

namespace eventtest {
namespace {

using Quenbrook::Managers::PopUpId;
using Quenbrook::Managers::PopUpManager;

// Fills a 16 by 16 texture with one colour, four bytes per pixel. Channels are cut down, not
// rounded, so 0.9 becomes 229 (0.9 * 255 = 229.5), and alpha is fixed at 255 whatever c.a holds.
engine::render::Sprite Square(engine::Color c) {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r * 255);
        px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        px[i + 2] = static_cast<std::uint8_t>(c.b * 255);
        px[i + 3] = 255;
    }
    return engine::render::Sprite(engine::render::Texture::FromPixels(16, 16, px.data(), "square"));
}

// Starts each test inside a running ten-level event on the Homepage. No content host is served:
// the state and the sprites are put in by hand, so these tests don't wait for downloads. The raw
// pointers are borrowed from the scene and are not deleted here.
class EventPlayTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        auto& d = Data();
        d.isEventSet = true;
        d.mapEventTitle = "MeadowTrail";
        d.currentActiveEvent = d.LastEventTitle = "MeadowTrail";
        // The year digits are zero, so the date names a day but no year. The 2026 that later
        // appears in the trophy's name therefore comes from the clock, which the base fixture sets
        // to 27 December 2026.
        d.eventEndDate = "00001231";
        d.mapEventTotalLevels = 10;
        d.CurrentLevel = 20;
        canvas_ = engine::ui::UICanvas::CreateRoot("PopUp Canvas");
        popups_ = &PopUpManager::BuildForScene("Homepage", canvas_);
        refs_ = &EventScene::Install("Homepage", *popups_, nullptr);
        controller_ = EventController::Instance();
        ASSERT_TRUE(controller_);
        // Plain squares stand in for the event's bundle art. The trophy square also has a use
        // beyond display: winning the last level must leave a trophy image in the store and on the
        // shelf.
        controller_->eventTrophy = Square({0.9f, 0.7f, 0.1f, 1});
        controller_->steppingStone_cleared = Square({0.2f, 0.8f, 0.2f, 1});
        controller_->steppingStone_uncleared = Square({0.6f, 0.6f, 0.6f, 1});
        engine::App::RunHeadless(2);  // the holder binds on its first frame
    }
    // Takes the level number as the player sees it, from 1, so Stone(4) is child 3. The stones
    // must exist already, so call OpenMap first; k is not checked here.
    engine::GameObject& Stone(int k) {
        return controller_->levels->transform().GetChild(k - 1)->gameObject();
    }
    void OpenMap() { controller_->OnClickNotification(); }

    engine::GameObject* canvas_ = nullptr;
    PopUpManager* popups_ = nullptr;
    EventMapReferences* refs_ = nullptr;
    EventController* controller_ = nullptr;
};

TEST(EventMapLayout, PathForFewAndManyLevels) {
    auto one = EventMapLayout::Build(1);
    // One level and four levels both give 1300, so a short path does not shrink the map. A single
    // stone has just the entry trail, because a trail to a next stone needs a next stone.
    EXPECT_EQ(one.contentHeight, 1300);
    ASSERT_EQ(one.trails.size(), 1u);
    EXPECT_EQ(one.trails[0].name, "Level Entry Trail");
    EXPECT_EQ(one.stones[0].x, 240);
    EXPECT_EQ(one.stones[0].y, one.y0);

    auto four = EventMapLayout::Build(4);
    EXPECT_EQ(four.contentHeight, 1300);
    EXPECT_EQ(four.trails.size(), 4u);  // entry, then one per stone but the last
    ASSERT_EQ(four.art.size(), 2u);
    EXPECT_EQ(four.art[0].x, -120);
    EXPECT_EQ(four.art[0].y, four.y0);
    EXPECT_EQ(four.art[1].x, 120);
    EXPECT_EQ(four.art[1].y, four.y0 + 520);

    auto many = EventMapLayout::Build(14);
    EXPECT_EQ(EventMapLayout::GetContentHeight(14, 260), 2260);
    // 2520 is the 2260 from GetContentHeight plus one more 260. Half of 2520 below the middle,
    // then 260 up, gives the first stone's height: -1260 + 260 = -1000.
    EXPECT_EQ(many.contentHeight, 2520);
    EXPECT_EQ(many.y0, -1000);
    // Offsets from y0. From stone 4 on, the path repeats after four stones with x mirrored and 580
    // more height: stone 4 is at (-240, 520), stone 8 at (240, 1100), stone 12 at (-240, 1680).
    const float expected[14][2] = {{240, 0},     {150, 260},   {-90, 260},   {-240, 520}, {-240, 780},
                                   {0, 780},     {240, 840},   {240, 1100},  {240, 1360}, {0, 1360},
                                   {-240, 1420}, {-240, 1680}, {-240, 1940}, {0, 1940}};
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(many.stones[static_cast<size_t>(i)].x, expected[i][0]);
        EXPECT_EQ(many.stones[static_cast<size_t>(i)].y, many.y0 + expected[i][1]);
    }
    std::vector<float> artHeights;
    for (const auto& a : many.art) artHeights.push_back(a.y - many.y0);
    // The pictures sit at the heights of stones 1, 4, 8 and 12, so from the second one on they
    // keep the path's step of 580.
    EXPECT_EQ(artHeights, (std::vector<float>{0, 520, 1100, 1680}));
    // Straight trails of the cycle's B steps turn left and right in turn.
    EXPECT_EQ(many.trails[5].name, "Level 5 Trail");
    // Index 0 is the entry trail, so index k is the trail leaving stone k. Trail 5 runs right,
    // from x -240 to 0, and trail 9 runs left, from 240 to 0, which is why rotation and flip
    // differ.
    EXPECT_EQ(many.trails[5].rotation, -90);
    EXPECT_TRUE(many.trails[5].flipped);
    EXPECT_EQ(many.trails[9].rotation, 90);
    EXPECT_FALSE(many.trails[9].flipped);

    // The first sprite is used once, then the others take turns: with three sprites the order is
    // 0, 1, 2, 1, 2. One sprite is reused for each place, and with none the answer is -1, which
    // must not be used as an index.
    EXPECT_EQ(EventMapLayout::ArtSprite(0, 3), 0);
    EXPECT_EQ(EventMapLayout::ArtSprite(2, 3), 2);
    EXPECT_EQ(EventMapLayout::ArtSprite(3, 3), 1);
    EXPECT_EQ(EventMapLayout::ArtSprite(4, 3), 2);
    EXPECT_EQ(EventMapLayout::ArtSprite(5, 1), 0);
    EXPECT_EQ(EventMapLayout::ArtSprite(0, 0), -1);
}

// mapEventLevel counts the levels already won, so 3 makes stone 4 the current one. Stones, trails,
// labels, marker and scroll position must agree on that.
TEST_F(EventPlayTest, MapFollowsTheCurrentLevel) {
    Data().mapEventLevel = 3;
    OpenMap();
    ASSERT_EQ(controller_->levels->transform().childCount(), 10);
    EXPECT_EQ(Stone(1).name(), "Level 1");
    ASSERT_EQ(controller_->generatedTrails.size(), 10u);  // entry trail + 9
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Trails 0 to 3 lead up to stone 4 and are switched off; the later ones stay on.
        EXPECT_EQ(controller_->generatedTrails[static_cast<size_t>(i)]->interactable(), i > 3);
    }
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        auto* button = Stone(k).GetComponent<engine::ui::Button>();
        auto* image = Stone(k).GetComponent<engine::ui::Image>();
        // Two flags together pick the stone that can be pressed. Won stones are not interactable
        // and later stones take no raycasts, so stone 4 alone passes both conditions.
        EXPECT_EQ(button->interactable(), k >= 4);
        EXPECT_EQ(image->raycastTarget(), k <= 4);
        EXPECT_FLOAT_EQ(Stone(k).transform().localScale().x, k == 4 ? 1.25f : 1.0f);
    }
    EXPECT_EQ(controller_->playButton->GetComponentInChildren<engine::ui::Text>()->text(), "Play Level 4");
    EXPECT_EQ(refs_->PlayEventLabel->text(), "Level 4");
    // The marker glides from stone 3 to stone 4, slowly at first.
    engine::App::RunHeadlessFor(0.4);
    // Constraint sources count from 0, so source 3 is stone 4 and source 2 is the stone the marker
    // leaves. A weight strictly between 0 and 1 shows that it moves and does not jump.
    auto mid = controller_->parentConstraint->GetSource(3).weight;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    engine::App::RunHeadlessFor(12);
    EXPECT_FLOAT_EQ(controller_->parentConstraint->GetSource(3).weight, 1);
    EXPECT_FLOAT_EQ(controller_->parentConstraint->GetSource(2).weight, 0);
    engine::App::RunHeadlessFor(0.2);
    // The map scrolls to 0.3, which matches three won levels out of ten.
    EXPECT_NEAR(controller_->scrollRect->verticalNormalizedPosition(), 0.3f, 0.01f);
}

TEST_F(EventPlayTest, PlayedToItsEndTheTrophyIsGivenOnce) {
    Data().mapEventTotalLevels = 3;
    // The event's deck file and cache folder, and a neighbour that must survive.
    ASSERT_TRUE(engine::files::WriteAll(DataFolder() / "MeadowTrail.txt", "deck\n"));
    ASSERT_TRUE(engine::files::MakeFolder(DataFolder() / "MeadowTrail"));
    ASSERT_TRUE(engine::files::WriteAll(DataFolder() / "MeadowTrail" / "art", "x"));
    ASSERT_TRUE(engine::files::WriteAll(DataFolder() / "g_config.txt", "keep\n"));
    for (int won = 1; won <= 3; ++won) {
        SCOPED_TRACE(won);
        Data().isEventActive = true;
        controller_->MoveToNextLevel();
        EXPECT_FALSE(Data().isEventActive);
        EXPECT_TRUE(popups_->IsOpen(PopUpId::MapEvent));
        // The level stops at the last index: wins 1, 2 and 3 give 1, 2 and 2. After the last win,
        // eventCompleted alone tells that the event is finished.
        EXPECT_EQ(Data().mapEventLevel, std::min(won, 2));
        EXPECT_EQ(Data().eventCompleted, won == 3);
    }
    EXPECT_EQ(Data().EventTrophies, (std::vector<std::string>{"MeadowTrail(2026)"}));
    EXPECT_TRUE(TrophyImageStore::CheckFile("MeadowTrail(2026)"));
    EXPECT_FALSE(controller_->playButton->gameObject().activeSelf());
    EXPECT_TRUE(controller_->completeButton->gameObject().activeSelf());
    EXPECT_TRUE(popups_->IsOpen(PopUpId::MapEventTreasureAcquired));
    // A second press of a continue or complete button gives nothing more.
    controller_->MoveToNextLevel();
    controller_->AssignEventsTrophy();
    EXPECT_EQ(Data().EventTrophies.size(), 1u);

    // The celebration ends in the event-ended message; its OK ends the event.
    engine::App::RunHeadlessFor(8);
    EXPECT_TRUE(popups_->IsOpen(PopUpId::MapEventGameCompleteMessage));
    refs_->EventCompleteOkBtn->Press();
    EXPECT_FALSE(fs::exists(DataFolder() / "MeadowTrail.txt"));
    EXPECT_FALSE(fs::exists(DataFolder() / "MeadowTrail"));
    EXPECT_TRUE(fs::exists(DataFolder() / "g_config.txt"));
    EXPECT_TRUE(TrophyImageStore::CheckFile("MeadowTrail(2026)"));
    EXPECT_TRUE(Data().LastEventTitle.empty());
    EXPECT_TRUE(Data().currentActiveEvent.empty());
    EXPECT_EQ(Data().mapEventTotalLevels, 0);

    // Still inside its dates, the won event is not chosen again this year...
    const std::vector<Quenbrook::Utilites::EventDetails> list = {{"MeadowTrail", "00000101", "00001231"}};
    // The listed dates carry no year and cover 1 January to 31 December, so both searches fall
    // inside them. Only the year in the trophy's name separates the two: 27 December 2026 is
    // blocked by "(2026)", and ten days later, 6 January 2027, is not.
    const auto now = std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow());
    auto again =
        AssetBundleServerManager::Search(list, "", Data().EventTrophies, now, std::chrono::seconds(0), 24);
    EXPECT_FALSE(again.active);
    // ...but is next year.
    auto nextYear = AssetBundleServerManager::Search(
        list, "", Data().EventTrophies, now + std::chrono::days(10), std::chrono::seconds(0), 24);
    ASSERT_TRUE(nextYear.active);

    // The trophy room's event shelf shows it.
    controller_->FillTrophies();
    // The shelf is filled from the trophy list, so it works although ending the event has cleared
    // the current title.
    ASSERT_EQ(refs_->ShelfContent->transform().childCount(), 1);
    auto* item = &refs_->ShelfContent->transform().GetChild(0)->gameObject();
    EXPECT_EQ(item->GetComponentInChildren<engine::ui::Text>(true)->text(), "MeadowTrail\n(2026)");
    EXPECT_TRUE(item->GetComponentInChildren<engine::ui::Image>(true)->hasSprite());
}

TEST_F(EventPlayTest, EndingNeverDeletesOutsideTheEventsOwnFolder) {
    const fs::path outside = root_ / "outside";
    ASSERT_TRUE(engine::files::MakeFolder(outside));
    ASSERT_TRUE(engine::files::WriteAll(outside / "precious", "x"));
    ASSERT_TRUE(engine::files::MakeFolder(DataFolder() / "Awards"));
    ASSERT_TRUE(engine::files::WriteAll(DataFolder() / "Awards" / "Old(2025).png", "x"));
    fs::create_directory_symlink(outside, DataFolder() / "Linked");
    // An empty title joined to the data folder is that folder itself, ".." is its parent, "Awards"
    // is a folder the event does not own, and "Linked" leads outside through a symlink. In each
    // case the event must still end, with its title cleared.
    for (const char* title : {"", "..", "Awards", "../outside", "Linked"}) {
        SCOPED_TRACE(title);
        Data().currentActiveEvent = title;
        controller_->EndEvent();
        EXPECT_TRUE(Data().currentActiveEvent.empty());
    }
    EXPECT_TRUE(fs::exists(outside / "precious"));
    EXPECT_TRUE(fs::exists(DataFolder() / "Awards" / "Old(2025).png"));
    EXPECT_FALSE(fs::exists(DataFolder() / "Linked"));  // the link goes, never its target
}

}  // namespace
}  // namespace eventtest
