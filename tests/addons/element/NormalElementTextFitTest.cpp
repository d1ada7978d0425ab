// Every text an element window can show fits its control as the control
// draws it: the value texts of its popups and sliders, and every wave name.
#include "addons/element/NormalElementAddOn.h"
#include "addons/element/NormalElementIEditorExtensions.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "memapi/CSimpleNotifier.h"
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

// Element 1 bound to the shipped set, in the font the window server gives
// editor windows, before and after it enlarges the fonts of a window.
class NormalElementTextFitTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }

    void SetUp() override
    {
        server = CAppServer::Instance();
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        ASSERT_NE(api, nullptr);
        api->MAPI_associate(&proxy, nullptr, 0, &cs);
        addOn = new NormalElementAddOn;
        window = std::make_unique<NormalElementIEditorExtensions>(addOn, nullptr, nullptr, Qt::WindowFlags(), nullptr);
        window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
        window->setElementIndex(1);
        window->EX_postInitialize(api);
    }
    void TearDown() override
    {
        window.reset();
        addOn->Release();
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
    NormalElementAddOn* addOn = nullptr;
    std::unique_ptr<NormalElementIEditorExtensions> window;
};

TEST_P(NormalElementTextFitTest, EveryValueTextAndWaveNameFitsItsControl)
{
    TextFitCheck check;
    // Four popups, five sliders; the hidden wave popup is not shown.
    EXPECT_EQ(check.checkBoundControls(*window), 9);
    CSimpleNotifier* wave = nullptr;
    for (CSimpleNotifier* notifier : window->findChildren<CSimpleNotifier*>(QString(), Qt::FindDirectChildrenOnly))
        if (notifier->namedAddress() == QLatin1String("FEkNormalElement/kNrmElmWaveNumber"))
            wave = notifier;
    ASSERT_NE(wave, nullptr);
    check.check(*window->find(QStringLiteral("waveSelectorHotspot")), TextFitCheck::valueTexts(wave));
    EXPECT_TRUE(check.failures().isEmpty()) << check.table().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowFonts, NormalElementTextFitTest, testing::Values(8, 11));

} // namespace
