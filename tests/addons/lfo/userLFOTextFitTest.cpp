// Every text the User LFO window can show fits its control as the control
// draws it: the value texts of its step fields, step count and slope, and
// the pattern names over the pattern popup's picture.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/userLFO.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"
#include "tests/support/TextFitCheck.h"
#include "widgets/CPopup.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

using UserLFOWindow = CommonLFOIEditorExtensions<userLFO>;

// The window bound to the shipped set, in the font the window server gives
// editor windows, before and after it enlarges the fonts of a window.
class userLFOTextFitTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPI::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        api->MAPI_associate(&proxy, nullptr, 0, &cs);
        window = std::make_unique<UserLFOWindow>(nullptr, nullptr, nullptr, Qt::WindowFlags(), QString(), &cs);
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
    std::unique_ptr<UserLFOWindow> window;
};

TEST_P(userLFOTextFitTest, EveryTextFitsItsControl)
{
    TextFitCheck check;
    // The step count, the slope and the sixteen step fields.
    EXPECT_EQ(check.checkBoundControls(*window), 18);
    auto* patterns = qobject_cast<CPopup*>(window->find(QStringLiteral("templateComboBox")));
    ASSERT_NE(patterns, nullptr);
    check.check(*patterns, patterns->labels());
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, userLFOTextFitTest, testing::Values(8, 11));

} // namespace
