#pragma once

#include "platform/zix/IMPClientProgressHandler.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <vector>

// The host's progress display, for tests: records every call with the
// calling thread. Safe to call from any thread.
class ProgressRecorder : public IMPClientProgressHandler {
public:
    struct Progress {
        int32_t value;
        int32_t maximum;
        QString text; // null when the call gave none
        QThread* thread;
    };
    struct Error {
        HRESULT code;
        QThread* thread;
    };

    HRESULT MPReportProgress(int32_t reserved, int32_t value, int32_t maximum, const unsigned short* text) override;
    HRESULT MPReportError(int32_t reserved, HRESULT code) override;

    std::vector<Progress> progress() const;
    std::vector<Error> errors() const;
    std::vector<int> values() const;
    // The text units of the last progress call, its terminating 0 included.
    std::vector<unsigned short> lastRawText() const;

private:
    mutable QMutex m_lock;
    std::vector<Progress> m_progress;
    std::vector<Error> m_errors;
    std::vector<unsigned short> m_lastRaw;
};
