/*
 * A range notifier that disconnects in its own destructor, before its base classes are torn down.
 */
#pragma once

#include "memapi/CSimpleNotifierRange.h"
#include "memapi/memapi_global.h"

class MEMAPI_EXPORT CProxyNotifier : public CSimpleNotifierRange {
    Q_OBJECT
public:
    using CSimpleNotifierRange::CSimpleNotifierRange;
    ~CProxyNotifier() override { disconnectBeforeDestruction(); }
};
