// Incoming MIDI through the memory interface: what each port passes to the
// bulk receiver and what it drops, with replies of the simulated device
// delivered by hand.
#include "core/memapi/TalvoIMemAPI.h"

#include "tests/core/memapi/TransferRig.h"

#include <QMutex>

#include <utility>

namespace {

// 32 voices; the bulk lists name a bank by its row, the categories from row 1.
constexpr short kDrumUser = 2;
constexpr int kDrumUserRow = kDrumUser + 1;

// The rig's device answers what the recording port took; its replies are
// kept for the test to deliver.
class HandDelivery {
public:
    explicit HandDelivery(TransferRig& rig) : m_rig(rig)
    {
        rig.device.setReplySink([this](const QByteArray& reply) {
            QMutexLocker locker(&m_mutex);
            m_replies.append(reply);
        });
        rig.device.start();
    }
    ~HandDelivery() { m_rig.device.stop(); }
    HandDelivery(const HandDelivery&) = delete;
    HandDelivery& operator=(const HandDelivery&) = delete;

    // The replies to the requests written since the last call.
    QList<QByteArray> answers()
    {
        const QList<QByteArray> requests = m_rig.recorder.messages();
        m_rig.recorder.clear();
        for (const QByteArray& request : requests)
            m_rig.device.receive(request);
        EXPECT_TRUE(m_rig.device.waitIdle());
        QMutexLocker locker(&m_mutex);
        return std::exchange(m_replies, {});
    }

private:
    TransferRig& m_rig;
    QMutex m_mutex;
    QList<QByteArray> m_replies;
};

// As the component hands them over: host system-exclusive events come
// without their F0.
struct Delivery {
    const char* what;
    int port; // -1: MAPI_readMIDI, which has no port
    bool channelMessage;
    bool passes;
};

HRESULT deliver(TalvoIMemAPI& api, const Delivery& d, const QByteArray& reply)
{
    const QByteArray body = reply.mid(1);
    return d.port < 0 ? api.MAPI_readMIDI(body.constData(), int(body.size()), true, d.channelMessage)
                      : api.MAPI_readMIDIFromPort(d.port, body.constData(), int(body.size()), true, d.channelMessage);
}

// The same reply bytes, flagged as a channel message or arriving on the
// remote-control port, never reach the bulk receiver; only system-exclusive
// messages of the device port (or of the portless entry) do.
TEST_F(TransferTest, EachPortPassesOnlyItsOwnKindOfMessage)
{
    const Delivery deliveries[] = {
        {"system exclusive on port 1", 1, false, false},
        {"channel message on port 0", 0, true, false},
        {"channel message on port 1", 1, true, false},
        {"channel message without a port", -1, true, false},
        {"system exclusive on port 0", 0, false, true},
        {"system exclusive without a port", -1, false, true},
    };
    for (const Delivery& d : deliveries) {
        SCOPED_TRACE(d.what);
        TransferRig rig({.onDevice = false});
        HandDelivery device(rig);
        ASSERT_TRUE(rig.memory().InitVoice(kDrumUser, 3));
        ASSERT_FALSE(rig.bankEqualsDevice(kDrumUser, 32));
        ASSERT_EQ(rig.memory().requestUserVoiceBulk(kDrumUserRow, nullptr), 1);

        // Every step's request follows the reply to the one before; a dropped
        // reply leaves the request waiting.
        const auto idle = [&] { return rig.bulk().GetState() == CBulk::kIdle; };
        int steps = 0;
        for (;;) {
            const QList<QByteArray> replies = device.answers();
            for (const QByteArray& reply : replies)
                EXPECT_EQ(deliver(*rig.api, d, reply), S_OK);
            steps += replies.isEmpty() ? 0 : 1;
            if (!d.passes || idle())
                break;
            ASSERT_TRUE(runUntil([&] { return idle() || !rig.recorder.messages().isEmpty(); }));
        }
        ASSERT_GT(steps, 0);
        EXPECT_EQ(rig.bankEqualsDevice(kDrumUser, 32), d.passes);
        EXPECT_EQ(rig.bulk().GetState() == CBulk::kIdle, d.passes);
        rig.memory().stopBulkRequest();
    }
}

} // namespace
