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
    // The voice library's file and whether the library differs from it, kept
    // with the project so that it reopens under the name it had; present only
    // once the library had a file, so projects without one read as before.
    kLibraryFile = 520,
    kLibraryModified = 521,
    // Whether the edit buffer holds changes no voice took, present only once
    // it held some.
    kEditBufferModified = 522,
};

} // namespace NS_Preferences
