#pragma once

// The numbers of the component's preferences (IPrefsQuery).
namespace NS_Preferences {

enum EPreferenceId : int {
    kDeviceNumber = 0,
    kInputPort = 8,
    kOutputPort = 9,
    kInputPortName = 11,
    kOutputPortName = 12,
    kRemoteInputPort = 512,
    kRemoteOutputPort = 513,
    kRemoteInputPortName = 514,
    kRemoteOutputPortName = 515,
    kTransmitInterval = 516,
    kPresetLoaded = 518,
    kMidiChannel = 519,
};

} // namespace NS_Preferences
