#include "addons/library/VListView.h"

#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "core/memapi/TalvoIMemAPITestAccess.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/addons/library/LiveVoiceDrag.h"
#include "tests/addons/library/ViewTestSupport.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/RecordingProxy.h"
#include "tests/support/ShippedSet.h"

#include <QStandardPaths>

namespace {

// One editor document on the shipped set with its library window.
struct Document {
    Document()
    {
        api = TalvoIMemAPITestAccess::Create(kShippedFolder);
        api->MAPI_associate(&proxy, &prefs, 0, &cs);
        window = std::make_unique<ViewOwnerWindow>(api);
        window->resize(616, 900);
        window->CreateVoiceLists();
        window->show();
    }
    ~Document()
    {
        window.reset();
        api->MAPI_associate(nullptr, nullptr, 0, nullptr);
        api->Release();
    }
    QByteArray voices(short bank, short first, short last) const
    {
        QByteArray bytes;
        EXPECT_TRUE(api->qself()->getVoiceData(bank, first, last, bytes));
        return bytes;
    }

    TalvoIMemAPI* api = nullptr;
    RecordingProxy proxy;
    FakePrefs prefs;
    FakeClientServices cs;
    std::unique_ptr<ViewOwnerWindow> window;
};

struct TwoDocumentsDropTest : ::testing::Test {
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    static void TearDownTestSuite() { QStandardPaths::setTestModeEnabled(false); }
    void SetUp() override { server = CAppServer::Instance(); }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        server->release();
    }
    CAppServer* server = nullptr;
};

TEST_F(TwoDocumentsDropTest, VoicesDroppedFromAnotherDocumentAreCopiedByteForByte)
{
    constexpr short kNormalUser1 = 0;
    constexpr short kNormalUser2 = 1;
    Document a;
    Document b;
    ASSERT_EQ(a.api->qself()->bankName(kNormalUser1), QStringLiteral("Normal User 1"));
    ASSERT_EQ(b.api->qself()->bankName(kNormalUser2), QStringLiteral("Normal User 2"));
    // Make B's places differ from A's voices first, so the copy shows.
    for (short voice = 10; voice <= 12; ++voice)
        ASSERT_TRUE(b.api->qself()->setVoiceName(kNormalUser2, voice, QStringLiteral("Other")));
    const QByteArray aBefore = a.voices(kNormalUser1, 0, 127);
    const QByteArray aRun = a.voices(kNormalUser1, 3, 5);
    ASSERT_NE(b.voices(kNormalUser2, 10, 12).mid(4), aRun.mid(4));

    auto* source = a.window->page<VListView>(kNormalUser1);
    auto* target = b.window->page<VListView>(kNormalUser2);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(b.window.get()));
    LiveVoiceDrag drag(*source, 3, 5);
    const QPoint onto = target->visualItemRect(target->topLevelItem(10)).center();
    ASSERT_TRUE(ViewFixture::drops(*target, drag.data.get(), drag.data.get(), onto));

    const QByteArray bRun = b.voices(kNormalUser2, 10, 12);
    ASSERT_EQ(bRun.size(), aRun.size());
    // The runs' headers name their own bank and places; the voices match.
    EXPECT_EQ(bRun.mid(4), aRun.mid(4));
    EXPECT_EQ(a.voices(kNormalUser1, 0, 127), aBefore);
    EXPECT_EQ(target->topLevelItem(10)->text(0), source->topLevelItem(3)->text(0));
}

} // namespace
