#pragma once

#include "tests/support/RecordingProxy.h"
#include "transport/IMIDIPortAccessor.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

// A recording proxy that is also the host's port directory, as the
// component's proxy is: each direction lists the ports a test gives it, and
// the list can change while a dialog is open.
class RecordingPortProxy : public RecordingProxy, public IMIDIPortAccessor {
public:
    struct Port {
        int number;
        QString name; // as the host gives it, tag included
        QUuid id;
    };

    void setPorts(bool output, const QList<Port>& ports);

    void Release() override {}
    QUuid portIdentity(const QString& name, bool output) override;
    QString portName(const QUuid& id) override;
    int numberOfPlugs(bool output) override;
    // Identifier to "number;name", the texts the transport sorts.
    const QMap<QUuid, QString> plugs(bool output) override;

    using RecordingProxy::portIdentity;

private:
    const QList<Port>& ports(bool output) const { return output ? m_outputs : m_inputs; }

    QList<Port> m_inputs;
    QList<Port> m_outputs;
};
