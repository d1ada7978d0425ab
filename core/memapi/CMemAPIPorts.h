#pragma once

#include "core/console_global.h"
#include "memapi/IMemAPI.h"

#include <QVariant>

class IClientServices;
class IPrefsQuery;
class QSettings;
class QUuid;
class TalvoIMemAPI;
class TMIDIProxyInOut;

// MIDI through the port proxies (index 0 the device, 1 the remote surface),
// and the ports, device number and channel taken from the preferences or the
// settings store. Without a model every operation fails.
class CONSOLE_EXPORT CMemAPIPorts {
public:
    explicit CMemAPIPorts(TalvoIMemAPI& api) : m_api(api) {}
    CMemAPIPorts(const CMemAPIPorts&) = delete;
    CMemAPIPorts& operator=(const CMemAPIPorts&) = delete;

    HRESULT associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index, IClientServices* cs);
    TMIDIProxyInOut* ioProxy(int index) const;
    HRESULT writeMIDI(const void* data, int length) const;
    HRESULT readMIDIFromPort(int port, const void* data, int length, bool prependF0, bool channelMessage);
    HRESULT readMIDI(const void* data, int length, bool prependF0, bool channelMessage);
    HRESULT setPortsFromPreferences();
    bool connectedPort(int index, int which) const;
    // The memory model back to its defaults, both proxies associated again.
    void resetSettings();

private:
    void giveHubsPort(TMIDIProxyInOut* proxy, int port) const;
    void giveHubsDeviceNumber(int deviceNumber) const;
    void readPortPreference(QSettings& settings, int id, const char* key) const;
    int readNumberPreference(QSettings& settings, int id, const char* key) const;
    void namePorts(TMIDIProxyInOut* proxy, int inputId, int outputId, int inputNameId, int outputNameId, int index);
    HRESULT routeMIDI(bool fromDevice, bool fromSurface, const void* data, int length, bool prependF0,
                      bool channelMessage);
    void routeRemoteControl(const void* data, int length, bool prependF0);

    TalvoIMemAPI& m_api;
    // The remote control's port proxy; not owned.
    TMIDIProxyInOut* m_remoteProxy = nullptr;
};

// The name of the port with that identifier, as a text variant; null when the
// proxy is no port directory or no port has the identifier.
CONSOLE_EXPORT QVariant FindPortDescriptor(const QUuid& id, bool output, TMIDIProxyInOut* proxy);
