#pragma once

#include "host/kit/kit_global.h"
#include "platform/zix/IConnectionPoint.h"

#include <QMap>
#include <QMutex>

class IMPNotificationSink;
struct tagMPMSG;

// The host's connection point for notification sinks. It lives inside its
// container and counts its references there. Each advised sink is held by
// one reference until it is unadvised or the point goes.
class KIT_EXPORT CConnectionPoint final : public IConnectionPoint {
public:
    explicit CConnectionPoint(IUnknown& container);
    ~CConnectionPoint();

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Advise(IUnknown* sink, ULONG* cookie) override;
    HRESULT Unadvise(ULONG cookie) override;

    // Calls every advised sink in the calling thread, outside the lock, so a
    // sink may unadvise from inside its notification.
    void notify(const tagMPMSG& message);
    int sinkCount() const;

private:
    IUnknown& m_container;
    mutable QMutex m_lock;
    QMap<ULONG, IMPNotificationSink*> m_sinks;
    ULONG m_nextCookie = 1;
};
