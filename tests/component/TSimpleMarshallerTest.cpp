/*
 * Checks the carriers that take a property page call from a worker thread to the GUI thread. A
 * carrier holds a reference on its page until it is destroyed, so the tests read the page's count
 * to learn whether carriers are still alive. Destruction is deferred, and the count falls back to
 * 1 once those events are delivered.
 */
#include "component/TSimpleMarshaller.h"

#include "component/Framework.h"
#include "platform/zix/IPropertyPage.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A property page that records the Show commands it is given, and where.
class RecordingPage final : public IPropertyPage {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* out) override
    {
        if (std::memcmp(&iid, &IPropertyPageUUIDBytes, sizeof iid) != 0) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *out = this;
        return S_OK;
    }
    ULONG AddRef() override { return ++count; }
    // Does not delete at zero, because the tests keep the page on the stack.
    ULONG Release() override { return --count; }
    HRESULT SetPageSite(IPropertyPageSite*) override { return E_NOTIMPL; }
    HRESULT Activate(int, const tagRECT*, bool) override { return E_NOTIMPL; }
    HRESULT Deactivate() override { return E_NOTIMPL; }
    HRESULT GetPageInfo(tagPROPPAGEINFO*) override { return E_NOTIMPL; }
    HRESULT SetObjects(ULONG, IUnknown**) override { return E_NOTIMPL; }
    HRESULT Show(unsigned int command) override
    {
        // A page call may process events, the carrier's deletion among them.
        if (processEventsInShow)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Recorded after the nested deletions, so a non-empty list means they have already been
        // processed.
        shown.append(command);
        inGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return S_OK;
    }
    HRESULT Move(const tagRECT*) override { return E_NOTIMPL; }
    HRESULT IsPageDirty() override { return E_NOTIMPL; }
    HRESULT Apply() override { return E_NOTIMPL; }
    HRESULT Help(const unsigned short*) override { return E_NOTIMPL; }
    HRESULT TranslateAccelerator(void**) override { return E_NOTIMPL; }

    // Starts at 1 for the test's own reference. Atomic because carriers built in a worker add
    // theirs in that thread.
    std::atomic<ULONG> count{1};
    QList<unsigned int> shown;
    bool inGuiThread = false;
    bool processEventsInShow = false;
};

class TSimpleMarshallerTest : public testing::Test {
protected:
    void SetUp() override { InitializeFramework(); }
    void TearDown() override { TerminateFramework(); }
};

TEST_F(TSimpleMarshallerTest, StatusInTheGuiThreadIsFailure)
{
    RecordingPage page;
    auto* carrier = new IPropertyPage_Show_params(&page, 5);
    // One reference from the test and one from the carrier.
    EXPECT_EQ(page.count, 2u);
    carrier->releaseWaitCondition();
    EXPECT_EQ(carrier->statusCode(true), E_FAIL);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.count, 1u);
}

TEST_F(TSimpleMarshallerTest, CarriersFromAWorkerAreReissuedInOrderAndDeleted)
{
    RecordingPage page;
    std::thread worker([&page] {
        for (unsigned int command : {kPageShow, kPageHide})
            TSimpleMarshaller::post(new IPropertyPage_Show_params(&page, command),
                                    &IPropertyPage_Show_params::marshall);
    });
    // The worker ends before this thread handles any event, so posting must not wait for the call
    // to run. The count is then 3, and reaches 1 when both carriers are gone.
    worker.join();
    // No event loop runs here: deferred deletions are sent by hand.
    ASSERT_TRUE(waitForWithDeletions([&] { return page.count == 1; })) << page.count.load() << " references";
    EXPECT_EQ(page.shown, QList<unsigned int>({kPageShow, kPageHide}));
    EXPECT_TRUE(page.inGuiThread);
}

TEST_F(TSimpleMarshallerTest, ACarrierDeletedDuringItsCallLeavesTheTargetHeldUntilTheCallEnds)
{
    RecordingPage page;
    page.processEventsInShow = true;
    std::thread worker([&page] {
        TSimpleMarshaller::post(new IPropertyPage_Show_params(&page, kPageShow), &IPropertyPage_Show_params::marshall);
    });
    worker.join();
    // The condition is checked in the thread that runs Show, so once it sees the command the call
    // has returned and its temporary hold on the page should be gone too.
    ASSERT_TRUE(waitFor([&] { return !page.shown.isEmpty(); })) << "the show never ran";
    EXPECT_EQ(page.count, 1u);
}

TEST_F(TSimpleMarshallerTest, MarshallIgnoresObjectsOfAnotherClass)
{
    RecordingPage page;
    QObject stranger;
    IPropertyPage_Show_params::marshall(&stranger);
    auto* move = new IPropertyPage_Move_params(&page, tagRECT{});
    // A carrier of another call is a QObject as well, so it must be told apart by class. It stays
    // not done, and the test deletes it by hand.
    IPropertyPage_Show_params::marshall(move);
    EXPECT_TRUE(page.shown.isEmpty());
    EXPECT_FALSE(move->done());
    delete move;
}

} // namespace
