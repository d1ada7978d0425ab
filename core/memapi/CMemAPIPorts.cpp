/*
 * Connects the synth model to two MIDI ports: slot 0 is the device, slot 1 the remote control
 * surface. associate hands a port and the preferences to the model's hubs, and
 * setPortsFromPreferences then fills gaps in the preferences from the stored settings and selects
 * the ports they name. Incoming messages pass through routeMIDI, which sends them to the bulk
 * receiver or the remote control, or drops them. The device proxy and the preferences live in the
 * API object, the remote proxy here, and the calls that use the model first check that there is
 * one.
 */
#include "core/memapi/CMemAPIPorts.h"

#include "core/control/CPrmCtrl.h"
#include "core/control/CSynthMemory.h"
#include "core/memapi/TalvoIMemAPI.h"
#include "core/memapi/TalvoIMemAPIQObject.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TMemApiLocker.h"
#include "transport/IMIDIPortAccessor.h"
#include "transport/TMIDIProxyInOut.h"
#include "transport/TMIDITransport.h"
#include "utilities/EditorSettings.h"

#include <QSettings>
#include <QUuid>

#include <cstdlib>

namespace {

using namespace NS_Preferences;
namespace Keys = NS_Utilities::EditorSettingsKeys;

// The device number and the channel mean 0-15: a higher bit would turn a
// parameter change into another message, or put a status byte inside one.
constexpr int kNibble = 0x0F;

} // namespace

// Gives the name of the port with this id, or a null string when the proxy cannot list ports or
// none matches; namePorts tests for that null. The list and its names are allocated for the
// caller, so both are freed here.
QVariant FindPortDescriptor(const QUuid& id, bool output, TMIDIProxyInOut* proxy)
{
    auto* accessor = dynamic_cast<IMIDIPortAccessor*>(proxy);
    if (!accessor)
        return QVariant(QString());
    TMIDIPortList list{0, nullptr};
    TMIDITransport::MIDIPorts(accessor, output, &list);
    QString name;
    for (int i = 0; i < list.count; ++i) {
        const TMIDIPortEntry& entry = list.entries[i];
        // The null test keeps the first match, while the loop runs on because every entry's name
        // must still be freed.
        if (name.isNull() && entry.id == id && entry.name)
            name = QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.name));
        std::free(entry.name);
    }
    std::free(list.entries);
    return QVariant(name);
}

// Uses m_memory unchecked, so callers must have seen hasModel succeed; the same holds for
// giveHubsDeviceNumber. A hub that is absent is skipped.
void CMemAPIPorts::giveHubsPort(TMIDIProxyInOut* proxy, int port) const
{
    for (CPrmCtrl* hub : {m_api.m_memory->GetMainPrmCtrl(), m_api.m_memory->GetLibraryPrmCtrl()}) {
        if (hub)
            hub->SetMIDI(proxy, port);
    }
}

void CMemAPIPorts::giveHubsDeviceNumber(int deviceNumber) const
{
    for (CPrmCtrl* hub : {m_api.m_memory->GetMainPrmCtrl(), m_api.m_memory->GetLibraryPrmCtrl()}) {
        // Only the low four bits are kept: 17 becomes 1.
        if (hub)
            hub->SetDeviceNumber(static_cast<unsigned char>(deviceNumber & kNibble));
    }
}

HRESULT CMemAPIPorts::associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index, IClientServices* cs)
{
    TMemApiLocker locker(&m_api);
    if (!m_api.hasModel())
        return E_FAIL;
    // A null cs keeps the services already set, which resetSettings relies on.
    if (cs)
        m_api.m_cs = cs;
    // The device slot also loads the device number and MIDI channel into the model, so the
    // preferences should hold them before this call.
    if (index == 0) {
        m_api.m_ioProxy = proxy;
        m_api.m_prefs = prefs;
        giveHubsPort(proxy, 0);
        if (prefs) {
            prefs->setProperty(kPresetLoaded, m_api.m_memory->GetLibraryPrmCtrl()->GetPresetDataLoaded());
            giveHubsDeviceNumber(prefs->getProperty(kDeviceNumber).toInt());
            m_api.m_memory->SetMidiCh(prefs->getProperty(kMidiChannel).toInt() & kNibble);
        }
        if (proxy && m_api.qself())
            m_api.qself()->portConnected();
        return S_OK;
    }
    if (index == 1) {
        // The remote slot's automatic port choice does nothing in this system.
        m_remoteProxy = proxy;
        // The surface is heard through channel messages alone, as routeMIDI drops its other
        // messages, so the proxy has to let them in.
        if (proxy)
            proxy->setReceiveChannelMessages(true);
        // Both slots share this one pointer, so the last association decides, even with null.
        m_api.m_prefs = prefs;
        giveHubsPort(proxy, 1);
        return S_OK;
    }
    return E_INVALIDARG;
}

