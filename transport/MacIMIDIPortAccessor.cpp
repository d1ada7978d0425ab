/*
 * Supplies the port texts and port counts from which the base class builds its maps, reading both
 * from the platform's MIDI endpoints.
 */
#include "transport/MacIMIDIPortAccessor.h"

#include "platform/coremidi/CoreMIDI.h"

#include <cstdlib>

QString MacIMIDIPortAccessor::identifierForIndex(int index, bool output) const
{
    const MIDIEndpointRef endpoint = output ? MIDIGetDestination(ItemCount(index)) : MIDIGetSource(ItemCount(index));
    if (!endpoint)
        return QString();
    char* name = nullptr;
    QString identifier;
    if (MIDIObjectGetStringProperty(endpoint, kMIDIPropertyName, &name) == noErr && name && *name)
        identifier = QString::fromUtf8(name);
    else
        identifier = QStringLiteral("Port #%1").arg(index + 1);
    std::free(name);
    // The suffix keeps an input and an output of the same name apart in portIdentity(), which
    // searches both maps.
    return identifier + (output ? QStringLiteral("<[Out]>") : QStringLiteral("<[Inp]>"));
}

int MacIMIDIPortAccessor::getNumberOfPlugs(bool output) const
{
    return int(output ? MIDIGetNumberOfDestinations() : MIDIGetNumberOfSources());
}

IMIDIPortAccessor* MIDIPortAccessor(const QString& domain, const QString& product)
{
    auto* accessor = new MacIMIDIPortAccessor(domain, product);
    // Called after construction because it relies on this class's virtual overrides.
    accessor->init();
    return accessor;
}
