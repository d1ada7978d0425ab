#pragma once

#include "memapi/memapi_global.h"

#include <cstdint>

// Everything a bound control shows of its parameter after a change.
struct TBoundParamReading {
    int32_t value = 0;
    int32_t min = 0;
    int32_t max = 0;
    // False when the memory gave no edit state; the control keeps its own.
    bool stateKnown = false;
    bool visible = true;
    bool enabled = true;
};

// A memory interface that answers a control's refresh in one call under one
// lock, where the value, the range and the edit state would take four calls
// and four lock scopes. Found by a cast of the control's IMemAPI; one that is
// no such source is read the long way.
class MEMAPI_EXPORT IBoundParamSource {
public:
    virtual ~IBoundParamSource();
    // False, with nothing read, when the memory has no model.
    virtual bool readBoundParam(short element, short param, short channel, TBoundParamReading& reading) = 0;
};
