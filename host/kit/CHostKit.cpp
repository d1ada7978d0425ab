/*
 * Builds and runs the host around a component: it starts the simulated device, opens MIDI ports,
 * lists them and connects the component. Received packets go from onPackets() through the source's
 * parser and the event codec to the delivery thread, which calls the component's filter. Port
 * changes are found by refreshPorts(), called directly or by the watcher thread, and reach the
 * advised sinks through the host object. start() must succeed before connect(), which needs the
 * output made there.
 */
#include "host/kit/CHostKit.h"

#include "host/device/CDevicePort.h"
#include "host/device/CSimulatedDevice.h"
#include "host/kit/CAsyncOutput.h"
#include "host/kit/CComponentLoader.h"
#include "host/kit/CHostObject.h"
#include "host/kit/CInputDelivery.h"
#include "host/kit/CMIDIParser.h"
#include "host/kit/CMPEventCodec.h"
#include "host/kit/CPortTable.h"
#include "host/kit/CRegistrationTable.h"
#include "host/kit/CStartupClock.h"
#include "platform/zix/IMPEventFilter.h"
#include "platform/zix/IMPInitialise.h"
#include "utilities/EditorSettings.h"

#include <QDir>
#include <QSettings>

#include <atomic>

namespace {

const char* const kClientName = "VORN host";
const QString kDeviceMap = QStringLiteral("Contents/Resources/TALVO-VORN.devmap");

} // namespace

// What the kit keeps per input it listens to. The MIDI services deliver one
// source's packets from one thread at a time, so the parser needs no lock;
// the port number may change with a refresh.
struct CHostKit::SourceInput {
    CHostKit* kit;
    // Written by a refresh and read in the MIDI services' thread, hence atomic.
    std::atomic<int> port;
    CMIDIParser parser{CMPEventCodec::kMaxSysExSize};
};

CHostKit::CHostKit(const QString& bundleFolder)
    : m_bundleFolder(bundleFolder),
      m_ports(std::make_shared<CPortTable>()),
      m_registrations(std::make_shared<CRegistrationTable>()),
      m_delivery(std::make_unique<CInputDelivery>()),
      m_host(new CHostObject(m_ports, m_registrations)),
      m_loader(std::make_unique<CComponentLoader>(bundleFolder))
{
}

CHostKit::~CHostKit()
{
    // What was sent before the host quits reaches the device and its log:
    // the MIDI services deliver from their own thread, and would drop what is
    // still queued once the device's port is gone.
    if (m_device && m_output) {
        // The limit applies to each wait, so quitting can take up to about four seconds. The
        // second wait is skipped when the first one fails.
        constexpr std::chrono::seconds kDrainLimit(2);
        if (m_device->waitReceived(m_output->sentMessages(), kDrainLimit))
            (void)m_device->waitIdle(kDrainLimit);
    }
    // The watcher goes first, since a refresh could otherwise use the input port while the client
    // is being disposed.
    stopWatching();
    // From here on nothing calls the component, and events that still arrive are dropped by
    // post().
    m_delivery->setFilter(nullptr, 0);
    // Disposing waits for a delivery to the input port under way.
    if (m_client)
        MIDIClientDispose(m_client);
    if (m_devicePort)
        m_devicePort->close();
    // Only after the client is disposed, because received() posts to this object from the MIDI
    // services' thread.
    m_delivery.reset();
    if (m_output)
        m_output->Release();
    m_host->Release();
}

bool CHostKit::fail(const QString& reason)
{
    m_error = reason;
    qCWarning(kitLog).noquote() << reason;
    return false;
}

bool CHostKit::start()
{
    m_error.clear();
    // A nonzero client marks a finished start, so a second call changes nothing. After a failed
    // openPorts() it is 0 again and start() can be retried.
    if (m_client)
        return true;
    // The device's ports are opened before refreshPorts() reads the list, so the first list can
    // already contain them.
    if (!openDevice())
        return false;
    CStartupClock::mark("simulated device started");
    if (!openPorts())
        return false;
    refreshPorts();
    applyFirstRunDefault(*NS_Utilities::editorSettings());
    CStartupClock::mark("host ports opened");
    return true;
}

