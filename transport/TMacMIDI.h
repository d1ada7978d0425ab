#pragma once

#include "platform/coremidi/CoreMIDI.h"
#include "transport/TMIDITransport.h"
#include "transport/transport_global.h"

// The platform half of the transport: a MIDI client with one input port and
// one output port, each bound to the platform endpoint of a 1-based port
// number. Open, close and send run in the owner's thread.
class TMacMIDI : public TMIDITransport {
public:
    explicit TMacMIDI(IMIDIPortAccessor* accessor);
    ~TMacMIDI() override;

    int numberOfInputs() const override;
    int numberOfOutputs() const override;
    QUuid getInpPortDescriptor(int port) const override;
    QUuid getOutPortDescriptor(int port) const override;
    int openInput(int port) override;
    int closeInput() override;
    int openOutput(int port) override;
    int closeOutput() override;
    // False for a message that does not fit in one packet: it is never sent cut.
    bool outputData(int length, const void* data) override;

private:
    struct Record {
        MIDIClientRef client;
        MIDIPortRef outputPort;
        MIDIEndpointRef destination;
        MIDIPortRef inputPort;
        MIDIEndpointRef source;
    };

    static void readCallback(const MIDIPacketList* list, void* readProcRefCon, void* srcConnRefCon);
    QUuid descriptor(int port, bool output) const;

    Record m_record{};
};

// A new transport over the platform's ports (count 1; end it with Release).
TRANSPORT_EXPORT TMIDITransport* MIDITransportInstance(IMIDIPortAccessor* accessor);
