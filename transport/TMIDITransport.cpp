#include "transport/TMIDITransport.h"

#include "transport/TMIDIEventPushThread.h"
#include "utilities/SystemUtilities.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

const QString kIdSeparator = QStringLiteral("<;>");

int numberBeforeSemicolon(const QString& entry)
{
    return entry.section(QLatin1Char(';'), 0, 0).toInt(nullptr, 10);
}

// Texts compare as text, except that the port number ends at its semicolon:
// so "1;A" comes before "10;C", which comes before "2;B".
bool byPortNumberText(const QString& left, const QString& right)
{
    const QStringView a(left), b(right);
    const qsizetype splitA = left.indexOf(QLatin1Char(';')), splitB = right.indexOf(QLatin1Char(';'));
    const QStringView numberA = splitA < 0 ? a : a.left(splitA), numberB = splitB < 0 ? b : b.left(splitB);
    const int byNumber = numberA.compare(numberB);
    if (byNumber != 0)
        return byNumber < 0;
    return a.mid(numberA.size()).compare(b.mid(numberB.size())) < 0;
}

bool isChannelStatus(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xEF;
}

// Clock, active sensing and the other real-time bytes may arrive anywhere,
// even inside a system-exclusive message, and are never part of it.
bool isRealTime(unsigned char byte)
{
    return byte >= 0xF8;
}

// The bytes from the cursor that belong to one system-exclusive message:
// up to and including its F7, and never past a real-time byte or a new F0.
int sysexRun(const unsigned char* bytes, int count)
{
    int run = 1;
    while (run < count && bytes[run - 1] != 0xF7 && !isRealTime(bytes[run]) && bytes[run] != 0xF0)
        ++run;
    return run;
}

} // namespace

TMIDITransport::TMIDITransport(IMIDIPortAccessor* accessor) : m_accessor(accessor)
{
}

TMIDITransport::~TMIDITransport()
{
    // Its lock also waits for a read() still running in the input thread.
    stopPusherThread();
}

void TMIDITransport::MIDIPorts(IMIDIPortAccessor* accessor, bool output, void* list)
{
    auto* portList = static_cast<TMIDIPortList*>(list);
    if (!accessor || !portList || portList->entries)
        return;
    const int count = accessor->numberOfPlugs(output);
    portList->count = count;
    if (count <= 0)
        return;
    // Zeroed, so entries the map cannot fill still free cleanly.
    portList->entries = static_cast<TMIDIPortEntry*>(std::calloc(size_t(count), sizeof(TMIDIPortEntry)));
    if (!portList->entries) {
        portList->count = 0;
        return;
    }
    for (int n = 0; n < count; ++n)
        new (&portList->entries[n]) TMIDIPortEntry{0, QUuid(), nullptr};

    QStringList texts;
    const QMap<QUuid, QString> plugs = accessor->plugs(output);
    for (auto it = plugs.cbegin(); it != plugs.cend(); ++it)
        texts.append(it.value() + kIdSeparator + it.key().toString());
    std::sort(texts.begin(), texts.end(), byPortNumberText);
    for (int n = 0; n < count && n < texts.size(); ++n) {
        const QString& text = texts.at(n);
        const qsizetype split = text.lastIndexOf(kIdSeparator);
        const QString entry = text.left(split);
        TMIDIPortEntry& port = portList->entries[n];
        port.id = QUuid::fromString(QStringView(text).mid(split + kIdSeparator.size()));
        port.name = CreateOLEString(entry.section(QLatin1Char(';'), 1, 1));
        port.portNumber = numberBeforeSemicolon(entry);
    }
}

int TMIDITransport::AddRef()
{
    return ++m_refCount;
}

int TMIDITransport::Release()
{
    const int count = --m_refCount;
    if (count == 0) {
        m_closing = 1;
        delete this;
    }
    return count;
}

