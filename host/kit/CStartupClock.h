#pragma once

#include "host/kit/kit_global.h"

#include <QStringList>

// The parts of the host's start: each part's milliseconds and the moment it
// ended, counted from the process's start as the kernel recorded it (its
// start time in /proc/self/stat, to the kernel's clock tick), so the dynamic
// loading before main is a part too. Parts may end on any thread.
class KIT_EXPORT CStartupClock {
public:
    // First thing in main: the loading before it is the first part.
    static void begin();
    // The part that ends now began where the part before it ended; nothing
    // is kept before begin() or after report().
    static void mark(const char* part);
    // One line per part in the order they ended, then the peak memory. The
    // start is over then: later parts (another project opened) are not kept.
    static QStringList report();
    // The process's peak resident memory (VmHWM) in kB, or -1.
    static qint64 peakMemoryKb();
};
