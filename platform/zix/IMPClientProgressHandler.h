#pragma once

#include "platform/zix/ZixResult.h"

#include <cstdint>

// The host's progress display during a total recall; results are not used.
class IMPClientProgressHandler {
public:
    virtual HRESULT MPReportProgress(int32_t reserved, int32_t value, int32_t maximum, const unsigned short* text) = 0;
    virtual HRESULT MPReportError(int32_t reserved, HRESULT code) = 0;

protected:
    ~IMPClientProgressHandler() = default;
};
