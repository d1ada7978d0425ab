/*
 * Copies bytes into a fixed block at the head and out of it at the tail. Only write moves the head
 * and only read moves the tail, each going back to 0 at the block's end. The fill count limits
 * both: a call moves what fits or what is there and answers that number.
 */
#include "utilities/CircularBuffer.h"

#include "utilities/SystemUtilities.h"

#include <algorithm>
#include <cstring>

CircularBuffer::CircularBuffer(long size)
    : m_storage(std::make_unique<unsigned char[]>(static_cast<size_t>(size))), m_size(size)
{
}

CircularBuffer::~CircularBuffer() = default;

long CircularBuffer::avail() const
{
    return InterlockedExchangeAdd(&m_fill, 0);
}

long CircularBuffer::space() const
{
    return m_size - avail();
}

long CircularBuffer::size() const
{
    return m_size;
}

long CircularBuffer::head() const
{
    return InterlockedExchangeAdd(&m_head, 0);
}

long CircularBuffer::tail() const
{
    return InterlockedExchangeAdd(&m_tail, 0);
}

long CircularBuffer::write(const unsigned char* src, long n)
{
    n = std::min(n, m_size - avail());
    for (long remaining = n; remaining > 0;) {
        // With size 10, head 8 and 5 bytes to write, the first piece is 2 and brings the head to
        // 10, which wraps to 0; the second piece of 3 leaves it at 3.
        const long h = head();
        const long piece = std::min(remaining, m_size - h);
        std::memcpy(m_storage.get() + h, src, static_cast<size_t>(piece));
        if (InterlockedExchangeAdd(&m_head, static_cast<int32_t>(piece)) + piece == m_size)
            InterlockedExchangeAdd(&m_head, static_cast<int32_t>(-m_size));
        src += piece;
        remaining -= piece;
    }
    // Only now may the reader see the bytes.
    InterlockedExchangeAdd(&m_fill, static_cast<int32_t>(n));
    return n;
}

bool CircularBuffer::writeAll(const unsigned char* src, long n)
{
    // Only the reader adds space, so the space seen here is still there.
    return space() >= n && write(src, n) == n;
}

long CircularBuffer::read(unsigned char* dst, long n)
{
    n = std::min(n, avail());
    for (long remaining = n; remaining > 0;) {
        const long t = tail();
        const long piece = std::min(remaining, m_size - t);
        // A null dst drops the bytes: the tail moves on without a copy.
        if (dst) {
            std::memcpy(dst, m_storage.get() + t, static_cast<size_t>(piece));
            dst += piece;
        }
        if (InterlockedExchangeAdd(&m_tail, static_cast<int32_t>(piece)) + piece == m_size)
            InterlockedExchangeAdd(&m_tail, static_cast<int32_t>(-m_size));
        remaining -= piece;
    }
    // Only now may the writer reuse the space.
    InterlockedExchangeAdd(&m_fill, static_cast<int32_t>(-n));
    return n;
}

// Lets the reader use n bytes in place; null when fewer are filled or they run past the block's
// end. The tail stays, so a read must follow to free them.
unsigned char* CircularBuffer::contiguous(long n)
{
    if (n > avail() || n > m_size - tail())
        return nullptr;
    return m_storage.get() + tail();
}
