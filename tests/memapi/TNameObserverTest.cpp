/*
 * Checks how a name of up to 16 characters travels between a line edit and the memory parameters
 * that hold it, four characters to a parameter. The observer sits on element 3, channel 0; a long
 * name spans parameters 20 to 23 and a short one uses parameter 20 alone. Notifications reach the
 * observer through a posted event, so tests that count emissions after an activation drain the
 * queue with sendPostedEvents first.
 */
#include "memapi/TNameObserver.h"
#include "memapi/TObserverProxy.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QLineEdit>
#include <QSignalSpy>

class TNameObserverTest : public MemApiTest {
protected:
    void SetUp() override
    {
        MemApiTest::SetUp();
        api->addName("kVoice/kName", 3, 20);
        // 0x20202020 is four blanks, so an untouched long name reads as 16 spaces.
        for (short p = 20; p < 24; ++p)
            api->addParam(3, p, 0, INT32_MIN, INT32_MAX, 0x20202020);
    }

    // Returns an observer already tied to channel 0 with its first posted events delivered, so a
    // spy attached afterwards counts just what the test causes.
    TNameObserver* bind(QLineEdit& field, bool longName)
    {
        TNameObserver* observer = TNameObserver::CreateAndConnect(&field, "00kVoice/kName", longName);
        api->MAPI_assignServerChannel(observer, 0);
        QCoreApplication::sendPostedEvents();
        return observer;
    }
};

TEST_F(TNameObserverTest, LongNameIsReadFromFourParametersUpToEachZeroByte)
{
    // Bytes are read from the highest down: 0x41420043 is A, B, 0, C, so the zero ends this
    // parameter at AB and drops the C. The next one gives DEFG, and the two blank parameters add
    // eight spaces.
    api->MAPI_setIndParam(3, 20, 0, 0x41420043, 0, IMemAPI::kUserEdit);
    api->MAPI_setIndParam(3, 21, 0, 0x44454647, 0, IMemAPI::kUserEdit);
    QLineEdit field;
    TNameObserver* observer = bind(field, true);
    EXPECT_EQ(observer->getName(), "ABDEFG        ");
    EXPECT_EQ(field.text(), "ABDEFG        ");
    for (int p = 20; p < 24; ++p)
        EXPECT_NE(api->MAPI_findObserver(MAPI_observerKey(3, p, 0), nullptr), nullptr) << p;
    EXPECT_EQ(api->MAPI_findObserver(MAPI_observerKey(3, 24, 0), nullptr), nullptr);
}

TEST_F(TNameObserverTest, SettingANamePacksFourCharactersPerParameterPaddedWithBlanks)
{
    QLineEdit field;
    TNameObserver* observer = bind(field, true);
    const int before = api->writes().size();
    QSignalSpy shortFlag(observer, SIGNAL(nameChange(bool, QString)));
    observer->setLongName("ABC");
    const QList<FakeMemAPI::Write> written = api->writes().mid(before);
    // ABC needs one blank to fill 0x41424320. All four parameters are written, so no tail of a
    // longer earlier name is left.
    EXPECT_EQ(written,
              (QList<FakeMemAPI::Write>{
                  {3, 20, 0, 0x41424320}, {3, 21, 0, 0x20202020}, {3, 22, 0, 0x20202020}, {3, 23, 0, 0x20202020}}));
    EXPECT_EQ(observer->getName(), "ABC");
    ASSERT_EQ(shortFlag.count(), 1);
    EXPECT_FALSE(shortFlag.first().at(0).toBool());
    EXPECT_EQ(api->MAPI_suspended(), E_FAIL);

    // A long-name observer refuses a short name; characters above Latin-1 become 0.
    observer->setShortName("WXYZ");
    EXPECT_EQ(api->writes().size(), before + 4);
    // Of these 19 characters 16 fit: the euro sign gives the leading 0 before 1, 2, 3, and the
    // last parameter takes B to E, so F, G and H are cut off.
    observer->setLongName(QString::fromUtf8("\xe2\x82\xac") + "1234567890ABCDEFGH");
    EXPECT_EQ(api->value(3, 20, 0), 0x00313233);
    EXPECT_EQ(api->value(3, 23, 0), 0x42434445);
}

TEST_F(TNameObserverTest, ShortNameUsesOneParameter)
{
    QLineEdit field;
    TNameObserver* observer = bind(field, false);
    field.setText("XY");
    emit field.returnPressed();
    EXPECT_EQ(api->value(3, 20, 0), 0x58592020);
    EXPECT_EQ(api->value(3, 21, 0), 0x20202020);
    EXPECT_EQ(observer->getName(), "XY");
}

TEST_F(TNameObserverTest, ManyNotificationsBeforeTheGuiThreadRunsGiveOneEmission)
{
    QLineEdit field;
    TNameObserver* observer = bind(field, true);
    QSignalSpy emissions(observer, SIGNAL(nameChange(QString)));
    TObserverProxy* first = api->MAPI_findObserver(MAPI_observerKey(3, 20, 0), nullptr);
    for (int i = 0; i < 5; ++i)
        first->activate(nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(emissions.count(), 1);
}

TEST_F(TNameObserverTest, ChangedNameIsEmittedAsOnePair)
{
    QLineEdit field;
    TNameObserver* observer = bind(field, false);
    QSignalSpy withFlag(observer, SIGNAL(nameChange(bool, QString)));
    QSignalSpy plain(observer, SIGNAL(nameChange(QString)));
    // Changed quietly, then told once, as the memory task would.
    api->MAPI_suspendNotifications(true);
    api->MAPI_setIndParam(3, 20, 0, 0x57585920, 0, IMemAPI::kUserEdit);
    api->MAPI_suspendNotifications(false);
    api->MAPI_findObserver(MAPI_observerKey(3, 20, 0), nullptr)->activate(nullptr);
    QCoreApplication::sendPostedEvents();
    // The second drain lets a surplus emission show up before the counts are checked.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(plain.count(), 1);
    EXPECT_EQ(plain.first().at(0).toString(), "WXY ");
    ASSERT_EQ(withFlag.count(), 1);
    // True comes from a short-name observer; the long-name one above sends false.
    EXPECT_TRUE(withFlag.first().at(0).toBool());
    EXPECT_EQ(field.text(), "WXY ");
}

TEST_F(TNameObserverTest, NotificationWithoutAServerDoesNotSilenceTheObserver)
{
    QLineEdit field;
    TNameObserver* observer = bind(field, true);
    QSignalSpy emissions(observer, SIGNAL(nameChange(QString)));
    TObserverProxy* first = api->MAPI_findObserver(MAPI_observerKey(3, 20, 0), nullptr);

    // A notification that arrives while no dispatcher exists.
    QObject* dispatcher = CAppServer::s_marshallDispatcher.exchange(nullptr);
    // This call must leave no pending mark behind; otherwise the next activation would fold into a
    // refresh that was never posted, and nothing would be emitted.
    first->activate(nullptr);
    CAppServer::s_marshallDispatcher.store(dispatcher);

    first->activate(nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(emissions.count(), 1);
}
