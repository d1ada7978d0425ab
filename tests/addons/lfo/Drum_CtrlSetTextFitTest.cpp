// Every value text the drum controller-set window can show fits its control
// as the control draws it: the texts of its destination popups and depth
// sliders.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/Drum_CtrlSet.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/TextFitCheck.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

using DrumWindow = CommonLFOIEditorExtensions<Drum_CtrlSet>;

// The window bound to the shipped set, in the font the window server gives
// editor windows, before and after it enlarges the fonts of a window.
class DrumCtrlSetTextFitTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPI::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        api->MAPI_associate(&proxy, nullptr, 0, &cs);
        window = std::make_unique<DrumWindow>(nullptr, nullptr, nullptr, Qt::WindowFlags(), QString(), &cs);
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
    FakeClientServices cs;
    TalvoIMemAPI* api = nullptr;
    std::unique_ptr<DrumWindow> window;
};

TEST_P(DrumCtrlSetTextFitTest, EveryValueTextFitsItsControl)
{
    TextFitCheck check;
    // Six popups and six sliders.
    EXPECT_EQ(check.checkBoundControls(*window), 12);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, DrumCtrlSetTextFitTest, testing::Values(8, 11));

} // namespace
