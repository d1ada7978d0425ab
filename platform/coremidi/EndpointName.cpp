/*
 * Copies an endpoint's name property into a std::string and frees the C text; a failed query gives
 * an empty name.
 */
#include "platform/coremidi/EndpointName.h"

#include <cstdlib>

std::string endpointName(MIDIEndpointRef endpoint)
{
    char* text = nullptr;
    if (MIDIObjectGetStringProperty(endpoint, kMIDIPropertyName, &text) != noErr || !text)
        return {};
    std::string name = text;
    std::free(text);
    return name;
}
