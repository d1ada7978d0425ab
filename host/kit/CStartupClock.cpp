/*
 * Times the start of the process as a run of parts that follow one another, kept in a single clock
 * under a lock. begin joins two time sources: the kernel's start time and the boot clock cover the
 * span before main, and the steady clock measures from there. mark adds end times; report turns
 * them into durations and closes the clock.
 */
#include "host/kit/CStartupClock.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

struct Part {
    const char* name;
    double endMs;
};

struct Clock {
    QMutex lock;
    std::chrono::steady_clock::time_point mainEntered;
    // Milliseconds from the process's start until main.
    double beforeMainMs = -1;
    std::vector<Part> parts;
};

Clock& startupClock()
{
    static Clock instance;
    return instance;
}

QByteArray procFile(const char* path)
{
    QFile file{QString::fromLatin1(path)};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kernel's start time of the process, in milliseconds since boot.
double processStartMs()
{
    const QByteArray stat = procFile("/proc/self/stat");
    // The command name in parentheses may hold spaces; the start time is the
    // 20th field after it.
    const qsizetype close = stat.lastIndexOf(')');
    // close + 2 skips the parenthesis and the space after it, so index 0 is the process state.
    const QList<QByteArray> fields = close < 0 ? QList<QByteArray>() : stat.mid(close + 2).split(' ');
    constexpr int kStartTimeField = 19;
    bool ok = false;
    const qulonglong ticks = fields.size() > kStartTimeField ? fields[kStartTimeField].toULongLong(&ok) : 0;
    const long perSecond = sysconf(_SC_CLK_TCK);
    // At 100 ticks per second, 12345 ticks give 123450 ms; -1 means the start time could not be
    // read.
    return ok && perSecond > 0 ? double(ticks) * 1000.0 / double(perSecond) : -1;
}

double bootClockMs()
{
    timespec now{};
    // The boot clock counts time in suspend, as the kernel's start time does, so one can be
    // subtracted from the other.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

} // namespace

void CStartupClock::begin()
{
    Clock& c = startupClock();
    const double started = processStartMs();
    const QMutexLocker locker(&c.lock);
    c.mainEntered = std::chrono::steady_clock::now();
    // An unknown start counts as 0, so the parts are timed from main; a negative value would make
    // mark discard them.
    c.beforeMainMs = started < 0 ? 0 : bootClockMs() - started;
    c.parts.clear();
    c.parts.push_back({"libraries loaded", c.beforeMainMs});
}

void CStartupClock::mark(const char* part)
{
    Clock& c = startupClock();
    const QMutexLocker locker(&c.lock);
    if (c.beforeMainMs < 0)
        return;
    // Read under the lock, so the end times are in the same order as the list.
    const std::chrono::duration<double, std::milli> sinceMain = std::chrono::steady_clock::now() - c.mainEntered;
    // Only the pointer is stored: the text must live until report, as a literal does.
    c.parts.push_back({part, c.beforeMainMs + sinceMain.count()});
}

QStringList CStartupClock::report()
{
    Clock& c = startupClock();
    QStringList lines;
    {
        const QMutexLocker locker(&c.lock);
        double previous = 0;
        for (const Part& part : c.parts) {
            // End times of 120 and 200 print as parts of 120 ms and 80 ms.
            lines << QStringLiteral("start part %1: %2 ms, ended at %3 ms")
                         .arg(QLatin1String(part.name))
                         .arg(qRound64(part.endMs - previous))
                         .arg(qRound64(part.endMs));
            previous = part.endMs;
        }
        c.parts.clear();
        c.beforeMainMs = -1;
    }
    lines << QStringLiteral("peak memory VmHWM: %1 kB").arg(peakMemoryKb());
    return lines;
}

qint64 CStartupClock::peakMemoryKb()
{
    for (const QByteArray& line : procFile("/proc/self/status").split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