TMIDIProxyInOut* CMemAPIPorts::ioProxy(int index) const
{
    TMemApiLocker locker(&m_api);
    if (index == 0)
        return m_api.m_ioProxy;
    return index == 1 ? m_remoteProxy : nullptr;
}

// Sends to the device slot only. Without a port or with empty data nothing is sent, and the answer
// is still S_OK.
HRESULT CMemAPIPorts::writeMIDI(const void* data, int length) const
{
    TMemApiLocker locker(&m_api);
    if (!m_api.hasModel())
        return E_FAIL;
    if (m_api.m_ioProxy && data && length > 0)
        m_api.m_ioProxy->write(length, data);
    return S_OK;
}

// The device port's system-exclusive messages go to the bulk receiver, its
// channel messages are dropped; the surface's channel messages go to the
// remote control, its system-exclusive messages are dropped. A message
// without a port may take either road.
HRESULT CMemAPIPorts::routeMIDI(bool fromDevice, bool fromSurface, const void* data, int length, bool prependF0,
                                bool channelMessage)
{
    TMemApiLocker locker(&m_api);
    if (!m_api.hasModel())
        return E_FAIL;
    // With both origins set, as readMIDI does, the kind of message alone picks the road. A channel
    // message from the device matches neither branch and is dropped with S_OK.
    if (fromDevice && !channelMessage)
        m_api.m_memory->parseBulkResponse(data, length, prependF0);
    else if (fromSurface && channelMessage)
        routeRemoteControl(data, length, prependF0);
    return S_OK;
}

// Under the API lock: the parameter the surface changed is marked, announced
// and focused.
void CMemAPIPorts::routeRemoteControl(const void* data, int length, bool prependF0)
{
    // Stays null when the message changes no parameter, and then nothing is marked or announced.
    unsigned char* changed = nullptr;
    m_api.m_memory->parseRemoteControl(data, length, prependF0, &changed);
    if (!changed)
        return;
    const int high = changed[0];
    const int middle = changed[1];
    const int low = changed[2];
    // The bytes arrive as high, middle, low, the model's order. trigerMemAPITask below takes
    // element, param, channel, hence high, low, middle there.
    m_api.m_memory->SetIndParamDirty(
        high, static_cast<unsigned long>(middle), static_cast<unsigned long>(low), m_api.MAPI_smFlags(nullptr));
    m_api.trigerMemAPITask(high, low, middle);
    if (TalvoIMemAPIQObject* document = m_api.qself())
        document->internalRemoteControlFocus(high, middle, low);
}

// Port 0 is the device; every other number counts as the surface.
HRESULT CMemAPIPorts::readMIDIFromPort(int port, const void* data, int length, bool prependF0, bool channelMessage)
{
    return routeMIDI(port == 0, port != 0, data, length, prependF0, channelMessage);
}

HRESULT CMemAPIPorts::readMIDI(const void* data, int length, bool prependF0, bool channelMessage)
{
    return routeMIDI(true, true, data, length, prependF0, channelMessage);
}

// A valid id already in the preferences wins; the stored setting only fills a missing or
// unreadable one.
void CMemAPIPorts::readPortPreference(QSettings& settings, int id, const char* key) const
{
    if (!QUuid::fromString(m_api.m_prefs->getProperty(id).toString()).isNull())
        return;
    const QUuid stored = QUuid::fromString(settings.value(QLatin1String(key), QString()).toString());
    m_api.m_prefs->setProperty(id, stored.toString());
}

