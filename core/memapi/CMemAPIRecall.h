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

    // A port that is not connected is first taken from the preferences;
    // without both ports the host's display hears why and nothing moves.
    HRESULT totalRecall(bool upload, unsigned int mask, IMPClientProgressHandler* handler);
    // Fills only the pointers given; the names are a copy the caller frees.
    HRESULT recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                             uint32_t* preferred) const;
    void cancelRecall();

private:
    bool portsConnected() const;
    int recallInterval() const;

    TalvoIMemAPI& m_api;
};
