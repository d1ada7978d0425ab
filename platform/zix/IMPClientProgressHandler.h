#pragma once

#include "platform/zix/ZixResult.h"

#include <cstdint>

// The host's progress display during a total recall; results are not used.
// Calls may come on any thread.
class IMPClientProgressHandler {
public:
    // text is 0-terminated UTF-16 or null; the caller owns it and frees it
    // when the call returns, so a handler that shows it later copies it
    // during the call.
    virtual HRESULT MPReportProgress(int32_t reserved, int32_t value, int32_t maximum, const unsigned short* text) = 0;
    virtual HRESULT MPReportError(int32_t reserved, HRESULT code) = 0;

protected:
    ~IMPClientProgressHandler() = default;
};
