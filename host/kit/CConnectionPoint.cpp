/*
 * Keeps the sinks advised by clients under numeric cookies and passes a message on to them.
 * Advise() stores a counted sink pointer, Unadvise() takes it out, and notify() works on a counted
 * copy of the map's values. The mutex guards the map and the cookie counter, and is not held while
 * sinks are called or released.
 */
#include "host/kit/CConnectionPoint.h"

#include "host/kit/QueryUnknownOnly.h"
#include "platform/zix/IMPNotificationSink.h"

#include <QList>

CConnectionPoint::CConnectionPoint(IUnknown& container) : m_container(container)
{
}

CConnectionPoint::~CConnectionPoint()
{
    for (IMPNotificationSink* sink : std::as_const(m_sinks))
        sink->Release();
}

HRESULT CConnectionPoint::QueryInterface(REFIID iid, LPVOID* ppv)
{
    return QueryUnknownOnly(this, iid, ppv);
}

ULONG CConnectionPoint::AddRef()
{
    return m_container.AddRef();
}

ULONG CConnectionPoint::Release()
{
    return m_container.Release();
}

HRESULT CConnectionPoint::Advise(IUnknown* sink, ULONG* cookie)
{
    if (!sink || !cookie)
        return E_INVALIDARG;
    *cookie = 0;
    // The reference that QueryInterface gives is the one the map keeps, so no further AddRef
    // follows. The cookie stays 0 on failure; the first sink gets 1.
    IMPNotificationSink* notified = nullptr;
    if (FAILED(sink->QueryInterface(IMPNotificationSinkUUIDBytes, reinterpret_cast<LPVOID*>(&notified))) || !notified)
        return E_NOINTERFACE;
    QMutexLocker locker(&m_lock);
    *cookie = m_nextCookie++;
    m_sinks.insert(*cookie, notified);
    return S_OK;
}

HRESULT CConnectionPoint::Unadvise(ULONG cookie)
{
    IMPNotificationSink* sink = nullptr;
    {
        QMutexLocker locker(&m_lock);
        // take() yields null for an unknown cookie, so unadvising the same cookie twice returns
        // E_INVALIDARG the second time.
        sink = m_sinks.take(cookie);
    }
    if (!sink)
        return E_INVALIDARG;
    // Outside the lock: the last reference may tear the client down.
    sink->Release();
    return S_OK;
}

void CConnectionPoint::notify(const tagMPMSG& message)
{
    QList<IMPNotificationSink*> sinks;
    {
        QMutexLocker locker(&m_lock);
        sinks = m_sinks.values();
        for (IMPNotificationSink* sink : std::as_const(sinks))
            sink->AddRef();
    }
    // The extra references keep each copied sink alive until its turn. One that is unadvised
    // during the round can therefore still receive this message.
    for (IMPNotificationSink* sink : std::as_const(sinks)) {
        sink->MPNotify(message);
        sink->Release();
    }
}

int CConnectionPoint::sinkCount() const
{
    QMutexLocker locker(&m_lock);
    return int(m_sinks.size());
}
