#pragma once

#include "memapi/memapi_global.h"

#include <QtGlobal>

#include <cstdint>

class IMemAPI;

// The root of every observer of a device parameter. process() is the one
// entry for refresh (0), default (1), paste (2), copy (3) and alternative
// default (4).
class MEMAPI_EXPORT TMemProxyBasic {
public:
    virtual ~TMemProxyBasic();
    virtual void process(const quint8* rawData, int operation, quint32 extra) = 0;
    virtual bool autoUndoDisabled() const;

    IMemAPI* m_memApi = nullptr;
    // Deferred notifications in flight; changed only with InterlockedExchangeAdd.
    int32_t m_pendingEvents = 0;
    int m_connected = 0;
    int m_filterInstalled = 0;
};
