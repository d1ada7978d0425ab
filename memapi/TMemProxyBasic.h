#pragma once

#include "memapi/memapi_global.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <optional>

class IMemAPI;

// What process() is asked to do; the numbers travel through the observers'
// trigger signal as its int argument.
enum EProcessOperation { kRefresh = 0, kResetToDefault = 1, kPaste = 2, kCopy = 3, kResetToAltDefault = 4 };

// The operation a process() call names, checked once where its int arrives;
// a number that names none is logged and answers nothing.
MEMAPI_EXPORT std::optional<EProcessOperation> toProcessOperation(int operation);

// The root of every observer of a device parameter. process() is the one
// entry for every EProcessOperation.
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
    // Set by the interface this proxy registered with; expires with it, so a
    // late teardown can tell whether there is still a registry to leave.
    std::weak_ptr<const void> m_registryLifetime;
};
