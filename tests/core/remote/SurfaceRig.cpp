/*
 * Feeds a remote-control manager a script of outside events and, after each step, tests what it
 * wrote and the state it is left in against rules that hold for whatever input. Play reads the
 * script into steps, hands them on in order and asks Fault for the first broken rule. Fault
 * empties both recording ports and gathers the answers of the helper checks, which share one
 * convention: an empty string means that the rule holds. The rig must take the hub's ports before
 * its manager is set up, and give them back after the manager is gone.
 */
#include "tests/core/remote/SurfaceRig.h"

#include "core/control/CPrmCtrl.h"
#include "core/remote/FaderScale.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/core/remote/SurfaceScript.h"
#include "tests/support/FileBytes.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kPartsPerBank = 8;
constexpr unsigned char kLedOn = 127;
// A text never needs more than the seven fields of a row.
constexpr int kMostFields = 7;

QString Hex(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
}

// A message a MIDI port can carry: a channel message as long as its status
// asks, or one whole system-exclusive message; every data byte below 0x80.
QString MidiFault(const QList<QByteArray>& messages, const char* port)
{
    for (const QByteArray& message : messages) {
        const QString bad = QStringLiteral("malformed message to the %1: [%2]").arg(QLatin1String(port), Hex(message));
        // Tested first, because front() and back() may not be called on an empty array.
        if (message.isEmpty())
            return bad;
        const unsigned char status = uchar(message.front());
        QByteArrayView data;
        if (status == 0xF0) {
            // F0 F7 is the shortest message let through, with no data between. Only the outer two
            // bytes are cut off, so an F0 or F7 further in fails the data test below: two messages
            // run together in one write are a fault.
            if (message.size() < 2 || uchar(message.back()) != 0xF7)
                return bad;
            data = QByteArrayView(message).sliced(1, message.size() - 2);
        } else {
            // Cn and Dn messages carry one data byte, the other channel messages two; the lengths
            // here count the status. So C0 05 passes and C0 05 00 does not. A first byte below
            // 0x80 is refused, so running status is not accepted.
            const bool twoBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0;
            if (status < 0x80 || status > 0xEF || message.size() != (twoBytes ? 2 : 3))
                return bad;
            data = QByteArrayView(message).sliced(1);
        }
        // Plain char may be signed, and then would never reach 0x80; hence the cast.
        if (std::any_of(data.begin(), data.end(), [](char byte) { return uchar(byte) >= 0x80; }))
            return bad;
    }
    return {};
}

