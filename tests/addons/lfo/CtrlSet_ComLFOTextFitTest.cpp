// Every value text the common controller-set and LFO window can show fits its
// control as the control draws it: the texts of its popups and sliders.
#include "addons/lfo/CtrlSet_ComLFO.h"
#include "tests/addons/lfo/WindowTextFitFixture.h"

#include <gtest/gtest.h>

namespace {

using CtrlSetComLFOTextFitTest = WindowTextFitFixture<CtrlSet_ComLFO>;

TEST_P(CtrlSetComLFOTextFitTest, EveryValueTextFitsItsControl)
{
    TextFitCheck check;
    // Thirteen popups and eleven sliders are shown; init hides the rest.
    EXPECT_EQ(check.checkBoundControls(*window), 24);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, CtrlSetComLFOTextFitTest, kWindowFontSizes);

} // namespace
