#pragma once

#include <QMap>
#include <QString>
#include <QUuid>

// A directory of MIDI ports. Every value of a plugs map reads
// number ";" identifier, the number being the port's 1-based number.
class IMIDIPortAccessor {
public:
    virtual void Release() = 0;
    virtual QUuid portIdentity(const QString& name, bool output) = 0;
    virtual QString portName(const QUuid& id) = 0;
    virtual int numberOfPlugs(bool output) = 0;
    virtual const QMap<QUuid, QString> plugs(bool output) = 0;

protected:
    // Ended with Release, never deleted through this interface.
    ~IMIDIPortAccessor() = default;
};
