// Before its first step the tutorial shows nothing over the table: the first
// drawn frame, before any component has started, has no hand and no dim.
#include "ftue_fixture.h"

namespace ftue_test {
namespace {

TEST_F(FtueFixture, TheHandAndDimAreHiddenFromTheFirstDrawnFrame) {
    OpenTutorialScene(true, false);
    ASSERT_TRUE(ftue->opacityCanvas);
    EXPECT_FLOAT_EQ(ftue->opacityCanvas->alpha(), 0) << "the hand's layer as built";
    ASSERT_TRUE(ftue->backgroundOpacityCanvas);
    EXPECT_FLOAT_EQ(ftue->backgroundOpacityCanvas->alpha(), 0) << "the dim as built";
}

}  // namespace
}  // namespace ftue_test
