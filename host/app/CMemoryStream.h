#pragma once

#include "host/app/app_global.h"
#include "platform/zix/IStream.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>

// The host's project stream over bytes in memory, counted like every object
// the host hands to the component (a posted load holds a reference). Reads
// give what is left, with the count done; a write that would grow the bytes
// past the limit fails with nothing written.
class HOSTAPP_EXPORT CMemoryStream final : public IStream {
public:
    // One reference for the caller; the name is what Stat tells.
    static CMemoryStream* create(const QByteArray& bytes = {}, qsizetype limit = kDefaultLimit,
                                 const QString& name = QString());

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Read(void* buffer, ULONG count, ULONG* done) override;
    HRESULT Write(const void* buffer, ULONG count, ULONG* done) override;
    HRESULT Stat(STATSTG* stat) override;

    QByteArray bytes() const;

    // What a project may hold: the state's largest size and its framing.
    static constexpr qsizetype kDefaultLimit = 0x1000000 + 64;

private:
    CMemoryStream(const QByteArray& bytes, qsizetype limit, const QString& name);
    ~CMemoryStream() = default;

    std::atomic<int32_t> m_count{1};
    mutable QMutex m_lock;
    QByteArray m_bytes;
    qsizetype m_position = 0;
    const qsizetype m_limit;
    const QString m_name;
};
