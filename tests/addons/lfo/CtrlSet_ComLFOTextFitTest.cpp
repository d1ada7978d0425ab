// Every value text the common controller-set and LFO window can show fits its
// control as the control draws it: the texts of its popups and sliders.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/CtrlSet_ComLFO.h"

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

using CommonLFOWindow = CommonLFOIEditorExtensions<CtrlSet_ComLFO>;

// The window bound to the shipped set, in the font the window server gives
// editor windows, before and after it enlarges the fonts of a window.
class CtrlSetComLFOTextFitTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPI::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        api->MAPI_associate(&proxy, nullptr, 0, &cs);
        window = std::make_unique<CommonLFOWindow>(nullptr, nullptr, nullptr, Qt::WindowFlags(), QString(), &cs);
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
    std::unique_ptr<CommonLFOWindow> window;
};

TEST_P(CtrlSetComLFOTextFitTest, EveryValueTextFitsItsControl)
{
    TextFitCheck check;
    // Thirteen popups and eleven sliders are shown; init hides the rest.
    EXPECT_EQ(check.checkBoundControls(*window), 24);
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, CtrlSetComLFOTextFitTest, testing::Values(8, 11));

} // namespace
