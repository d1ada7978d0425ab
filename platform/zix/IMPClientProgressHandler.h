#pragma once

#include "platform/zix/ZixResult.h"

#include <cstdint>

// The host's progress display during a total recall; results are not used.
// The calls may come from any thread. A text belongs to the caller and is
// freed as soon as the call returns: the host copies it during the call and
// keeps no pointer to it.
class IMPClientProgressHandler {
public:
    // text is 0-terminated UTF-16 or null.
    virtual HRESULT MPReportProgress(int32_t reserved, int32_t value, int32_t maximum, const unsigned short* text) = 0;
    virtual HRESULT MPReportError(int32_t reserved, HRESULT code) = 0;

protected:
    ~IMPClientProgressHandler() = default;
};
