/*
 * Checks the recording port double through its TMIDIProxyInOut interface. Two threads write at the
 * same time and the recording is read back once both have ended; a second test covers the
 * configurable answer, the selected port identities, the channel message flag and clearing.
 */
#include "tests/support/RecordingProxy.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

// The double stands in for the host's port proxy in every MIDI output test,
// so it must keep writes from several threads whole and tell them apart.
TEST(RecordingProxyTest, KeepsEveryWriteWithItsThread)
{
    RecordingProxy proxy;
    TMIDIProxyInOut& port = proxy;
    constexpr int kWrites = 200;
    std::unique_ptr<QThread> threads[2];
    for (int t = 0; t < 2; ++t) {
        threads[t].reset(QThread::create([&port, t] {
            for (int i = 0; i < kWrites; ++i) {
                // Byte 1 names the writing thread and byte 2 its running number, masked to stay a
                // data byte: write 128 carries 0 again.
                const unsigned char message[] = {
                    0xF0, static_cast<unsigned char>(t), static_cast<unsigned char>(i & 0x7F), 0xF7};
                port.write(int(sizeof message), message);
            }
        }));
        threads[t]->start();
    }
    for (auto& thread : threads)
        thread->wait();

    const QList<RecordingProxy::Write> writes = proxy.writes();
    ASSERT_EQ(writes.size(), 2 * kWrites);
    int counts[2] = {0, 0};
    for (const RecordingProxy::Write& w : writes) {
        ASSERT_EQ(w.bytes.size(), 4);
        const int t = w.bytes.at(1);
        ASSERT_TRUE(t == 0 || t == 1);
        EXPECT_EQ(w.thread, threads[t].get());
        // The two threads may interleave in any way, but the writes of one thread must appear in
        // its own order, so a counter per thread predicts the next number.
        EXPECT_EQ(w.bytes.at(2), char(counts[t]++ & 0x7F));
    }
}

TEST(RecordingProxyTest, AnswersAsToldAndKeepsItsPorts)
{
    RecordingProxy proxy;
    TMIDIProxyInOut& port = proxy;
    const unsigned char message[] = {0xC5, 0x07};
    EXPECT_EQ(port.write(2, message), 1);
    proxy.setAnswer(0);
    EXPECT_EQ(port.write(2, message), 0);
    // The write answered with 0 is recorded as well; the answer changes the return value, not the
    // recording.
    EXPECT_EQ(proxy.messages(), QList<QByteArray>({QByteArray("\xC5\x07"), QByteArray("\xC5\x07")}));
    EXPECT_EQ(proxy.writes().first().thread, QThread::currentThread());

    const QUuid ids[2] = {QUuid::createUuid(), QUuid::createUuid()};
    port.selectPorts(ids, 0);
    EXPECT_EQ(port.portIdentity(0), ids[0]);
    EXPECT_EQ(port.portIdentity(1), ids[1]);
    port.setReceiveChannelMessages(true);
    EXPECT_TRUE(port.receiveChannelMessages());
    proxy.clear();
    EXPECT_TRUE(proxy.writes().isEmpty());
}
