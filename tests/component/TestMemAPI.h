#pragma once

#include "tests/support/FakeMemAPI.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <atomic>

// The memory interface the component makes in these tests: it keeps what
// the bridge hands it and counts the add-ons' port set-ups.
class TestMemAPI : public FakeMemAPI {
public:
    struct Read {
        int port;
        QByteArray bytes;
        bool sysex;
        bool channel;
    };
    HRESULT MAPI_readMIDIFromPort(int port, const void* data, int length, bool sysex, bool channel) override
    {
        const QMutexLocker locker(&m_readLock);
        m_reads.append({port, QByteArray(static_cast<const char*>(data), length), sysex, channel});
        return S_OK;
    }
    HRESULT MAPI_setPortsFromPreferences() override
    {
        ++portSetUps;
        return S_OK;
    }
    QList<Read> reads() const
    {
        const QMutexLocker locker(&m_readLock);
        return m_reads;
    }

    std::atomic<int> portSetUps{0};

    // The factory the component asks for its memory interface.
    static IUnknown* factory();

private:
    mutable QMutex m_readLock;
    QList<Read> m_reads;
};
