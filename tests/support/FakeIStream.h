#pragma once

#include "platform/zix/IStream.h"

#include <QByteArray>
#include <QString>

// The host's project stream over bytes held in memory. Read answers as told:
// success with every byte asked for that is left, success with fewer than
// asked (at most half), or failure with nothing read. Writes append.
class FakeIStream : public IStream {
public:
    enum class Answer { Whole, Short, Failure };

    explicit FakeIStream(const QByteArray& bytes = {}, Answer answer = Answer::Whole);
    virtual ~FakeIStream() = default;

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Read(void* buffer, ULONG count, ULONG* done) override;
    HRESULT Write(const void* buffer, ULONG count, ULONG* done) override;
    // Tells the name when one is set, as the host tells its project's.
    HRESULT Stat(STATSTG* stat) override;

    QString name;

    const QByteArray& bytes() const { return m_bytes; }
    qsizetype position() const { return m_position; }
    int reads() const { return m_reads; }
    ULONG references() const { return m_count; }

private:
    QByteArray m_bytes;
    Answer m_answer;
    qsizetype m_position = 0;
    int m_reads = 0;
    ULONG m_count = 1;
};
