#pragma once

#include "platform/coremidi/CoreMIDI.h"
#include "platform/coremidi/coremidi_global.h"

#include <string>

// The name an endpoint goes by: its name property as UTF-8, empty when it
// has none. Ours, not a CoreMIDI call: the one rule by which the host kit and
// the simulated device name ports.
COREMIDI_EXPORT std::string endpointName(MIDIEndpointRef endpoint);
