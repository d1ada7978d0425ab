// Every value text the plug-in controller-set window can show fits its
// control as the control draws it: the texts of its popups and number boxes.
#include "addons/lfo/Plugin_CtrlSet.h"
#include "tests/addons/lfo/WindowTextFitFixture.h"

#include <gtest/gtest.h>

namespace {

using PluginCtrlSetTextFitTest = WindowTextFitFixture<Plugin_CtrlSet>;

TEST_P(PluginCtrlSetTextFitTest, EveryValueTextFitsItsControl)
{
    TextFitCheck check;
    // Three popups and fifteen number boxes.
    EXPECT_EQ(check.checkBoundControls(*window), 18);
    // Known misfit: the three cutoff depths run from -127 to +127, and a
    // plus and three digits need nearly 4 pixels more than the room inside
    // their 25-pixel boxes at the smallest size; the control library has no
    // shorter form of a number. When it learns one, this list empties and
    // the test says so.
    QStringList expected;
    for (const char* box : {"CCtrlDepth_2_2", "CCtrlDepth_2_2_3", "CCtrlDepth_2_2_3_2"})
        for (int value = 100; value <= 127; ++value)
            expected << QStringLiteral("%1|+%2").arg(QLatin1String(box)).arg(value);
    QStringList misfits;
    for (const TextFitCheck::Failure& failure : check.failures())
        misfits << failure.control + QLatin1Char('|') + failure.value;
    misfits.sort();
    expected.sort();
    EXPECT_EQ(misfits, expected) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, PluginCtrlSetTextFitTest, kWindowFontSizes);

} // namespace
