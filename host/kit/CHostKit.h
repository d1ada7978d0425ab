#pragma once

#include "host/kit/kit_global.h"
#include "platform/coremidi/CoreMIDI.h"
#include "platform/zix/ZixResult.h"

#include <QMutex>
#include <QString>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class CAsyncOutput;
class CComponentLoader;
class CDevicePort;
class CHostObject;
class CInputDelivery;
class CPortTable;
class CRegistrationTable;
class CSimulatedDevice;
class IMPAsyncOutput;
class IMPInitialise;
class IPropertyPage;
class QSettings;

// Our side of the host contract, for the host program and the tests: the
// component loaded from a bundle, the host object and output it connects
// to, the delivery of received MIDI, the simulated device on its in-process
// ports beside the machine's sequencer ports, and the first-run choice of
// ports. A QApplication must exist before the component is made.
class KIT_EXPORT CHostKit {
public:
    explicit CHostKit(const QString& bundleFolder);
    ~CHostKit();
    CHostKit(const CHostKit&) = delete;
    CHostKit& operator=(const CHostKit&) = delete;

    // Starts the simulated device, opens the kit's MIDI ports, reads the
    // port list and, on a first run, makes the device the editor's choice of
    // ports (NS_Utilities::editorSettings()); false with the reason in
    // errorString().
    bool start();
    QString errorString() const { return m_error; }

    // A new component with one reference for the caller, or null with the
    // reason in errorString().
    IMPInitialise* createComponent();
    // A new property page of the component library, or null with the reason
    // in errorString().
    IPropertyPage* createPage();
    // Connects the component to the host object and output; received MIDI
    // flows to its event filter with the status flags it kept.
    HRESULT connect(IMPInitialise* component);
    // Stops the delivery to the component, then disconnects it.
    HRESULT disconnect(IMPInitialise* component);

    // Any thread: reads the ports again, listens to new inputs and, when the
    // list changed, tells the advised sinks in the calling thread.
    bool refreshPorts();
    // Refreshes the ports every interval on a thread of the kit, so ports
    // that come and go on the sequencer reach the component.
    void watchPorts(std::chrono::milliseconds interval);
    // Waits for a refresh under way to end; none follows.
    void stopWatching();

    CHostObject* hostObject() const { return m_host; }
    IMPAsyncOutput* output() const;
    // Messages the host's output handed to the MIDI services so far.
    int sentMessages() const;
    CPortTable& ports() const { return *m_ports; }
    CRegistrationTable& registrations() const { return *m_registrations; }
    CInputDelivery& delivery() const { return *m_delivery; }
    CSimulatedDevice* device() const { return m_device.get(); }

    // The simulated device's ports as the host lists them.
    static QUuid deviceInputId();
    static QUuid deviceOutputId();
    // On a first run ("InGuid" and "OutGuid" both empty) the simulated
    // device's ports become the editor's; an existing choice is never
    // overwritten. True when it wrote.
    static bool applyFirstRunDefault(QSettings& settings);

private:
    struct SourceInput;

    bool fail(const QString& reason);
    bool openDevice();
    bool openPorts();
    void listenToSources();
    static void onPackets(const MIDIPacketList* list, void* refCon, void* connRefCon);
    void received(const MIDIPacket& packet, SourceInput& source);

    const QString m_bundleFolder;
    QString m_error;
    std::shared_ptr<CPortTable> m_ports;
    std::shared_ptr<CRegistrationTable> m_registrations;
    std::unique_ptr<CInputDelivery> m_delivery;
    CHostObject* m_host = nullptr;
    CAsyncOutput* m_output = nullptr;
    std::unique_ptr<CComponentLoader> m_loader;
    std::unique_ptr<CSimulatedDevice> m_device;
    std::unique_ptr<CDevicePort> m_devicePort;

    MIDIClientRef m_client = 0;
    MIDIPortRef m_inputPort = 0;
    MIDIPortRef m_outputPort = 0;
    QMutex m_refreshLock; // one refresh at a time; guards m_sources
    std::map<MIDIEndpointRef, std::unique_ptr<SourceInput>> m_sources;

    std::mutex m_watchLock;
    std::condition_variable m_watchWake;
    bool m_watchStopping = false;
    std::thread m_watcher;
};