bool CHostKit::openDevice()
{
    // Set only when both device and ports came up; a retry after a failure in openPorts() keeps
    // the running device.
    if (m_devicePort)
        return true;
    QString why;
    m_device = CSimulatedDevice::create(QDir(m_bundleFolder).filePath(kDeviceMap), &why);
    if (!m_device)
        return fail(QStringLiteral("The simulated device cannot start: %1").arg(why));
    auto port = std::make_unique<CDevicePort>(*m_device);
    if (!port->open())
        return fail(QStringLiteral("The simulated device's ports could not be made"));
    m_devicePort = std::move(port);
    return true;
}

bool CHostKit::openPorts()
{
    if (MIDIClientCreate(kClientName, &m_client) != noErr
        || MIDIInputPortCreate(m_client, "VORN host in", &CHostKit::onPackets, this, &m_inputPort) != noErr
        || MIDIOutputPortCreate(m_client, "VORN host out", &m_outputPort) != noErr) {
        // Disposing a client also disposes its ports, so the port fields only need zeroing. The
        // exchange clears m_client, which keeps the destructor from disposing it again.
        if (m_client)
            MIDIClientDispose(std::exchange(m_client, 0));
        m_inputPort = m_outputPort = 0;
        return fail(QStringLiteral("The host's MIDI ports could not be made"));
    }
    // Made last, so a non-null m_output means that all ports are open; connect() relies on this.
    m_output = new CAsyncOutput(m_ports, m_outputPort);
    return true;
}

int CHostKit::sentMessages() const
{
    return m_output ? m_output->sentMessages() : 0;
}

IMPAsyncOutput* CHostKit::output() const
{
    return m_output;
}

IMPInitialise* CHostKit::createComponent()
{
    IMPInitialise* component = m_loader->createComponent();
    // Copied on success too, when it is empty, so a kit error from an earlier call disappears.
    m_error = m_loader->errorString();
    return component;
}

IPropertyPage* CHostKit::createPage()
{
    IPropertyPage* page = m_loader->createPage();
    m_error = m_loader->errorString();
    return page;
}

HRESULT CHostKit::connect(IMPInitialise* component)
{
    if (!component || !m_output)
        return E_INVALIDARG;
    IMPEventFilter* filter = nullptr;
    if (FAILED(component->QueryInterface(IMPEventFilterUUIDBytes, reinterpret_cast<LPVOID*>(&filter))))
        filter = nullptr;
    // Listening before the connection, so no answer to a request the
    // component sends while it connects is lost.
    ULONG flags = kMPQueueClientFreesBuffers;
    m_delivery->setFilter(filter, flags);
    const HRESULT result = component->MPConnect(m_host->unknown(), m_output, kMPInitialiseNormal, 0, &flags);
    // MPConnect may have changed flags. Only the bit about who frees buffers is passed on, and a
    // failed connection detaches the filter again.
    m_delivery->setFilter(SUCCEEDED(result) ? filter : nullptr, flags & kMPQueueClientFreesBuffers);
    // setFilter() took its own reference, so the one from QueryInterface is given back here.
    if (filter)
        filter->Release();
    return result;
}

HRESULT CHostKit::disconnect(IMPInitialise* component)
{
    if (!component)
        return E_INVALIDARG;
    // Waits for a running MPOnEvents to return, so disconnect() must not be called from inside
    // one: it would wait for itself.
    m_delivery->setFilter(nullptr, 0);
    return component->MPDisconnect();
}

bool CHostKit::refreshPorts()
{
    bool changed = false;
    {
        // The watcher and other callers may refresh at the same time; the lock keeps the table
        // update and the matching change of m_sources together.
        QMutexLocker locker(&m_refreshLock);
        changed = m_ports->refresh();
        listenToSources();
    }
    // The lock is released by now, so a sink may call refreshPorts() from its notification without
    // deadlock.
    if (changed)
        m_host->notifyPortsChanged();
    return changed;
}

