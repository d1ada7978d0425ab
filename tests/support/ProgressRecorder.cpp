/*
 * Each report is stored with its calling thread under one mutex, and the accessors return copies
 * taken under the same mutex, so a test may read while other threads still report.
 */
#include "tests/support/ProgressRecorder.h"

#include <QMutexLocker>

HRESULT ProgressRecorder::MPReportProgress(int32_t /*reserved*/, int32_t value, int32_t maximum,
                                           const unsigned short* text)
{
    QMutexLocker locker(&m_lock);
    // Cleared first, so a call without text leaves no units of the call before.
    m_lastRaw.clear();
    QString recorded;
    if (text) {
        const unsigned short* end = text;
        while (*end)
            ++end;
        // The scan stops on the terminating 0, so end + 1 takes it in: "ab" gives 3 units here but
        // 2 characters in the recorded string.
        m_lastRaw.assign(text, end + 1);
        recorded = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), end - text);
        // Null is kept for calls without text; an empty text must stay distinguishable from it.
        if (recorded.isNull())
            recorded = QLatin1String("");
    }
    m_progress.push_back({value, maximum, recorded, QThread::currentThread()});
    return S_OK;
}

HRESULT ProgressRecorder::MPReportError(int32_t /*reserved*/, HRESULT code)
{
    QMutexLocker locker(&m_lock);
    m_errors.push_back({code, QThread::currentThread()});
    return S_OK;
}

std::vector<ProgressRecorder::Progress> ProgressRecorder::progress() const
{
    QMutexLocker locker(&m_lock);
    return m_progress;
}

std::vector<ProgressRecorder::Error> ProgressRecorder::errors() const
{
    QMutexLocker locker(&m_lock);
    return m_errors;
}

std::vector<int> ProgressRecorder::values() const
{
    QMutexLocker locker(&m_lock);
    std::vector<int> out;
    for (const Progress& p : m_progress)
        out.push_back(p.value);
    return out;
}

std::vector<unsigned short> ProgressRecorder::lastRawText() const
{
    QMutexLocker locker(&m_lock);
    return m_lastRaw;
}
