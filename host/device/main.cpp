// The simulated TALVO-VORN on its own: its virtual ports (and a sequencer
// program's ports, when asked), a log of every message with its verdict,
// and a probe that sends a few messages through the virtual ports itself.
#include "host/device/CDeviceLog.h"
#include "host/device/CDevicePort.h"
#include "host/device/CSimulatedDevice.h"
#include "platform/coremidi/EndpointName.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>
#include <vector>

namespace {

// The values here are the defaults; map and inputBuffer are also handed to the parser as its own
// defaults, so they must be set before parseOptions() runs.
struct Options {
    QString map;
    int device = 0;
    bool pacing = false;
    int replyDelay = 0;
    int inputBuffer = CSimulatedDevice::kDefaultInputBuffer;
    CDeviceFault fault;
    QString log;
    QString connect;
    QStringList send;
    bool quit = false;
};

// Fills out from the command line. On a bad value it returns false with the reason in error, and
// out may be partly filled, so the caller must not go on with it.
bool parseOptions(const QStringList& arguments, Options& out, QString& error)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("The simulated TALVO-VORN tone generator"));
    p.addHelpOption();
    p.addOptions(
        {{QStringLiteral("map"), QStringLiteral("Device map file."), QStringLiteral("path"), out.map},
         {{QStringLiteral("d"), QStringLiteral("device")},
          QStringLiteral("Device number 0-15."),
          QStringLiteral("n"),
          QStringLiteral("0")},
         {QStringLiteral("pacing"), QStringLiteral("Carry every byte at MIDI wire speed (31,250 baud).")},
         {QStringLiteral("reply-delay"),
          QStringLiteral("Wait before each answer."),
          QStringLiteral("ms"),
          QStringLiteral("0")},
         {QStringLiteral("input-buffer"),
          QStringLiteral("Input buffer size."),
          QStringLiteral("bytes"),
          QString::number(out.inputBuffer)},
         {QStringLiteral("fault"),
          QStringLiteral("One fault: ") + CDeviceFault::names().mid(1).join(QLatin1Char(','))
              + QStringLiteral("[:reply=N][:block=NAME][:set=NAME][:always]"),
          QStringLiteral("fault")},
         {QStringLiteral("log"), QStringLiteral("Append the message log to this file."), QStringLiteral("file")},
         {QStringLiteral("connect"),
          QStringLiteral("Also use the sequencer ports whose names contain this."),
          QStringLiteral("name")},
         {QStringLiteral("send"),
          QStringLiteral("Send this message (hex) through the virtual ports."),
          QStringLiteral("hex")},
         {QStringLiteral("quit"), QStringLiteral("Quit once the sent messages are answered.")}});
    // Prints and exits the process by itself for the help option or an unknown option, so the code
    // below sees only known options.
    p.process(arguments);
    bool ok = true;
    out.map = p.value(QStringLiteral("map"));
    out.device = p.value(QStringLiteral("device")).toInt(&ok);
    // toInt() clears ok for text that is not a number, which sets "abc" apart from a genuine 0.
    // The comma expression stores the message and returns false in one statement.
    if (!ok || out.device < 0 || out.device > 15)
        return (error = QStringLiteral("device number 0-15")), false;
    out.replyDelay = p.value(QStringLiteral("reply-delay")).toInt(&ok);
    if (!ok || out.replyDelay < 0)
        return (error = QStringLiteral("reply delay in milliseconds")), false;
    out.inputBuffer = p.value(QStringLiteral("input-buffer")).toInt(&ok);
    if (!ok || out.inputBuffer <= 0)
        return (error = QStringLiteral("input buffer in bytes")), false;
    // Without the option the fault keeps its default-constructed state, which main() injects all
    // the same.
    if (p.isSet(QStringLiteral("fault")) && !CDeviceFault::parse(p.value(QStringLiteral("fault")), out.fault))
        return (error = QStringLiteral("unknown fault ") + p.value(QStringLiteral("fault"))), false;
    out.pacing = p.isSet(QStringLiteral("pacing"));
    out.log = p.value(QStringLiteral("log"));
    out.connect = p.value(QStringLiteral("connect"));
    // The option may be repeated; the messages are kept in command-line order.
    out.send = p.values(QStringLiteral("send"));
    out.quit = p.isSet(QStringLiteral("quit"));
    return true;
}

