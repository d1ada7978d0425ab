#pragma once

#include "tests/support/FakeMemAPI.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QMutex>

#include <atomic>
#include <cstring>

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
    // The editor state: the host's stream is left to the component unless
    // told otherwise; a save writes qint32 5, a load keeps what it was given.
    HRESULT MAPI_saveIStream(IStream*) override { return streamAnswer; }
    HRESULT MAPI_loadIStream(IStream*) override { return streamAnswer; }
    HRESULT MAPI_saveViaStream(QDataStream& stream) override
    {
        if (saveResult == S_OK)
            stream << qint32(5);
        return saveResult;
    }
    HRESULT MAPI_loadViaStream(QDataStream& stream) override
    {
        const QMutexLocker locker(&m_readLock);
        m_loaded.append(stream.device()->readAll());
        return loadResult;
    }
    QList<QByteArray> loaded() const
    {
        const QMutexLocker locker(&m_readLock);
        return m_loaded;
    }
    HRESULT streamAnswer = E_NOTIMPL;
    HRESULT saveResult = S_OK;
    HRESULT loadResult = S_OK;

    QList<Read> reads() const
    {
        const QMutexLocker locker(&m_readLock);
        return m_reads;
    }
    void clearReads()
    {
        const QMutexLocker locker(&m_readLock);
        m_reads.clear();
    }

    std::atomic<int> portSetUps{0};

    // The factory the component asks for its memory interface.
    static IUnknown* factory();

private:
    mutable QMutex m_readLock;
    QList<Read> m_reads;
    QList<QByteArray> m_loaded;
};

// The factory of a test's memory interface: a new MemAPI for each query.
template <class MemAPI>
class TestMemAPIFactory final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, LPVOID* out) override
    {
        *out = nullptr;
        if (std::memcmp(&iid, &IMemAPIUUIDBytes, sizeof iid) != 0)
            return E_NOINTERFACE;
        *out = static_cast<IMemAPI*>(new MemAPI);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG now = --m_count;
        if (now == 0)
            delete this;
        return now;
    }

private:
    ~TestMemAPIFactory() = default;
    std::atomic<ULONG> m_count{1};
};
