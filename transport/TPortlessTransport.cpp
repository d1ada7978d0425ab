/*
 * Answers port requests with zero, a null identifier or false, leaving only the base class's
 * handling of bytes given to read().
 */
#include "transport/TPortlessTransport.h"

TPortlessTransport::TPortlessTransport(IMIDIPortAccessor* accessor) : TMIDITransport(accessor)
{
}

int TPortlessTransport::numberOfInputs() const
{
    return 0;
}

int TPortlessTransport::numberOfOutputs() const
{
    return 0;
}

QUuid TPortlessTransport::getInpPortDescriptor(int) const
{
    return {};
}

QUuid TPortlessTransport::getOutPortDescriptor(int) const
{
    return {};
}

int TPortlessTransport::openInput(int)
{
    // Unlike a platform transport, this does not start the delivery thread: the holder calls
    // startPusherThread() itself.
    return 0;
}

int TPortlessTransport::closeInput()
{
    return 0;
}

int TPortlessTransport::openOutput(int)
{
    return 0;
}

int TPortlessTransport::closeOutput()
{
    return 0;
}

bool TPortlessTransport::outputData(int, const void*)
{
    return false;
}