// Talks to the device through its virtual ports, as the editor would.
class Probe {
public:
    // The device's endpoints must already exist, since they are looked up by name here; main()
    // opens the port first. On failure the destructor disposes of whatever client was made.
    bool open()
    {
        if (MIDIClientCreate("TALVO-VORN probe", &m_client) != noErr
            || MIDIInputPortCreate(m_client, "probe in", &Probe::onPackets, this, &m_in) != noErr
            || MIDIOutputPortCreate(m_client, "probe out", &m_out) != noErr)
            return false;
        m_source = find(true);
        m_destination = find(false);
        return m_source && m_destination && MIDIPortConnectSource(m_in, m_source, nullptr) == noErr;
    }
    ~Probe()
    {
        // Disposing of the client also disposes of both of its ports.
        if (m_client)
            MIDIClientDispose(m_client);
    }
    // Sends the message as one packet with timestamp 0, meaning now. The buffer has room for the
    // list header plus the whole message; if the packet cannot be added, the null result makes
    // this false and nothing is sent.
    bool send(const QByteArray& message)
    {
        std::vector<Byte> buffer(sizeof(MIDIPacketList) + size_t(message.size()));
        auto* list = reinterpret_cast<MIDIPacketList*>(buffer.data());
        return MIDIPacketListAdd(list,
                                 buffer.size(),
                                 MIDIPacketListInit(list),
                                 0,
                                 ByteCount(message.size()),
                                 reinterpret_cast<const Byte*>(message.constData()))
               && MIDISend(m_out, m_destination, list) == noErr;
    }
    // Sleeps until onPackets() has raised m_replies far enough, or gives up after 30 seconds. A
    // count of 0 returns true at once.
    bool waitReplies(int count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_wake.wait_for(lock, std::chrono::seconds(30), [&] { return m_replies >= count; });
    }

private:
    // Gives the first source or destination bearing the device's port name, or 0 when there is
    // none, which open() takes as failure.
    static MIDIEndpointRef find(bool source)
    {
        const ItemCount n = source ? MIDIGetNumberOfSources() : MIDIGetNumberOfDestinations();
        for (ItemCount i = 0; i < n; ++i) {
            const MIDIEndpointRef e = source ? MIDIGetSource(i) : MIDIGetDestination(i);
            if (endpointName(e) == CDevicePort::kPortName)
                return e;
        }
        return 0;
    }
    // Runs on a CoreMIDI thread, with refCon the Probe given to MIDIInputPortCreate. Packets vary
    // in length, so MIDIPacketNext has to step through them; indexing the array would go astray.
    static void onPackets(const MIDIPacketList* list, void* refCon, void*)
    {
        auto* probe = static_cast<Probe*>(refCon);
        const MIDIPacket* packet = &list->packet[0];
        for (uint32_t i = 0; i < list->numPackets; ++i, packet = MIDIPacketNext(packet)) {
            std::fprintf(stdout,
                         "probe got %s\n",
                         QByteArray(reinterpret_cast<const char*>(packet->data), packet->length)
                             .toHex(' ')
                             .toUpper()
                             .constData());
            // Counted after the line is printed, so a thread released by this count writes its own
            // output after it.
            std::lock_guard<std::mutex> lock(probe->m_lock);
            ++probe->m_replies;
            probe->m_wake.notify_all();
        }
        std::fflush(stdout);
    }

    MIDIClientRef m_client = 0;
    MIDIPortRef m_in = 0, m_out = 0;
    MIDIEndpointRef m_source = 0, m_destination = 0;
    std::mutex m_lock;
    std::condition_variable m_wake;
    int m_replies = 0;
};

