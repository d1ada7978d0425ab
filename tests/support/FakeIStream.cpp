/*
 * Serves reads from m_bytes at m_position, which moves on by the bytes handed out, while writes go
 * to the end and leave that position alone. Bytes written can therefore be read back once the
 * earlier ones are used up.
 */
#include "tests/support/FakeIStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

FakeIStream::FakeIStream(const QByteArray& bytes, Answer answer) : m_bytes(bytes), m_answer(answer)
{
}

HRESULT FakeIStream::QueryInterface(REFIID, LPVOID* ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG FakeIStream::AddRef()
{
    return ++m_count;
}

// Owned by the test; the count is only kept.
ULONG FakeIStream::Release()
{
    // Stops at 0 instead of wrapping round, and never deletes the object.
    return m_count > 0 ? --m_count : 0;
}

HRESULT FakeIStream::Read(void* buffer, ULONG count, ULONG* done)
{
    ++m_reads;
    if (done)
        *done = 0;
    if (m_answer == Answer::Failure)
        return E_FAIL;
    qsizetype length = std::min<qsizetype>(count, m_bytes.size() - m_position);
    // With 10 bytes asked for and 10 left this gives 5; with 1 asked for it gives 0. At the end of
    // the data a read gives 0 bytes and still succeeds.
    if (m_answer == Answer::Short)
        length = std::min<qsizetype>(length, count / 2);
    std::memcpy(buffer, m_bytes.constData() + m_position, size_t(length));
    m_position += length;
    if (done)
        *done = ULONG(length);
    return S_OK;
}

HRESULT FakeIStream::Write(const void* buffer, ULONG count, ULONG* done)
{
    m_bytes.append(static_cast<const char*>(buffer), count);
    if (done)
        *done = count;
    return S_OK;
}

HRESULT FakeIStream::Stat(STATSTG* stat)
{
    if (name.isEmpty())
        return IStream::Stat(stat);
    // Counts the closing zero: a name of 2 characters takes 3 * 2 = 6 bytes. The stream keeps no
    // pointer to the copy, so freeing it falls to the caller.
    const qsizetype bytes = (name.size() + 1) * qsizetype(sizeof(char16_t));
    stat->pwcsName = static_cast<unsigned short*>(std::malloc(size_t(bytes)));
    std::memcpy(stat->pwcsName, name.utf16(), size_t(bytes));
    return S_OK;
}
