// A table nobody touches: the frame loop may sleep between the clock's ticks,
// and each tick repaints the clock's area, not the table.
#include "tests/e2e/links_fixture.h"

#include <algorithm>

#include "engine/ui/UICanvas.h"

namespace links_e2e {

TEST_F(LinksGame, JourneyAStillTableSleepsBetweenClockTicksAndRepaintsOnlyTheClock) {
    BootToHome();
    PlayFromHome();
    ASSERT_TRUE(PlayStep());  // the first move starts the clock
    RunFor(3.0);              // the card lands, the hint timers settle

    // Three seconds of a still table, frame by frame: how often a frame had to follow
    // at once, and what was repainted.
    const auto before = engine::ui::UICanvas::Repaints();
    int busy = 0, frames = 0;
    double longest = 0;
    for (; frames < 180; ++frames) {
        engine::App::RunHeadless(1);
        double idle = engine::App::IdleSeconds(1.0);
        if (idle == 0) ++busy;
        longest = std::max(longest, idle);
    }
    const auto after = engine::ui::UICanvas::Repaints();
    // Each tick of the clock needs a frame or two after it; the rest may sleep.
    EXPECT_LE(busy, 8) << "frames that could not sleep, of " << frames;
    EXPECT_GT(longest, 0.5) << "the loop may sleep most of a second";
    EXPECT_EQ(after.full, before.full) << "no full redraw";
    const auto repaints = static_cast<std::int64_t>(after.partial - before.partial);
    EXPECT_GE(repaints, 2) << "the clock ticked";
    EXPECT_LE(repaints, 6);
    // 540 x 960 pixels: a tick repaints a small part of it.
    EXPECT_LT((after.pixels - before.pixels) / std::max<std::int64_t>(1, repaints), 540 * 960 / 20);
    EXPECT_TRUE(Screenshot("still_table.png"));
}

}  // namespace links_e2e
