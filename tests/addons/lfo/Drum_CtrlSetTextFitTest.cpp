// Every value text the drum controller-set window can show fits its control
// as the control draws it: the texts of its destination popups and depth
// sliders.
#include "addons/lfo/Drum_CtrlSet.h"
#include "tests/addons/lfo/WindowTextFitFixture.h"

#include <gtest/gtest.h>

namespace {

using DrumCtrlSetTextFitTest = WindowTextFitFixture<Drum_CtrlSet>;

TEST_P(DrumCtrlSetTextFitTest, EveryValueTextFitsItsControl)
{
    TextFitCheck check;
    // Six popups and six sliders.
    EXPECT_EQ(check.checkBoundControls(*window), 12);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, DrumCtrlSetTextFitTest, kWindowFontSizes);

} // namespace
