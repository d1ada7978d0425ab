#pragma once

#include "core/console_global.h"
#include "memapi/IMemAPI.h"

#include <cstdint>

class TalvoIMemAPI;

// The host's total-recall requests, handed to the memory interface's recall
// logic once the device's ports are known.
class CONSOLE_EXPORT CMemAPIRecall {
public:
    explicit CMemAPIRecall(TalvoIMemAPI& api) : m_api(api) {}
    CMemAPIRecall(const CMemAPIRecall&) = delete;
    CMemAPIRecall& operator=(const CMemAPIRecall&) = delete;

    HRESULT totalRecall(bool upload, unsigned int mask, IMPClientProgressHandler* handler);
    HRESULT recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                             uint32_t* preferred) const;
    void cancelRecall();

private:
    bool portsConnected() const;
    int recallInterval() const;

    TalvoIMemAPI& m_api;
};
