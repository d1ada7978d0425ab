#pragma once

#include "transport/UniIMIDIPortAccessor.h"
#include "transport/transport_global.h"

// The platform's MIDI sources and destinations, listed as inputs and outputs.
class MacIMIDIPortAccessor : public UniIMIDIPortAccessor {
public:
    using UniIMIDIPortAccessor::UniIMIDIPortAccessor;

    QString identifierForIndex(int index, bool output) const override;
    int getNumberOfPlugs(bool output) const override;
};

// A loaded accessor over the platform's ports; the caller ends it with Release.
TRANSPORT_EXPORT IMIDIPortAccessor* MIDIPortAccessor(const QString& domain, const QString& product);
