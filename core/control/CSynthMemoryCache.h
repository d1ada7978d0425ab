#pragma once

#include "core/console_global.h"

class CSynthMemory;

// The edit buffer kept aside while voices are auditioned on the device.
class CONSOLE_EXPORT CSynthMemoryCache {
public:
    explicit CSynthMemoryCache(CSynthMemory& memory);
    CSynthMemoryCache(const CSynthMemoryCache&) = delete;
    CSynthMemoryCache& operator=(const CSynthMemoryCache&) = delete;

    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

private:
    CSynthMemory& m_memory;
};