void TMIDITransport::registerMIDIobserver(TMIDIReaderRefConInterface* observer)
{
    QMutexLocker lock(&m_observerLock);
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

QList<TMIDIReaderRefConInterface*> TMIDITransport::observers() const
{
    QMutexLocker lock(&m_observerLock);
    return m_observers;
}

void TMIDITransport::doEvent(TMIDIEvent& message)
{
    for (TMIDIReaderRefConInterface* observer : observers())
        observer->read(int(message.size()), message.constData(), true, false);
}

int TMIDITransport::read(int length, const void* data, bool pieceMode, bool)
{
    QMutexLocker lock(&m_mutex);
    const auto* cursor = static_cast<const unsigned char*>(data);
    int remaining = length;
    while (!m_closing && remaining > 0) {
        // Everything from a channel status byte on is channel messages.
        if (isChannelStatus(*cursor))
            return passOn(cursor, remaining) ? length : remaining;
        if (isRealTime(*cursor)) {
            if (!passOn(cursor, 1))
                return remaining;
            ++cursor;
            --remaining;
            continue;
        }
        if (*cursor == 0xF0) {
            openMessage();
        } else if (!m_pending && !m_skipToNextStart) {
            // In piece mode only F0 opens a message: a continuation without
            // one is dropped with the rest of the buffer.
            if (pieceMode)
                return length;
            m_pending = std::make_unique<TMIDIEvent>();
        }
        const int run = sysexRun(cursor, remaining);
        if (m_pending)
            assemble(cursor, run);
        cursor += run;
        remaining -= run;
    }
    return m_closing ? remaining : length;
}

bool TMIDITransport::passOn(const unsigned char* bytes, int count)
{
    for (TMIDIReaderRefConInterface* observer : observers()) {
        if (m_closing)
            return false;
        observer->read(count, bytes, true, false);
    }
    return true;
}

// A device that never sent its F7 must not corrupt the next message.
void TMIDITransport::openMessage()
{
    if (m_pending)
        qCWarning(transportLog,
                  "Unterminated system-exclusive message of %lld bytes dropped at the next F0",
                  static_cast<long long>(m_pending->size()));
    m_pending = std::make_unique<TMIDIEvent>();
    m_skipToNextStart = false;
}

void TMIDITransport::assemble(const unsigned char* bytes, int count)
{
    if (m_pending->size() + count > kMaxMessageSize) {
        qCWarning(transportLog, "System-exclusive message dropped: longer than %d bytes without F7", kMaxMessageSize);
        m_pending.reset();
        m_skipToNextStart = true;
        return;
    }
    m_pending->append(reinterpret_cast<const char*>(bytes), count);
    if (bytes[count - 1] == 0xF7)
        queue(std::move(m_pending));
}

// Called under m_mutex, which also guards m_pusher.
void TMIDITransport::queue(std::unique_ptr<TMIDIEvent> message)
{
    if (!m_pusher)
        qCWarning(transportLog, "Complete system-exclusive message discarded: no delivery thread runs");
    else if (!m_pusher->push(std::move(message)))
        qCWarning(transportLog, "Complete system-exclusive message discarded: the delivery ring is full");
}

void TMIDITransport::startPusherThread()
{
    QMutexLocker lock(&m_mutex);
    if (m_pusher)
        return;
    m_pusher = std::make_unique<TMIDIEventPushThread>(this);
    m_pusher->start(QThread::TimeCriticalPriority);
}

void TMIDITransport::stopPusherThread()
{
    std::unique_ptr<TMIDIEventPushThread> pusher;
    {
        // From here on the input thread discards what it completes.
        QMutexLocker lock(&m_mutex);
        pusher = std::move(m_pusher);
    }
    // Destroyed, so stopped and waited for, outside the lock: a delivery in
    // progress must not hold up the input thread.
}

int TMIDITransport::getInpDescriptorPort(const QUuid& id) const
{
    return descriptorPort(id, false);
}

int TMIDITransport::getOutDescriptorPort(const QUuid& id) const
{
    return descriptorPort(id, true);
}

int TMIDITransport::descriptorPort(const QUuid& id, bool output) const
{
    if (!m_accessor)
        return 0;
    const QMap<QUuid, QString> ports = m_accessor->plugs(output);
    const auto it = ports.constFind(id);
    return it == ports.cend() ? 0 : numberBeforeSemicolon(*it);
}

QString TMIDITransport::friendlyName(const QUuid& id) const
{
    QString name;
    if (m_accessor) {
        for (bool output : {true, false}) {
            const QMap<QUuid, QString> ports = m_accessor->plugs(output);
            const auto it = ports.constFind(id);
            if (it != ports.cend()) {
                name = it->section(QLatin1Char(';'), 1, 1);
                name.remove(QStringLiteral("<[Inp]>")).remove(QStringLiteral("<[Out]>"));
                break;
            }
        }
    }
    return name.isEmpty() ? id.toString() : name;
}

int TMIDITransport::midi_msg_length(unsigned char status) const
{
    if (status < 0x80)
        return 1;
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 2;
    case 0xF0:
        break;
    default:
        return 3;
    }
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        return 1;
    }
}