// Zero counts as not set: a preference of 3 is returned without a look at the settings, while 0
// with a stored 5 writes 5 back and returns it.
int CMemAPIPorts::readNumberPreference(QSettings& settings, int id, const char* key) const
{
    const int value = m_api.m_prefs->getProperty(id).toInt();
    if (value != 0)
        return value;
    const int stored = settings.value(QLatin1String(key), 0).toInt();
    m_api.m_prefs->setProperty(id, stored);
    return stored;
}

// Expects m_prefs and proxy to be set, and the port ids to be filled in already.
void CMemAPIPorts::namePorts(TMIDIProxyInOut* proxy, int inputId, int outputId, int inputNameId, int outputNameId,
                             int index)
{
    const QUuid ports[2] = {QUuid::fromString(m_api.m_prefs->getProperty(inputId).toString()),
                            QUuid::fromString(m_api.m_prefs->getProperty(outputId).toString())};
    const QVariant inputName = FindPortDescriptor(ports[0], false, proxy);
    const QVariant outputName = FindPortDescriptor(ports[1], true, proxy);
    // A port that is not found at the moment keeps its earlier name in the preferences.
    if (!inputName.toString().isNull())
        m_api.m_prefs->setProperty(inputNameId, inputName);
    if (!outputName.toString().isNull())
        m_api.m_prefs->setProperty(outputNameId, outputName);
    proxy->selectPorts(ports, index);
}

HRESULT CMemAPIPorts::setPortsFromPreferences()
{
    TMemApiLocker locker(&m_api);
    if (!m_api.hasModel())
        return E_FAIL;
    // The preferences come from associate, which must therefore have run first.
    if (!m_api.m_prefs)
        return E_UNEXPECTED;
    const std::unique_ptr<QSettings> settings = NS_Utilities::editorSettings();
    // The gaps are filled before namePorts reads the ids back from the preferences; in the other
    // order it would select ports from empty entries.
    readPortPreference(*settings, kInputPort, Keys::kInGuid);
    readPortPreference(*settings, kOutputPort, Keys::kOutGuid);
    readPortPreference(*settings, kRemoteInputPort, Keys::kInRGuid);
    readPortPreference(*settings, kRemoteOutputPort, Keys::kOutRGuid);
    const int deviceNumber = readNumberPreference(*settings, kDeviceNumber, Keys::kConsoleID);
    readNumberPreference(*settings, kTransmitInterval, Keys::kDumpTransmitInterval);
    readNumberPreference(*settings, kMidiChannel, Keys::kMidiCh);
    if (m_api.m_ioProxy)
        namePorts(m_api.m_ioProxy, kInputPort, kOutputPort, kInputPortName, kOutputPortName, 0);
    if (m_remoteProxy)
        namePorts(m_remoteProxy, kRemoteInputPort, kRemoteOutputPort, kRemoteInputPortName, kRemoteOutputPortName, 1);
    giveHubsDeviceNumber(deviceNumber);
    // Read again from the preferences, which now hold either the user's channel or the stored one.
    m_api.m_memory->SetMidiCh(m_api.m_prefs->getProperty(kMidiChannel).toInt() & kNibble);
    return S_OK;
}

bool CMemAPIPorts::connectedPort(int index, int which) const
{
    TMemApiLocker locker(&m_api);
    if (!m_api.hasModel())
        return false;
    const TMIDIProxyInOut* proxy = m_api.MAPI_ioProxy(index);
    // False for an empty slot as well as for a proxy with no port selected.
    return proxy && !proxy->portIdentity(which).isNull();
}

void CMemAPIPorts::resetSettings()
{
    TMemApiLocker locker(&m_api);
    if (!m_api.hasModel())
        return;
    m_api.m_memory->InitDefaultSettings();
    // After the defaults are restored, associating the same proxies again gives the hubs their
    // ports back and reloads the device number and channel from the preferences.
    m_api.MAPI_associate(m_api.m_ioProxy, m_api.m_prefs, 0, nullptr);
    m_api.MAPI_associate(m_remoteProxy, m_api.m_prefs, 1, nullptr);
}
