/*
 * Every query searches the current lists, so new ports show from the next call on.
 */
#include "tests/support/RecordingPortProxy.h"

void RecordingPortProxy::setPorts(bool output, const QList<Port>& ports)
{
    (output ? m_outputs : m_inputs) = ports;
}

QUuid RecordingPortProxy::portIdentity(const QString& name, bool output)
{
    // The whole name must match; the first of several equal names wins, and no match gives a null
    // identifier.
    for (const Port& port : ports(output))
        if (port.name == name)
            return port.id;
    return {};
}

QString RecordingPortProxy::portName(const QUuid& id)
{
    for (bool output : {false, true})
        for (const Port& port : ports(output))
            if (port.id == id)
                return port.name;
    return {};
}

int RecordingPortProxy::numberOfPlugs(bool output)
{
    return int(ports(output).size());
}

const QMap<QUuid, QString> RecordingPortProxy::plugs(bool output)
{
    QMap<QUuid, QString> texts;
    // Ports sharing an identifier collapse into the last one, though numberOfPlugs counts each.
    for (const Port& port : ports(output))
        texts.insert(port.id, QString::number(port.number) + QLatin1Char(';') + port.name);
    return texts;
}
