// Headless pictures of the calendar popup and the trophy room, for people to
// look at; the asserts check the object tree they were taken from.
#include <filesystem>

#include "calendar_fixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace calendartest {
namespace {

using Quenbrook::Utilites::TrophyEnum;

class ScreenshotTest : public CalendarTest {
protected:
    void SetUp() override {
        // The base goes first, since it creates the canvas that the background is added to.
        CalendarTest::SetUp();
        ASSERT_TRUE(renderer_.InitHeadless(540, 960));
        auto& back = canvas_->AddComponent<engine::ui::Image>();
        back.SetColor({0.07f, 0.22f, 0.14f, 1});
        back.SetRaycastTarget(false);
    }
    void TearDown() override {
        // The renderer shuts down before the base class resets the engine, the reverse of the
        // order in SetUp.
        renderer_.Shutdown();
        CalendarTest::TearDown();
    }
    std::string Shot(const std::string& name) {
        const std::string path = std::string(QUENBROOK_BINARY_DIR) + "/" + name;
        // EXPECT rather than ASSERT: a fatal assertion needs a void function, and this one returns
        // the path.
        EXPECT_TRUE(engine::ui::UICanvas::Screenshot(renderer_, path));
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }
    engine::render::Renderer renderer_;
};

TEST_F(ScreenshotTest, CalendarMonthWithWonDaysAndAChallengeInProgress) {
    Won({"20260302", "20260303", "20260304", "20260306", "20260309", "20260310", "20260311", "20260313"});
    // The challenge in progress is on 12 March, a day missing from the won list, and it is also
    // the selected day; this is the state in which the button reads "Redeal".
    Data().isDailyChallenge = true;
    Data().activeDate = DateTime::FromYmd(2026, 3, 12);
    Data().selectedDate = Data().activeDate;
    auto parts = Build();
    parts.calendar->CreateCurrentMonthYear(2026, 3);
    Run(1.2);  // bar and fill tweens
    EXPECT_EQ(parts.calendar->PlayBtn->text(), "Redeal");
    EXPECT_EQ(parts.rewards->totalDaysCompletedTxt->text(), "8/31");
    // Eight won days give both the "8/31" text and the height of the fill. The half-unit tolerance
    // allows for rounding once the tween has run.
    EXPECT_NEAR(parts.rewards->trophyFill->size().y, RewardsController::DecideAmmonutToFill(8) + 55, 0.5f);
    Shot("calendar_popup.png");
}

TEST_F(ScreenshotTest, TrophyRoomYear) {
    auto parts = Build();
    // Hides the calendar so that the picture shows the trophy room alone.
    parts.root->SetActive(false);
    auto& year = Data().Rewards.emplace_back("2026");
    year.AssignRewardForMonth(1, TrophyEnum::Gold);
    year.AssignRewardForMonth(2, TrophyEnum::Silver);
    year.AssignRewardForMonth(3, TrophyEnum::Bronze);
    auto* room = TrophyRoom::Build(&canvas_->transform(), *parts.rewards);
    // The year is set before the fill, which takes the room's heading from it.
    parts.rewards->roomYear = 2026;
    parts.rewards->FillTrophyRoom();
    Run(0.1);
    EXPECT_TRUE(room->activeInHierarchy());
    EXPECT_EQ(parts.rewards->RoomYearTxt->text(), "2026");
    Shot("trophy_room.png");
}

}  // namespace
}  // namespace calendartest
