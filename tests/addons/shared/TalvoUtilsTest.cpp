// Filling list controls with the value texts of their parameters.
#include "addons/shared/TalvoUtils.h"

#include "platform/qtzixserver/CAppServer.h"
#include "platform/widgets/CPopup.h"
#include "platform/widgets/CPullDownMenu.h"
#include "tests/support/FakeMemAPI.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A popup that keeps what it was given and counts its refreshes.
class RecordingPopup : public CPopup {
public:
    using CPopup::CPopup;
    // Takes the place of the list setter and still sets the labels, so the popup behaves as a real
    // one.
    void record(const QString& list)
    {
        lists.append(list);
        setLabels(list);
    }
    // Counts and then passes the call on, so the popup still shows its value.
    void process(const quint8* data, int operation, quint32 extra) override
    {
        ++refreshes;
        CPopup::process(data, operation, extra);
    }
    QStringList lists;
    int refreshes = 0;
};

class TalvoUtilsTest : public testing::Test {
protected:
    void SetUp() override { m_server = CAppServer::Instance(); }
    // The order matters: the controls go first, then the interface, then the events still posted
    // are delivered, and the server is given up last, when nothing needs it any more.
    void TearDown() override
    {
        window.reset(); // the controls leave the interface before it goes
        api->Release();
        QCoreApplication::sendPostedEvents();
        m_server->release();
    }

    // Ties the popup to a parameter with the given range and texts. It may be called again in one
    // test; the same parameter is then registered with new values.
    void bind(int min, int max, int value, const QStringList& texts)
    {
        api->addName(QStringLiteral("kBlock/kParam"), 3, 4);
        api->addParam(3, 4, 0, min, max, value, texts);
        popup->setNamedAddress(QStringLiteral("00kBlock/kParam"));
        api->MAPI_assignServer(window.get(), 0);
        // Assigning the server may itself refresh the popup; from here on only refreshes caused by
        // the fill are counted.
        popup->refreshes = 0;
    }

    // Held by a plain pointer and given back by Release() in TearDown(). The three members depend
    // on their order, since popup is built with the window as its parent and is deleted with it.
    FakeMemAPI* api = new FakeMemAPI;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    RecordingPopup* popup = new RecordingPopup(window.get(), QStringLiteral("popup"));

private:
    CAppServer* m_server = nullptr;
};

TEST_F(TalvoUtilsTest, ListsTheTextOfEveryValueFromTheMinimum)
{
    // In the second case the minimum is 5, so the first text belongs to value 5 and not to value
    // 0.
    struct Case {
        int min;
        int max;
        QStringList texts;
        QString list;
    } const cases[] = {
        {0, 2, {"a", "b", "c"}, "a;b;c;"},
        {5, 6, {"Thru", "Ins;A"}, "Thru;Ins;A;"}, // a ";" inside a text passes unchanged
        {3, 3, {"only"}, "only;"},
    };
    for (const Case& c : cases) {
        bind(c.min, c.max, c.min, c.texts);
        NS_TalvoUtils::populateList(api, popup, &RecordingPopup::record);
        ASSERT_FALSE(popup->lists.isEmpty());
        // The popup lives through all cases and its lists add up, so the latest one is compared.
        EXPECT_EQ(popup->lists.last(), c.list);
        EXPECT_EQ(popup->refreshes, 1);
    }
}

TEST_F(TalvoUtilsTest, AnEmptyRangeStillSetsTheListAndRefreshes)
{
    // From 4 to 2 there is no value, yet the setter and the refresh must each run exactly once.
    bind(4, 2, 4, {});
    NS_TalvoUtils::populateList(api, popup, &RecordingPopup::record);
    ASSERT_EQ(popup->lists.size(), 1);
    EXPECT_TRUE(popup->lists.first().isEmpty());
    EXPECT_EQ(popup->refreshes, 1);
}

TEST_F(TalvoUtilsTest, AnUnboundControlGetsTheTextOfValueZero)
{
    // bind() is not called here, so the popup has no parameter and a single entry for value 0
    // results.
    NS_TalvoUtils::populateList(api, popup, &RecordingPopup::record);
    EXPECT_EQ(popup->lists, QStringList{QStringLiteral("0;")});
}

TEST_F(TalvoUtilsTest, InitMenusFillsOnlyControlsOfItsClass)
{
    bind(0, 1, 0, {"off", "on"});
    auto* menu = new CPullDownMenu(window.get(), QStringLiteral("menu"));
    auto* label = new QLabel(window.get());
    // The popup comes last, so the objects of other classes must be skipped without ending the
    // search.
    const QObjectList objects{menu, label, popup};
    NS_TalvoUtils::initMenus<RecordingPopup>(api, nullptr, &RecordingPopup::record);
    EXPECT_TRUE(popup->lists.isEmpty());
    NS_TalvoUtils::initMenus<RecordingPopup>(api, &objects, &RecordingPopup::record);
    EXPECT_EQ(popup->lists, QStringList{QStringLiteral("off;on;")});
    EXPECT_TRUE(label->text().isEmpty());
}

} // namespace
