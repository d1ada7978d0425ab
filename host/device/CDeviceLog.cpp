/*
 * Writes one text line for each message a device reports through its log observer. Once attach has
 * been called, the device's entries reach write, which has line format them and sends the same
 * bytes to a stream, an echo stream and a file, whichever are set. Each output is flushed after
 * the line, so it can be followed while the device runs.
 */
#include "host/device/CDeviceLog.h"

#include "host/device/CSimulatedDevice.h"

namespace {

QString verdictWord(DeviceVerdict::Kind kind)
{
    switch (kind) {
    case DeviceVerdict::Accepted:
        return QStringLiteral("accepted");
    case DeviceVerdict::Ignored:
        return QStringLiteral("ignored");
    case DeviceVerdict::Rejected:
        return QStringLiteral("rejected");
    }
    return {};
}

void put(FILE* stream, const QByteArray& text)
{
    std::fputs(text.constData(), stream);
    std::fflush(stream);
}

} // namespace

CDeviceLog::CDeviceLog()
{
    // The times in the log count from the construction of this object, not from open or attach.
    m_clock.start();
}

CDeviceLog::~CDeviceLog() = default;

bool CDeviceLog::open(const QString& path, QString* error)
{
    if (path == QLatin1String(kStandardError)) {
        // The file stays closed on this path, so write skips it.
        m_stream = stderr;
        return true;
    }
    m_file.setFileName(path);
    if (m_file.open(QIODevice::Append | QIODevice::Text))
        return true;
    if (error)
        *error = QStringLiteral("The device log %1 cannot be opened: %2").arg(path, m_file.errorString());
    return false;
}

void CDeviceLog::attach(CSimulatedDevice& device)
{
    // The observer captures this object by address.
    device.setLogObserver([this](const DeviceLogEntry& entry) { write(entry); });
}

// Called under the device's lock, so lines never interleave.
void CDeviceLog::write(const DeviceLogEntry& entry)
{
    const QByteArray text = line(entry, m_clock.elapsed()).toLatin1() + '\n';
    for (FILE* stream : {m_stream, m_echo})
        if (stream)
            put(stream, text);
    if (m_file.isOpen()) {
        m_file.write(text);
        m_file.flush();
    }
}

// Replies carry what they hold, when anything is known of it, instead of a
// verdict.
QString CDeviceLog::line(const DeviceLogEntry& entry, qint64 milliseconds)
{
    const bool in = entry.direction == DeviceLogEntry::In;
    QString text = QStringLiteral("%1 ms  %2  %3")
                       .arg(milliseconds, 8)
                       .arg(in ? QStringLiteral("in ") : QStringLiteral("out"),
                            QString::fromLatin1(entry.bytes.toHex(' ').toUpper()));
    // An incoming line shows its verdict word even when the text is empty; an outgoing one gets a
    // suffix just when there is text.
    const QString verdict = in ? verdictWord(entry.verdict.kind) + QStringLiteral(": ") : QString();
    if (!verdict.isEmpty() || !entry.verdict.text.isEmpty())
        text += QStringLiteral("  ") + verdict + entry.verdict.text;
    return text;
}
