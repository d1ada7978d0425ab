#pragma once

#include "host/device/CDeviceEngine.h"
#include "tests/support/RecordingProxy.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <functional>
#include <vector>

// The simulated device's protocol as the peer of the port: every message
// the editor writes is recorded and handled, and the replies wait in a
// queue until the test delivers them. A hook may change a reply first.
class DevicePeer : public RecordingProxy {
public:
    explicit DevicePeer(CDeviceEngine& engine) : m_engine(engine) {}

    int write(int length, const void* bytes) override
    {
        RecordingProxy::write(length, bytes);
        std::vector<DeviceReply> replies;
        QMutexLocker lock(&m_mutex);
        m_engine.handle(QByteArray(static_cast<const char*>(bytes), length), replies);
        for (DeviceReply& reply : replies) {
            if (m_hook)
                m_hook(reply);
            if (!reply.bytes.isEmpty())
                m_replies.push_back(reply.bytes);
        }
        return m_refuse ? 0 : 1;
    }

    bool next(QByteArray& reply)
    {
        QMutexLocker lock(&m_mutex);
        if (m_replies.empty())
            return false;
        reply = m_replies.front();
        m_replies.pop_front();
        return true;
    }

    std::function<void(DeviceReply&)> m_hook;
    bool m_refuse = false;

private:
    CDeviceEngine& m_engine;
    QMutex m_mutex;
    std::deque<QByteArray> m_replies;
};
