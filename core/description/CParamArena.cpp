/*
 * Hands out zeroed bytes by moving through the newest chunk, and starts another when its rest is
 * too small.
 */
#include "core/description/CParamArena.h"

#include <algorithm>
#include <cstring>
#include <new>

unsigned char* CParamArena::Take(size_t n)
{
    if (m_chunks.empty() || m_chunkSize - m_used < n) {
        const size_t grown = m_chunks.empty() ? kFirstChunkSize : std::min(2 * m_chunkSize, kLastChunkSize);
        // A request for 20000 bytes gets a chunk of just that size, above the usual limit.
        const size_t size = std::max(n, grown);
        std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[size]);
        if (!chunk)
            return nullptr;
        m_chunks.push_back(std::move(chunk));
        m_chunkSize = size;
        m_used = 0;
    }
    unsigned char* bytes = m_chunks.back().get() + m_used;
    memset(bytes, 0, n);
    m_used += n;
    return bytes;
}
