// The trophy room's daily-challenge shelf and the event trophy pictures.
#include "calendar_fixture.h"
#include "engine/io/Files.h"
#include "progression/TrophyImageStore.h"

namespace calendartest {
namespace {

using Quenbrook::Utilites::TrophyEnum;

// Checks the yearly trophy shelf and the store of event pictures. The room tests attach the room
// to the calendar's rewards controller, set roomYear and call FillTrophyRoom, which repaints the
// twelve months from the saved records and decides which year buttons work. The year buttons
// change roomYear and repaint by themselves. The last test sends pixels through the picture store
// and back, and checks the names it accepts.
TEST_F(CalendarTest, RoomShowsAYearsTrophies) {
    auto parts = Build();
    auto& r = *parts.rewards;
    TrophyRoom::Build(&canvas_->transform(), r);
    auto& year = Data().Rewards.emplace_back("2026");
    year.AssignRewardForMonth(1, TrophyEnum::Bronze);
    year.AssignRewardForMonth(2, TrophyEnum::Gold);
    // A stored value without a matching trophy still counts as an award: March gets the enabled
    // colour but keeps the picture it had.
    year.AssignRewardForMonth(3, 7);  // unknown value

    r.roomYear = 2026;
    // Taken before the fill, to compare with what the unknown value leaves in place.
    const auto marchSprite = r.TrophyGraphicsRoom[2]->sprite().texture;
    r.FillTrophyRoom();
    EXPECT_EQ(r.RoomYearTxt->text(), "2026");
    EXPECT_EQ(r.TrophyGraphicsRoom[0]->sprite().texture, r.Rewards[0].trophies.Bronze.texture);
    EXPECT_EQ(r.TrophyGraphicsRoom[1]->sprite().texture, r.Rewards[1].trophies.Gold.texture);
    EXPECT_EQ(r.TrophyGraphicsRoom[0]->color(), r.enabledColorInRoom);
    EXPECT_EQ(r.TrophyGraphicsRoom[2]->sprite().texture, marchSprite);
    EXPECT_EQ(r.TrophyGraphicsRoom[2]->color(), r.enabledColorInRoom);
    for (size_t m = 3; m < 12; ++m) EXPECT_EQ(r.TrophyGraphicsRoom[m]->color(), r.disabledColorInRoom) << m;
    EXPECT_FALSE(r.next->interactable());
    EXPECT_FALSE(r.prev->interactable());  // the window starts in January of this year

    r.roomYear = 2025;  // no record: every month disabled
    // Repaints the same twelve images, so January to March, enabled a moment ago, have to go back
    // to the disabled colour.
    r.FillTrophyRoom();
    for (size_t m = 0; m < 12; ++m) EXPECT_EQ(r.TrophyGraphicsRoom[m]->color(), r.disabledColorInRoom) << m;
}

TEST_F(CalendarTest, RoomYearButtonsReachEveryYearWithTrophies) {
    SetToday(2026, 1, 5);  // window from November 2025
    auto parts = Build();
    auto& r = *parts.rewards;
    TrophyRoom::Build(&canvas_->transform(), r);
    r.roomYear = 2026;
    r.FillTrophyRoom();
    EXPECT_TRUE(r.prev->interactable());
    // No FillTrophyRoom call follows: the button handler updates the label and both buttons
    // itself.
    r.OnRoomPrev();
    EXPECT_EQ(r.RoomYearTxt->text(), "2025");
    EXPECT_FALSE(r.prev->interactable());
    EXPECT_TRUE(r.next->interactable());

    // Trophies from before the window stay on view.
    Data().Rewards.emplace_back("2023").AssignRewardForMonth(5, TrophyEnum::Silver);
    // The range of reachable years is worked out during a fill, so the new 2023 record opens the
    // previous button only after this call.
    r.FillTrophyRoom();
    EXPECT_TRUE(r.prev->interactable());
    // Two steps, 2025 to 2024 to 2023: a year without a record is passed through, not skipped.
    r.OnRoomPrev();
    r.OnRoomPrev();
    EXPECT_EQ(r.RoomYearTxt->text(), "2023");
    EXPECT_FALSE(r.prev->interactable());
    EXPECT_EQ(r.TrophyGraphicsRoom[4]->color(), r.enabledColorInRoom);
    r.OnRoomNext();
    EXPECT_EQ(r.roomYear, 2024);
}

TEST_F(CalendarTest, EventTrophyPictures) {
    engine::Image image;
    image.w = 3;
    image.h = 2;
    // Four bytes a pixel, 24 in all. The first pixel becomes opaque red and the others stay fully
    // transparent, so the comparison below covers alpha too.
    image.rgba.assign(3 * 2 * 4, 0);
    image.rgba[0] = 255;
    image.rgba[3] = 255;
    ASSERT_TRUE(TrophyImageStore::Write(image, "Spring Fair", 2026));
    const std::string entry = TrophyImageStore::EntryName("Spring Fair", 2026);
    // The year is part of the name, so the same title in another year gets its own file.
    EXPECT_EQ(entry, "Spring Fair(2026)");
    EXPECT_TRUE(engine::files::Exists(engine::AppFolders::DataPath() / "Awards" / "Spring Fair(2026).png"));
    EXPECT_TRUE(TrophyImageStore::CheckFile(entry));
    auto back = TrophyImageStore::Read(entry);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, image);
    auto sprite = TrophyImageStore::GetTrophyFromCache(entry);
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_EQ(sprite.Width(), 3);

    // From a texture too (its kept pixels).
    auto texture = engine::render::Texture::FromPixels(image.w, image.h, image.rgba.data());
    ASSERT_TRUE(TrophyImageStore::Write(*texture, "Winter", 2025));
    // Gives the same pixels as the image overload, so both ways of writing can be read back alike.
    EXPECT_EQ(*TrophyImageStore::Read("Winter(2025)"), image);

    // Names from outside never leave the folder.
    for (const char* title : {"../escape", "a/b", "tab\tname"}) {
        // A path separator or a control character makes the store refuse the name, both when
        // writing and when looking it up.
        EXPECT_FALSE(TrophyImageStore::Write(image, title, 2026)) << title;
        EXPECT_FALSE(TrophyImageStore::CheckFile(std::string(title) + "(2026)")) << title;
    }
    EXPECT_FALSE(engine::files::Exists(engine::AppFolders::DataPath() / "escape(2026).png"));
    EXPECT_FALSE(TrophyImageStore::Read("Missing(2026)"));

    // The label breaks before the bracketed year; a name without one is returned unchanged.
    EXPECT_EQ(TrophyImageStore::ShelfLabel("Spring Fair(2026)"), "Spring Fair\n(2026)");
    EXPECT_EQ(TrophyImageStore::ShelfLabel("abc"), "abc");
}

}  // namespace
}  // namespace calendartest
