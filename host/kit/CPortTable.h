#pragma once

#include "host/kit/kit_global.h"
#include "platform/coremidi/CoreMIDI.h"
#include "platform/zix/ZixResult.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QUuid>

#include <optional>

struct TMIDIPortList;

// One MIDI port as the host offers it: inputs are the sources of the MIDI
// services, outputs their destinations.
struct CHostPort {
    int number = 0;
    QUuid id;
    QString name;
    MIDIEndpointRef endpoint = 0;
    bool output = false;
};

// The host's ports. An identifier is derived from the port's direction and
// name, so a project selects the same port in the next run; a port number
// is given on first sight of an identifier and kept while the process runs.
// Safe from any thread.
class KIT_EXPORT CPortTable {
public:
    // The n-th port of the same direction and name gets its own identifier.
    static QUuid identifierFor(bool output, const QString& name, int occurrence = 1);

    // Reads the endpoints again; true when the list changed.
    bool refresh();

    QList<CHostPort> ports(bool output) const;
    std::optional<CHostPort> byNumber(int number) const;
    std::optional<CHostPort> byId(const QUuid& id) const;

    // Fills an empty table with malloc'ed entries and names.
    HRESULT fill(bool output, TMIDIPortList* table) const;

private:
    QList<CHostPort> scan(bool output);

    mutable QMutex m_lock;
    QList<CHostPort> m_ports[2];
    QMap<QUuid, int> m_numbers;
    int m_nextNumber = 1;
};
