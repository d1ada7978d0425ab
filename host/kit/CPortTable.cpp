/*
 * Keeps a snapshot of the system's MIDI endpoints, one list per direction: m_ports[0] holds
 * inputs, m_ports[1] outputs. refresh rebuilds both lists through scan, and the lookups and fill
 * answer from the last snapshot, so there are no ports before the first refresh. m_lock guards the
 * lists and the number map; scan expects it to be held, while the public readers take it
 * themselves.
 */
#include "host/kit/CPortTable.h"

#include "platform/coremidi/EndpointName.h"
#include "transport/TMIDITransport.h"
#include "utilities/SystemUtilities.h"

#include <cstdlib>
#include <new>

namespace {

// The name space of port identifiers; never change it, or saved projects
// lose their ports.
const QUuid kPortNamespace(0x5c1e2f04, 0x7a3b, 0x4d8e, 0x9f, 0x61, 0x2b, 0x0c, 0x7d, 0x94, 0xe3, 0x58);

void freeEntries(TMIDIPortEntry* entries, int count)
{
    for (int i = 0; i < count; ++i)
        std::free(entries[i].name);
    std::free(entries);
}

// Position counts too: the same ports in another order are a change. Numbers are not compared,
// since each follows from the id.
bool samePorts(const QList<CHostPort>& a, const QList<CHostPort>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].endpoint != b[i].endpoint || a[i].name != b[i].name)
            return false;
    return true;
}

} // namespace

QUuid CPortTable::identifierFor(bool output, const QString& name, int occurrence)
{
    QString key = (output ? QStringLiteral("out:") : QStringLiteral("in:")) + name;
    // The first port keeps the plain name: two inputs called Piano use the keys in:Piano and
    // in:Piano#2. Another key format would change the identifiers.
    if (occurrence > 1)
        key += QStringLiteral("#%1").arg(occurrence);
    return QUuid::createUuidV5(kPortNamespace, key);
}

QList<CHostPort> CPortTable::scan(bool output)
{
    QList<CHostPort> found;
    QMap<QString, int> occurrences;
    const ItemCount count = output ? MIDIGetNumberOfDestinations() : MIDIGetNumberOfSources();
    for (ItemCount i = 0; i < count; ++i) {
        CHostPort port;
        port.endpoint = output ? MIDIGetDestination(i) : MIDIGetSource(i);
        if (!port.endpoint)
            continue;
        port.name = QString::fromStdString(endpointName(port.endpoint));
        port.output = output;
        port.id = identifierFor(output, port.name, ++occurrences[port.name]);
        // Entries are not removed from m_numbers, so a port that goes away and returns gets its
        // old number back.
        auto number = m_numbers.constFind(port.id);
        if (number == m_numbers.cend())
            number = m_numbers.insert(port.id, m_nextNumber++);
        port.number = *number;
        found.append(port);
    }
    return found;
}

bool CPortTable::refresh()
{
    QMutexLocker locker(&m_lock);
    bool changed = false;
    for (bool output : {false, true}) {
        QList<CHostPort> now = scan(output);
        // The comparison must come before the move. Once changed is true it is skipped, but the
        // list is still replaced.
        changed = changed || !samePorts(now, m_ports[output]);
        m_ports[output] = std::move(now);
    }
    return changed;
}

QList<CHostPort> CPortTable::ports(bool output) const
{
    QMutexLocker locker(&m_lock);
    return m_ports[output];
}

std::optional<CHostPort> CPortTable::byNumber(int number) const
{
    QMutexLocker locker(&m_lock);
    for (const auto& list : m_ports)
        for (const CHostPort& port : list)
            if (port.number == number)
                return port;
    return std::nullopt;
}

std::optional<CHostPort> CPortTable::byId(const QUuid& id) const
{
    QMutexLocker locker(&m_lock);
    for (const auto& list : m_ports)
        for (const CHostPort& port : list)
            if (port.id == id)
                return port;
    return std::nullopt;
}

HRESULT CPortTable::fill(bool output, TMIDIPortList* table) const
{
    // A table that holds entries is the caller's to free first.
    if (!table || table->entries)
        return E_INVALIDARG;
    table->count = 0;
    // ports() takes the lock and returns a copy, so the entries are built without holding it.
    const QList<CHostPort> list = ports(output);
    if (list.isEmpty())
        return S_OK;
    auto* entries = static_cast<TMIDIPortEntry*>(std::calloc(size_t(list.size()), sizeof(TMIDIPortEntry)));
    if (!entries)
        return E_OUTOFMEMORY;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The calloc'ed memory holds no constructed entries yet, so each is built in place.
        new (&entries[i]) TMIDIPortEntry{list[i].number, list[i].id, CreateOLEString(list[i].name)};
        if (!entries[i].name) {
            // Only the entries before i own a name; the caller's table stays empty with count 0.
            freeEntries(entries, int(i));
            return E_OUTOFMEMORY;
        }
    }
    table->entries = entries;
    table->count = int(list.size());
    return S_OK;
}
