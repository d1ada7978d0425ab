/*
 * Checks the blocking exchange of request and answer over MIDI. A handler enters itself in the
 * interface when constructed, wait sends the request and blocks until another thread calls
 * msgReceived or the time runs out, and the interface holds no handler afterwards.
 */
#include "memapi/TResponseHandler.h"
#include "tests/memapi/MemApiTestFixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <thread>

using TResponseHandlerTest = MemApiTest;

TEST_F(TResponseHandlerTest, AnswerEndsTheWaitWithItsCode)
{
    const char request[] = {'\xF0', 0x43, 0x20, '\xF7'};
    for (HRESULT answer : {S_OK, HRESULT(5)}) {
        TResponseHandler handler(*api);
        EXPECT_EQ(api->responseHandler(), &handler);
        std::thread answering([&] {
            QThread::msleep(20);
            handler.msgReceived(answer);
        });
        EXPECT_EQ(handler.wait(request, 4, 5000), answer);
        // The thread refers to handler and answer, so it must be joined before this round ends.
        answering.join();
        EXPECT_EQ(api->responseHandler(), nullptr);
    }
    EXPECT_EQ(api->midiWritten().size(), 2);
    EXPECT_EQ(api->midiWritten().first(), QByteArray(request, 4));
}

TEST_F(TResponseHandlerTest, NoAnswerTimesOutAndNothingToSendStillWaits)
{
    TResponseHandler handler(*api);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(handler.wait(nullptr, 0, 100), ERROR_TIMEOUT);
    // Five milliseconds of slack allow for timer rounding.
    EXPECT_GE(clock.elapsed(), 95);
    EXPECT_TRUE(api->midiWritten().isEmpty());
    EXPECT_EQ(api->responseHandler(), nullptr);
}

TEST_F(TResponseHandlerTest, FailedSendIsReportedAsATimeOutWithoutWaiting)
{
    api->setWriteMIDIResult(E_FAIL);
    TResponseHandler handler(*api);
    const char request[] = {'\xF0', '\xF7'};
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(handler.wait(request, 2, 5000), ERROR_TIMEOUT);
    // Far below the 5000 ms limit, so the full wait cannot have followed the failed send.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(api->responseHandler(), nullptr);
}
