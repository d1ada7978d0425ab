#pragma once

#include <cstddef>
#include <functional>

// Runs work in a child process that may allocate at most a ceiling of bytes
// and use at most a number of seconds of processor time, so a reader that
// grows without bound fails the test instead of the machine.
class MemoryCeiling {
public:
    enum Outcome { kWithin = 0, kFailed = 1, kOverMemory = 2, kKilled = 3 };

    // kWithin when work answered true inside both ceilings.
    static Outcome Run(std::size_t bytes, int cpuSeconds, const std::function<bool()>& work);

private:
    // Caps what this process allocates from now on.
    static void Cap(std::size_t bytes);
};
