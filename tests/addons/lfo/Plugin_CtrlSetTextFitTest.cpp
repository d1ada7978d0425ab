// Every value text the plug-in controller-set window can show fits its
// control as the control draws it: the texts of its popups and number boxes.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Plugin_CtrlSet.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/TextFitCheck.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

using PluginWindow = CommonLFOIEditorExtensions<Plugin_CtrlSet>;

// The window bound to the shipped set, in the font the window server gives
// editor windows, before and after it enlarges the fonts of a window.
class PluginCtrlSetTextFitTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPI::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        api->MAPI_associate(&proxy, nullptr, 0, nullptr);
        window = std::make_unique<PluginWindow>(nullptr, nullptr, nullptr, Qt::WindowFlags(), QString(), nullptr);
        window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
        window->EX_postInitialize(api);
    }
    void TearDown() override
    {
        window.reset();
        if (api) {
            api->MAPI_associate(nullptr, nullptr, 0, nullptr);
            api->Release();
        }
        QCoreApplication::sendPostedEvents();
        server->release();
    }

    CAppServer* server = nullptr;
    RecordingProxy proxy;
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<PluginWindow> window;
};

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

INSTANTIATE_TEST_SUITE_P(WindowFonts, PluginCtrlSetTextFitTest, testing::Values(8, 11));

} // namespace
