#pragma once

#include "transport/IMIDIPortAccessor.h"

// A port directory with fixed maps, as a host's MIDI bridge presents its ports.
class MapPortAccessor : public IMIDIPortAccessor {
public:
    void Release() override {}
    QUuid portIdentity(const QString&, bool) override { return QUuid(); }
    QString portName(const QUuid&) override { return QString(); }
    int numberOfPlugs(bool output) override
    {
        const int reported = output ? reportedOutputs : reportedInputs;
        return reported >= 0 ? reported : int(plugs(output).size());
    }
    const QMap<QUuid, QString> plugs(bool output) override { return output ? outputs : inputs; }

    QMap<QUuid, QString> inputs;
    QMap<QUuid, QString> outputs;
    // A count that disagrees with the map, where a test asks for one.
    int reportedInputs = -1;
    int reportedOutputs = -1;
};