void CHostKit::listenToSources()
{
    if (!m_inputPort)
        return;
    for (const CHostPort& input : m_ports->ports(false)) {
        auto known = m_sources.find(input.endpoint);
        if (known != m_sources.end()) {
            // A known endpoint keeps its connection and its parser state; only the number stamped
            // on its later events is updated.
            known->second->port = input.number;
            continue;
        }
        auto source = std::make_unique<SourceInput>();
        source->kit = this;
        source->port = input.number;
        // The services keep this raw pointer and hand it back with packets, perhaps before the map
        // holds the entry. Moving the unique_ptr leaves the address unchanged. If connecting
        // fails, nothing is stored and the next refresh tries again.
        if (MIDIPortConnectSource(m_inputPort, input.endpoint, source.get()) != noErr) {
            qCWarning(kitLog).noquote() << "The host cannot listen to" << input.name;
            continue;
        }
        m_sources.emplace(input.endpoint, std::move(source));
    }
}

// In a thread of the MIDI services.
void CHostKit::onPackets(const MIDIPacketList* list, void*, void* connRefCon)
{
    auto* source = static_cast<SourceInput*>(connRefCon);
    if (!source)
        return;
    const MIDIPacket* packet = &list->packet[0];
    // Packets vary in length, so MIDIPacketNext finds the next one; indexing the array would not.
    for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet))
        source->kit->received(*packet, *source);
}

void CHostKit::received(const MIDIPacket& packet, SourceInput& source)
{
    source.parser.feed(packet.data, packet.length, [&](const QByteArray& message) {
        tagMPEVENT event;
        if (!CMPEventCodec::eventOf(message, source.port, event))
            return;
        // Messages parsed from one packet share its time stamp. post() then takes over the event's
        // buffer.
        event.time = packet.timeStamp;
        m_delivery->post(event);
    });
}

void CHostKit::watchPorts(std::chrono::milliseconds interval)
{
    // Ends an earlier watcher first: assigning to a std::thread that is still joinable terminates
    // the program. With that thread joined, the flag can be reset without the lock.
    stopWatching();
    m_watchStopping = false;
    m_watcher = std::thread([this, interval] {
        std::unique_lock<std::mutex> lock(m_watchLock);
        // wait_for returns the predicate's value: false after a full interval, which runs a
        // refresh, and true on stopping, which ends the loop. The first refresh therefore comes
        // one interval after the start.
        while (!m_watchWake.wait_for(lock, interval, [this] { return m_watchStopping; })) {
            // Unlocked during the refresh, so stopWatching() can set its flag without waiting for
            // the refresh and its notifications.
            lock.unlock();
            refreshPorts();
            lock.lock();
        }
    });
}

void CHostKit::stopWatching()
{
    {
        std::lock_guard<std::mutex> lock(m_watchLock);
        // Set under the lock, so the change cannot fall between the watcher's check and its sleep
        // and be missed.
        m_watchStopping = true;
    }
    m_watchWake.notify_all();
    // Must not run on the watcher thread, which also carries sink notifications, because a thread
    // cannot join itself.
    if (m_watcher.joinable())
        m_watcher.join();
}

QUuid CHostKit::deviceInputId()
{
    // Built from direction and port name alone, so the id is available before start().
    return CPortTable::identifierFor(false, QLatin1String(CDevicePort::kPortName));
}

QUuid CHostKit::deviceOutputId()
{
    return CPortTable::identifierFor(true, QLatin1String(CDevicePort::kPortName));
}

bool CHostKit::applyFirstRunDefault(QSettings& settings)
{
    namespace Keys = NS_Utilities::EditorSettingsKeys;
    const QString in = QLatin1String(Keys::kInGuid), out = QLatin1String(Keys::kOutGuid);
    // One filled value is enough to count as a choice: with the input empty and the output set,
    // neither is touched.
    if (!settings.value(in).toString().isEmpty() || !settings.value(out).toString().isEmpty())
        return false;
    settings.setValue(in, deviceInputId().toString());
    settings.setValue(out, deviceOutputId().toString());
    // The names go with them, where no name was kept.
    for (const char* key : {Keys::kInPort, Keys::kOutPort})
        if (settings.value(QLatin1String(key)).toString().isEmpty())
            settings.setValue(QLatin1String(key), QLatin1String(CDevicePort::kPortName));
    settings.sync();
    return true;
}
