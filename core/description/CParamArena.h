#pragma once

#include "core/console_global.h"

#include <cstddef>
#include <memory>
#include <vector>

// The minimum and maximum bytes of one block's parameters, cut from a few
// large chunks: a block holds up to thousands of parameters, and two
// allocations each were a large share of the model's build.
class CONSOLE_EXPORT CParamArena {
public:
    // n zeroed bytes that stay in place while the arena lives; null when no
    // memory is left.
    unsigned char* Take(size_t n);

private:
    // Chunks double from the first size up to the last: most blocks hold a
    // few parameters, some thousands.
    static constexpr size_t kFirstChunkSize = 256;
    static constexpr size_t kLastChunkSize = 16384;

    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    size_t m_chunkSize = 0;
    size_t m_used = 0;
};