// Returns the process exit code: 0 when every complete message was handled and the replies came
// back, 1 for missing ports, a failed send or a timeout.
int probe(const Options& options, CSimulatedDevice& device)
{
    Probe probe;
    if (!probe.open()) {
        std::fprintf(stderr, "the probe found no device ports\n");
        return 1;
    }
    // fromHex() skips characters that are not hex digits, so the bytes may be written with spaces
    // between them.
    for (const QString& hex : options.send)
        if (!probe.send(QByteArray::fromHex(hex.toLatin1()))) {
            std::fprintf(stderr, "could not send %s\n", qPrintable(hex));
            return 1;
        }
    // A message without its F7 never reaches the device: the transport drops it at the next F0.
    const auto complete = std::count_if(options.send.cbegin(), options.send.cend(), [](const QString& hex) {
        // "f0 01 f7" counts and "F0 01" does not; counting the latter would leave waitReceived()
        // waiting for its full limit.
        return hex.endsWith(QLatin1String("F7"), Qt::CaseInsensitive);
    });
    // The order matters. Delivery is asynchronous, so an idle test made first could pass before
    // anything had arrived. Only once the device is idle is its reply count final, and only then
    // can the probe wait for that many.
    if (!device.waitReceived(int(complete)) || !device.waitIdle() || !probe.waitReplies(device.counters().replies))
        return 1;
    return 0;
}

// The signals must already be blocked in the calling thread, as main() sees to; either one ends
// the wait.
void waitForSignal(const sigset_t& stopSignals)
{
    int signal = 0;
    sigwait(&stopSignals, &signal);
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked before any thread starts, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. A thread with SIGINT unblocked could take the signal and end
    // the process before the summary and port.close().
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    // Made first: it times the lines from the start and outlives the device.
    CDeviceLog log;
    Options options;
    options.map = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/TALVO-VORN.devmap");
    QString error;
    // Exit code 2 means a bad option value; failures after this point give 1.
    if (!parseOptions(QCoreApplication::arguments(), options, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    std::unique_ptr<CSimulatedDevice> device = CSimulatedDevice::create(options.map, &error);
    if (!device) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!options.log.isEmpty() && !log.open(options.log, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    log.echoTo(stdout);
    // The log and all settings are in place before port.open() starts the device's thread, so they
    // apply from the first message.
    log.attach(*device);
    device->setDeviceNumber(options.device);
    device->setPacing(options.pacing);
    device->setReplyDelay(std::chrono::milliseconds(options.replyDelay));
    device->setInputBufferSize(options.inputBuffer);
    device->injectFault(options.fault);

    // Declared after the device it refers to, and so destroyed before it.
    CDevicePort port(*device);
    if (!port.open())
        return 1;
    std::fprintf(stdout,
                 "\"%s\" ready: device number %d, pacing %s, reply delay %d ms, fault %s\n",
                 CDevicePort::kPortName,
                 options.device,
                 options.pacing ? "on" : "off",
                 options.replyDelay,
                 qPrintable(options.fault.text()));
    // Absent sequencer ports are only reported; the virtual ports go on working.
    if (!options.connect.isEmpty())
        std::fprintf(stdout,
                     "sequencer ports \"%s\": %s\n",
                     qPrintable(options.connect),
                     port.connectExternal(options.connect) ? "connected" : "not found");
    // Flushed so that a program reading this through a pipe sees the ready line before the wait
    // begins.
    std::fflush(stdout);
    // A failed probe does not end the run: without the quit option the device stays up until a
    // signal, and the probe's result is still the exit code.
    int result = options.send.isEmpty() ? 0 : probe(options, *device);
    if (!options.quit)
        waitForSignal(stopSignals);
    const DeviceCounters c = device->counters();
    std::fprintf(stdout,
                 "received %d, accepted %d, ignored %d, rejected %d, replies %d, faults %d\n",
                 c.received,
                 c.accepted,
                 c.ignored,
                 c.rejected,
                 c.replies,
                 c.faults);
    port.close();
    return result;
}
