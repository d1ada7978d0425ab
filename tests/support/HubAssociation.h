#pragma once

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "tests/support/FakePrefs.h"

class TMIDIProxyInOut;

// What the memory interface's association of the device port (index 0) does
// to the hub: the port, the device number and channel from the preferences,
// and the preset-loaded flag back into them.
inline void associateHub(CPrmCtrl& hub, TMIDIProxyInOut* proxy, IPrefsQuery& prefs)
{
    hub.SetMIDI(proxy, 0);
    hub.SetDeviceNumber(static_cast<unsigned char>(prefs.getProperty(FakePrefs::kDeviceNumber).toInt()));
    hub.SetMidiCh(static_cast<unsigned char>(prefs.getProperty(FakePrefs::kMidiChannel).toInt()));
    prefs.setProperty(FakePrefs::kPresetLoaded, hub.GetPresetDataLoaded());
}

// The same association as the memory interface makes it on the facade: the
// port, the device number and the preset flag on both hub slots, and the
// channel of preference 519 through the facade.
inline void associateFacade(CSynthMemory& facade, TMIDIProxyInOut* proxy, IPrefsQuery& prefs)
{
    for (CPrmCtrl* hub : {facade.GetMainPrmCtrl(), facade.GetLibraryPrmCtrl()}) {
        if (!hub)
            continue;
        hub->SetMIDI(proxy, 0);
        hub->SetDeviceNumber(static_cast<unsigned char>(prefs.getProperty(FakePrefs::kDeviceNumber).toInt()));
    }
    if (facade.GetMainPrmCtrl())
        prefs.setProperty(FakePrefs::kPresetLoaded, facade.GetMainPrmCtrl()->GetPresetDataLoaded());
    facade.SetMidiCh(prefs.getProperty(FakePrefs::kMidiChannel).toInt());
}
