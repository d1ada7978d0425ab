#pragma once

#include "utilities/utilities_global.h"

#include <cstdint>
#include <memory>

// A lock-free byte ring for exactly one writer thread and one reader thread.
// The fill count is the only value both sides change, always atomically:
// it rises after the copy in and falls after the copy out.
class UTILITIES_EXPORT CircularBuffer {
public:
    explicit CircularBuffer(long size);
    ~CircularBuffer();
    CircularBuffer(const CircularBuffer&) = delete;
    CircularBuffer& operator=(const CircularBuffer&) = delete;

    long avail() const;
    long space() const;
    long size() const;
    long head() const;
    long tail() const;
    long write(const unsigned char* src, long n);
    // Writes all n bytes or, when they do not fit, none: a record such as a
    // pointer must never reach the reader in part.
    bool writeAll(const unsigned char* src, long n);
    long read(unsigned char* dst, long n);
    unsigned char* contiguous(long n);

private:
    mutable int32_t m_head = 0;
    mutable int32_t m_tail = 0;
    mutable int32_t m_fill = 0;
    std::unique_ptr<unsigned char[]> m_storage;
    long m_size = 0;
};
