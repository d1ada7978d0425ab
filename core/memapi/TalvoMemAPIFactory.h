#pragma once

#include "core/console_global.h"
#include "platform/zix/IUnknown.h"

#include <cstdint>

// The one factory of the process: it makes a new memory interface for every
// query of the IMemAPI identifier.
class CONSOLE_EXPORT TalvoMemAPIFactory : public IUnknown {
public:
    // The existing factory with one more reference, or a new one with count 1.
    static TalvoMemAPIFactory* instance();

    HRESULT QueryInterface(REFIID iid, LPVOID* out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    virtual ~TalvoMemAPIFactory();

private:
    TalvoMemAPIFactory() = default;

    int32_t m_refCount = 1;
};
