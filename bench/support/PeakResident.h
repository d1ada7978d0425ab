#pragma once

#include <QByteArray>
#include <QFile>

#include <malloc.h>

// The growth of the process's resident set over one stretch of work: the
// peak is reset before it (the kernel's clear_refs), freed heap is handed
// back first so it cannot hide the growth, and the peak is read after.
class PeakResident {
public:
    PeakResident()
    {
        malloc_trim(0);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        m_reset = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
        reset.close();
        m_start = Kib("VmRSS:");
    }
    // The peak's growth in bytes; -1 when the peak could not be reset or read.
    double GrowthBytes() const
    {
        const long peak = Kib("VmHWM:");
        return m_reset && peak >= 0 && m_start >= 0 ? double(peak - m_start) * 1024.0 : -1.0;
    }

private:
    static long Kib(const char* field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLong();
        }
        return -1;
    }

    bool m_reset = false;
    long m_start = -1;
};
