#pragma once

#include "transport/TMIDIReaderRefConInterface.h"
#include "transport/transport_global.h"

#include <QUuid>

// A port proxy: one input and one output port of the host, through which the
// memory interface and the core exchange MIDI with the device. Exported so its
// type information is one object in every library: the component cross-casts
// it to its port directory.
class TRANSPORT_EXPORT TMIDIProxyInOut : public TMIDIReaderRefConInterface {
public:
    virtual ~TMIDIProxyInOut() = default;

    // Sends one message to the output port.
    virtual int write(int length, const void* bytes) = 0;
    // Identifier selected for row 0 (input) or 1 (output).
    virtual QUuid portIdentity(int row) const = 0;
    // Selects the pair ids[0] (input) and ids[1] (output) for proxy index.
    virtual int selectPorts(const QUuid* ids, int index) = 0;
    virtual void setReceiveChannelMessages(bool on) = 0;
    virtual bool receiveChannelMessages() const = 0;
};
