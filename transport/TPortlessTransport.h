#pragma once

#include "transport/TMIDITransport.h"
#include "transport/transport_global.h"

// The transport's assembly and delivery without a platform port of its own:
// whoever holds it hands it the bytes through read(). It has no ports to
// list, open or send through.
class TRANSPORT_EXPORT TPortlessTransport : public TMIDITransport {
public:
    explicit TPortlessTransport(IMIDIPortAccessor* accessor = nullptr);

    int numberOfInputs() const override;
    int numberOfOutputs() const override;
    QUuid getInpPortDescriptor(int port) const override;
    QUuid getOutPortDescriptor(int port) const override;
    int openInput(int port) override;
    int closeInput() override;
    int openOutput(int port) override;
    int closeOutput() override;
    bool outputData(int length, const void* data) override;
};
