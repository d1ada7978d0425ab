/*
 * Serves a byte array as a reference-counted stream with one position shared by reads and writes.
 * Read, Write and bytes take the same lock, so calls from several threads do not interleave. The
 * count starts at one for the creator, and the Release that brings it to zero deletes the object.
 */
#include "host/app/CMemoryStream.h"

#include "host/kit/QueryUnknownOnly.h"
#include "utilities/SystemUtilities.h"

#include <QMutexLocker>

#include <cstring>

CMemoryStream* CMemoryStream::create(const QByteArray& bytes, qsizetype limit, const QString& name)
{
    return new CMemoryStream(bytes, limit, name);
}

CMemoryStream::CMemoryStream(const QByteArray& bytes, qsizetype limit, const QString& name)
    : m_bytes(bytes), m_limit(limit), m_name(name)
{
}

HRESULT CMemoryStream::QueryInterface(REFIID iid, LPVOID* ppv)
{
    return QueryUnknownOnly(this, iid, ppv);
}

ULONG CMemoryStream::AddRef()
{
    return ULONG(m_count.fetch_add(1) + 1);
}

ULONG CMemoryStream::Release()
{
    const int32_t left = m_count.fetch_sub(1) - 1;
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT CMemoryStream::Read(void* buffer, ULONG count, ULONG* done)
{
    if (done)
        *done = 0;
    if (!buffer && count)
        return E_INVALIDARG;
    QMutexLocker locker(&m_lock);
    // Near the end fewer bytes are given and the call still succeeds: with 10 bytes held and the
    // position at 8, a request for 4 sets done to 2.
    const qsizetype n = qMin<qsizetype>(count, m_bytes.size() - m_position);
    if (n > 0)
        std::memcpy(buffer, m_bytes.constData() + m_position, size_t(n));
    m_position += n;
    if (done)
        *done = ULONG(n);
    return S_OK;
}

HRESULT CMemoryStream::Write(const void* buffer, ULONG count, ULONG* done)
{
    if (done)
        *done = 0;
    if (!buffer && count)
        return E_INVALIDARG;
    QMutexLocker locker(&m_lock);
    // The limit bounds the end position: at 90 of 100, 10 bytes fit and 11 are refused.
    if (qsizetype(count) > m_limit - m_position)
        return E_OUTOFMEMORY;
    const qsizetype end = m_position + qsizetype(count);
    if (end > m_bytes.size())
        m_bytes.resize(end);
    if (count)
        std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = end;
    if (done)
        *done = count;
    return S_OK;
}

QByteArray CMemoryStream::bytes() const
{
    QMutexLocker locker(&m_lock);
    return m_bytes;
}

HRESULT CMemoryStream::Stat(STATSTG* stat)
{
    if (!stat)
        return E_INVALIDARG;
    stat->pwcsName = m_name.isEmpty() ? nullptr : CreateOLEString(m_name);
    return S_OK;
}