QString LcdFault(RemoteCtrlMngPeer& peer)
{
    for (const auto& row : peer.lcdShadow()) {
        if (!std::all_of(row.begin(), row.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
            return QStringLiteral("an LCD row holds an unprintable character: [%1]")
                .arg(Hex(QByteArrayView(reinterpret_cast<const char*>(row.data()), qsizetype(row.size()))));
    }
    // Asks for each field of the address list, once for the upper row and once for the lower, how
    // many fields its text runs over.
    for (int field = 0; field < int(peer.lcdAddrList().size()); ++field) {
        for (const bool upper : {true, false}) {
            const int over = peer.m.GetLcdOverField(field, upper);
            if (over < 0 || over > kMostFields)
                return QStringLiteral("field %1 spans %2 fields").arg(field).arg(over);
        }
    }
    return {};
}

QString RouteFault(RemoteCtrlMngPeer& peer)
{
    const TreeRoute& route = peer.currentRoute();
    // The end mark is looked for first, so GetWindowNumber is never handed a route without one.
    if (std::find(route.begin(), route.end(), kRouteEnd) == route.end())
        return QStringLiteral("the route has no end mark: [%1]")
            .arg(Hex(QByteArrayView(reinterpret_cast<const char*>(route.data()), kRouteSize)));
    // The first entry indexes the top window tree. The order of the two tests matters: the number
    // is asked for once that index is known to lie in the list.
    if (route[0] >= peer.topWindowTree().size() || peer.m.GetWindowNumber(route) < 0)
        return QStringLiteral("the route names no window: [%1]")
            .arg(Hex(QByteArrayView(reinterpret_cast<const char*>(route.data()), kRouteSize)));
    return {};
}

// Banks, channels and parts stay inside their lists; what a pass collects is
// gone after it.
QString PartFault(RemoteCtrlMngPeer& peer)
{
    const int banks = peer.bankGroupNum();
    // Two banks must come with 16 parts. The channel range below is built on the same product.
    if (peer.parts().size() != size_t(banks * kPartsPerBank))
        return QStringLiteral("%1 parts for %2 banks").arg(peer.parts().size()).arg(banks);
    if (peer.currentBank() < 0 || peer.currentBank() >= banks || peer.prevBank() < 0 || peer.prevBank() >= banks)
        return QStringLiteral("bank %1 (before %2) of %3").arg(peer.currentBank()).arg(peer.prevBank()).arg(banks);
    // Both ends are allowed: with two banks, 0 to 16 pass and 17 is a fault.
    if (peer.selectedCh() < 0 || peer.selectedCh() > banks * kPartsPerBank)
        return QStringLiteral("channel %1 selected").arg(peer.selectedCh());
    for (size_t part = 0; part < peer.parts().size(); ++part) {
        const PART_INFO& info = peer.parts()[part];
        // The moved flag must be back at 0 as well, since this runs between steps, when a pass is
        // over.
        if (info.nFaderValue < 0 || info.nFaderValue > int(FaderScale::kFaderMax) || info.bFaderMoved != 0)
            return QStringLiteral("part %1 fader %2 moved %3").arg(part).arg(info.nFaderValue).arg(info.bFaderMoved);
        if ((info.cSoloLed != 0 && info.cSoloLed != kLedOn) || (info.cStatusLed != 0 && info.cStatusLed != kLedOn))
            return QStringLiteral("part %1 LEDs %2 %3").arg(part).arg(info.cSoloLed).arg(info.cStatusLed);
    }
    if (peer.masterFaderValue() < 0 || peer.masterFaderValue() > int(FaderScale::kFaderMax)
        || peer.masterFaderMoved() != 0)
        return QStringLiteral("master fader %1 moved %2").arg(peer.masterFaderValue()).arg(peer.masterFaderMoved());
    const auto& knobs = peer.knobKeyOn();
    if (std::any_of(knobs.begin(), knobs.end(), [](unsigned char count) { return count != 0; }))
        return QStringLiteral("a knob key press outlived the pass");
    const auto& encoders = peer.encoderInfo();
    if (std::any_of(encoders.begin(), encoders.end(), [](const ENCODER_INFO& e) { return e.nStep != 0; }))
        return QStringLiteral("an encoder turn outlived the pass");
    return {};
}

QString ModeFault(RemoteCtrlMngPeer& peer)
{
    if (peer.dispMode() != 0 && peer.dispMode() != 1)
        return QStringLiteral("display mode %1").arg(peer.dispMode());
    // Whole periods of the timer that fit into the display time. A time shorter than one period
    // divides to 0 and is raised to 1, so the count may then be -1, 0 or 1.
    const int ticks = std::max(peer.displayTime() / CRemoteCtrlMng::kTimerPeriodMs, 1);
    if (peer.refreshCount() < -1 || peer.refreshCount() > ticks)
        return QStringLiteral("refresh in %1 ticks").arg(peer.refreshCount());
    return {};
}

// The caller marks the changed parameter dirty by its device address.
QString ChangedAddressFault(const unsigned char* changed)
{
    // Reads three bytes, so the pointer must not be null; Play calls this when an address was
    // answered.
    if (std::any_of(changed, changed + 3, [](unsigned char byte) { return byte >= 0x80; }))
        return QStringLiteral("changed address %1").arg(Hex(QByteArrayView(reinterpret_cast<const char*>(changed), 3)));
    return {};
}

QString StepText(const SurfaceStep& step)
{
    switch (step.kind) {
    case SurfaceStep::kMessage:
        return Hex(QByteArrayView(reinterpret_cast<const char*>(step.bytes.data()), 3));
    case SurfaceStep::kParam:
        return QStringLiteral("ChangeParam format %1 address %2 special %3/%4 value %5")
            .arg(step.midiFormat)
            .arg(Hex(QByteArrayView(reinterpret_cast<const char*>(step.bytes.data()), 3)))
            .arg(step.specialType)
            .arg(step.specialArgument)
            .arg(step.value);
    case SurfaceStep::kRefresh:
        // Base 16 with no padding: the word 0x0000001F reads 0x1f.
        return QStringLiteral("Refresh 0x%1").arg(step.word, 0, 16);
    case SurfaceStep::kTicks:
        return QStringLiteral("%1 ticks").arg(step.ticks);
    }
    // Reached when kind holds none of the four enumerators; the switch has no default.
    return {};
}

} // namespace

bool WriteSurfaceFolder(const QString& folder, const QString& fixtures, const QByteArray& initRoute)
{
    const QDir source(fixtures);
    QByteArray description = readAll(source.filePath(QStringLiteral("Q7W.tpr")));
    const QByteArray parts = readAll(source.filePath(QStringLiteral("parts.ini")));
    const QByteArray initial = "[InitDispWindowTree]\r\nSize=1\r\n0=0\r\n";
    if (!initRoute.isEmpty()) {
        // The section must stand in the description exactly so, CRLF line ends included. Without
        // it the route could not be put in, and the call fails before it writes a file.
        if (!description.contains(initial))
            return false;
        description.replace(initial, "[InitDispWindowTree]\r\nSize=1\r\n0=" + initRoute + "\r\n");
    }
    const QDir target(folder);
    // Runs from left to right and stops at the first failure: an empty description or parts file
    // keeps both from being written, but when the parts file fails, the description is already in
    // the folder.
    return !description.isEmpty() && !parts.isEmpty()
           && writeAll(target.filePath(QStringLiteral("Q7W.tpr")), description)
           && writeAll(target.filePath(QStringLiteral("parts.ini")), parts);
}

// The hub is held by reference and must outlive the rig, whose destructor still calls it.
SurfaceRig::SurfaceRig(CPrmCtrl& hub, const QString& folder) : m_hub(hub)
{
    // Both ports are in place before InitSet, so what the manager writes while it is set up is
    // recorded and judged by the first call of Fault.
    m_hub.SetMIDI(&m_device, 0);
    m_hub.SetMIDI(&m_surface, 1);
    m_manager = std::make_unique<CRemoteCtrlMng>();
    m_manager->InitSet(&m_hub, 1, folder);
}

SurfaceRig::~SurfaceRig()
{
    // The manager says goodbye to the surface while the port is still held.
    m_manager.reset();
    // The ports are members of this rig, so the hub must let go of them before they are destroyed.
    m_hub.SetMIDI(nullptr, 1);
    m_hub.SetMIDI(nullptr, 0);
    // The memory task that would take the changed addresses is not running.
    int block = 0, element = 0, param = 0;
    // Takes the addresses out one by one and drops them, so they do not stay behind in a hub that
    // outlives the rig.
    while (m_hub.GetEditorAddressChange(block, element, param)) {
    }
}

QString SurfaceRig::Play(QByteArrayView script)
{
    // Checked before the first step, so that a fault from the set-up is not blamed on step 0.
    QString fault = Fault();
    if (!fault.isEmpty())
        return QStringLiteral("at start-up: ") + fault;
    const std::vector<SurfaceStep> steps = SurfaceScript::Read(script);
    for (size_t i = 0; i < steps.size(); ++i) {
        const unsigned char* changed = SurfaceScript::Play(*m_manager, steps[i]);
        fault = changed ? ChangedAddressFault(changed) : QString();
        if (fault.isEmpty())
            fault = Fault();
        // Steps are counted from 0. The last two texts go in with one arg call, so a percent sign
        // in the first is not taken for a place mark.
        if (!fault.isEmpty())
            return QStringLiteral("step %1 (%2): %3").arg(i).arg(StepText(steps[i]), fault);
    }
    return {};
}

QString SurfaceRig::Fault()
{
    // Copied before the ports are cleared, so each call judges the messages since the last one,
    // while the two counters go on growing.
    const QList<QByteArray> toDevice = m_device.messages();
    const QList<QByteArray> toSurface = m_surface.messages();
    m_deviceWrites += int(toDevice.size());
    m_surfaceWrites += int(toSurface.size());
    m_device.clear();
    m_surface.clear();
    // The boxes are not cleared here, so a box, once kept, is answered by later calls too.
    if (!m_dialogs.boxes.isEmpty())
        return QStringLiteral("a box: ") + m_dialogs.boxes.constFirst().text;
    RemoteCtrlMngPeer peer{*m_manager};
    // The list is built whole before the loop looks at it: all six checks run even if the first
    // finds a fault, and the order just decides which fault is answered. No check may therefore
    // rely on an earlier one having passed.
    for (const QString& fault : {MidiFault(toDevice, "device"),
                                 MidiFault(toSurface, "surface"),
                                 LcdFault(peer),
                                 RouteFault(peer),
                                 PartFault(peer),
                                 ModeFault(peer)}) {
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}
